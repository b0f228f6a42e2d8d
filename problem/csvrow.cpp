// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "csvrow.h"

QByteArray csvRow(const QStringList &cells)
{
    QByteArray row;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString &cell = cells[i];
        const bool quote = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"'))
            || cell.contains(QLatin1Char('\r')) || cell.contains(QLatin1Char('\n'))
            || cell != cell.trimmed();
        if (i > 0)
            row += ',';
        if (quote) {
            QString doubled = cell;
            doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
            row += '"' + doubled.toUtf8() + '"';
        } else {
            row += cell.toUtf8();
        }
    }
    return row + "\r\n";
}
