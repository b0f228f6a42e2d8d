// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "historycsv.h"

#include "problem/csvrow.h"

#include <QStringList>

namespace {
// Gives the 1 or 0 cell used for the correct, hint and typing columns, matching the integers the
// store keeps for those flags.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

// The header's eleven names line up one for one with the cells written for each answer below, so a
// column added to one list must go into the other at the same place.
QByteArray historyCsv(const std::vector<HistoryAnswer> &answers)
{
    QByteArray bytes = utf8Bom
        + csvRow({QStringLiteral("answered_at_utc"), QStringLiteral("file"),
            QStringLiteral("title"), QStringLiteral("japanese"), QStringLiteral("english"),
            QStringLiteral("correct"), QStringLiteral("answer"), QStringLiteral("seconds"),
            QStringLiteral("hint"), QStringLiteral("typing"), QStringLiteral("item")});
    // Times are written in UTC with milliseconds, and seconds with three decimals; for example,
    // 2.5 becomes "2.500".
    for (const HistoryAnswer &a : answers)
        bytes += csvRow({a.answeredAt.toUTC().toString(Qt::ISODateWithMs), a.filePath, a.title,
            a.japanese, a.english, flag(a.right), a.answer, QString::number(a.seconds, 'f', 3),
            flag(a.hintUsed), flag(a.typingMode), a.item});
    return bytes;
}
