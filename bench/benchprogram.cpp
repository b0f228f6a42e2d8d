// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "benchprogram.h"

#include "platform/sound.h"

#include <QApplication>

BenchProgram::BenchProgram()
    : m_random(2026)
{
    setSoundPlayer([](const QString &) {});
    setRandomSource([this] { return static_cast<int>(m_random() >> 1); });
    Form1->show();
    QApplication::processEvents();
}

BenchProgram::~BenchProgram()
{
    setSoundPlayer({});
    setRandomSource({});
}
