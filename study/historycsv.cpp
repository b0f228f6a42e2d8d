// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "historycsv.h"

#include <QStringList>

namespace {
QString field(QString text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

QByteArray historyCsv(const std::vector<HistoryAnswer> &answers)
{
    QByteArray bytes("\xEF\xBB\xBF"
                     "answered_at_utc,file,title,japanese,english,correct,answer,seconds,hint,"
                     "typing,item\r\n");
    for (const HistoryAnswer &a : answers) {
        const QStringList row {a.answeredAt.toUTC().toString(Qt::ISODateWithMs), field(a.filePath),
            field(a.title), field(a.japanese), field(a.english), flag(a.right), field(a.answer),
            QString::number(a.seconds, 'f', 3), flag(a.hintUsed), flag(a.typingMode), a.item};
        bytes += row.join(QLatin1Char(',')).toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}
