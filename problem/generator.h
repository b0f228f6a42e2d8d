// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QtGlobal>
#include <random>

/**
 * @brief A seedable pseudo-random generator whose draws are non-negative 31-bit numbers.
 *
 * The windows' one generator and the command-line tools draw from this same kind, so a seed
 * gives the same shuffle everywhere.
 */
class Generator
{
public:
    explicit Generator(quint32 seed = std::mt19937::default_seed)
        : m_engine(seed)
    {
    }
    void seed(quint32 seed) { m_engine.seed(seed); }
    /** @brief The next draw, from 0 to 2^31 - 1. */
    int draw() { return static_cast<int>(m_engine() >> 1); }

private:
    std::mt19937 m_engine;
};
