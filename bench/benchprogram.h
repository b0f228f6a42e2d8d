// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "tests/support/programfixture.h"

#include <random>

// The program with its four windows as the tests build it, silent, drawing from a fixed sequence
// of random numbers, with the main window on the (offscreen) screen.
class BenchProgram : public ProgramFixture
{
public:
    BenchProgram();

private:
    std::mt19937 m_random;
    std::vector<SeamRestorer> m_seams;
};
