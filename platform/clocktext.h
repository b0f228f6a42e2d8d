// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QDateTime>
#include <QLocale>

/** The date in the locale's short date format, as CP932 text. */
Cp932String shortDateText(const QDate &date, const QLocale &locale = QLocale());

/**
 * The time as the locale's clock shows it, with seconds and without the time zone: hours,
 * minutes and seconds with the locale's separator, and its AM/PM designator where it uses one.
 */
Cp932String longTimeText(const QTime &time, const QLocale &locale = QLocale());
