// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "benchprogram.h"

#include "platform/sound.h"

#include <QApplication>

BenchProgram::BenchProgram()
    : m_random(2026)
{
    m_seams.push_back(setSoundPlayer([](const QString &) {}));
    // Shifted right by one, a 32-bit draw fits a non-negative int.
    m_seams.push_back(setRandomSource([this] { return static_cast<int>(m_random() >> 1); }));
    Form1->show();
    QApplication::processEvents();
}
