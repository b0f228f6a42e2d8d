// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/seam.h"

#include <QDateTime>
#include <QString>
#include <functional>

// The program's contact with the world outside its windows. Each has a seam through which
// tests put a script of their own in its place until the returned restorer goes.

/** The clock. */
QDateTime currentDateTime();
SeamRestorer setClockSource(std::function<QDateTime()> source);
/**
 * Milliseconds for measuring a wait: a steady clock that runs on while the wall clock is set or
 * stands still; with a clock source set, that source's time.
 */
qint64 elapsedMilliseconds();

/**
 * The one pseudo-random generator of the process. Each draw is a non-negative 31-bit number.
 */
void seedRandom(quint32 seed);
int drawRandom();
SeamRestorer setRandomSource(std::function<int()> source);

/** Hands a web address or a "mailto:" link to the desktop's default handler, without waiting. */
void shellOpen(const QString &target);
SeamRestorer setShellOpener(std::function<void(const QString &)> opener);
