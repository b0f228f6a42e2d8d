// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "clocktext.h"

#include "problem/cp932codec.h"

#include <QRegularExpression>

namespace {

// The clock's texts go into the log, which is CP932; a locale whose digits or designators CP932
// cannot hold falls back to the plain numeric form instead of failing every second.
Cp932String toCp932(const QString &text, const QString &fallback)
{
    return fitsCp932(text) ? encodeCp932(text) : encodeCp932(fallback);
}

// The locale's clock with seconds and without the time zone: its short time format (hours, the
// separator, minutes, and AM/PM where it uses one) with the seconds added after the minutes.
QString timeFormatWithSeconds(const QLocale &locale)
{
    static const QRegularExpression hoursAndMinutes(
        QStringLiteral("([hH]{1,2})([^hHmsaApPt']+)(m{1,2})"));
    QString format = locale.timeFormat(QLocale::ShortFormat);
    const QRegularExpressionMatch match = hoursAndMinutes.match(format);
    if (match.hasMatch() && !format.contains(QLatin1Char('s')))
        return format.insert(match.capturedEnd(), match.captured(2) + QStringLiteral("ss"));
    return QStringLiteral("HH:mm:ss");
}

} // namespace

Cp932String shortDateText(const QDate &date, const QLocale &locale)
{
    return toCp932(
        locale.toString(date, QLocale::ShortFormat), date.toString(QStringLiteral("yyyy/MM/dd")));
}

Cp932String longTimeText(const QTime &time, const QLocale &locale)
{
    return toCp932(locale.toString(time, timeFormatWithSeconds(locale)),
        time.toString(QStringLiteral("HH:mm:ss")));
}
