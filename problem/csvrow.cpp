// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "csvrow.h"

namespace {

constexpr QChar apostrophe = QLatin1Char('\'');

bool startsFormula(QChar c)
{
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-')
        || c == QLatin1Char('@') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

} // namespace

bool startsLikeFormula(QStringView cell)
{
    qsizetype i = 0;
    // Skips the whole run of apostrophes, so "''=1" has i = 2 and is tested at '='.
    while (i < cell.size() && cell[i] == apostrophe)
        ++i;
    return i < cell.size() && startsFormula(cell[i]);
}

QString unguardedCell(const QString &cell)
{
    // Takes off only one apostrophe, and only from a guarded shape: "''=1+2" reads as "'=1+2",
    // while "'til" stays as it is.
    return cell.startsWith(apostrophe) && startsLikeFormula(cell) ? cell.mid(1) : cell;
}

QByteArray csvRow(const QStringList &cells)
{
    QByteArray row;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString &cell = cells[i];
        const bool guard = startsLikeFormula(cell);
        // Comparing with the trimmed cell catches whitespace at either end, which a reader could
        // otherwise drop.
        const bool quote = guard || cell.contains(QLatin1Char(','))
            || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\r'))
            || cell.contains(QLatin1Char('\n')) || cell != cell.trimmed();
        if (i > 0)
            row += ',';
        if (quote) {
            QString doubled = cell;
            doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
            // The guarding apostrophe goes inside the quotes, so "=1+2" is written as "'=1+2" in
            // quotes, with any quotes inside doubled.
            row += '"' + QByteArray(guard ? "'" : "") + doubled.toUtf8() + '"';
        } else {
            row += cell.toUtf8();
        }
    }
    return row + "\r\n";
}
