// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tablereader.h"

#include "problem/cp932codec.h"

#include <QStringDecoder>
#include <array>
#include <limits>

namespace {

// Rows enough to tell the separator, few enough to keep detection cheap on a long table.
constexpr int sampleRows = 50;

QList<TableRow> parseRows(QStringView text, QChar separator, int maxRows)
{
    QList<TableRow> rows;
    TableRow row;
    QString cell;
    bool quoted = false; // inside an open quote
    bool rowHasText = false; // the row has at least a separator, a quote or a character
    const auto endCell = [&] {
        row.cells.append(cell);
        cell.clear();
    };
    const auto endRow = [&] {
        endCell();
        row.number = static_cast<int>(rows.size()) + 1;
        rows.append(row);
        row = TableRow();
        rowHasText = false;
    };

    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size && rows.size() < maxRows; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == separator) {
            endCell();
            rowHasText = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRow();
        } else if (c == QLatin1Char('"') && cell.isEmpty()) {
            quoted = true;
            rowHasText = true;
        } else {
            cell += c;
            rowHasText = true;
        }
    }
    if (rows.size() < maxRows && (rowHasText || quoted)) {
        row.unclosedQuote = quoted;
        endRow();
    }
    return rows;
}

} // namespace

namespace TableReader {

QString decode(const QByteArray &bytes, TableEncoding *encoding)
{
    TableEncoding found = TableEncoding::Utf8;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        found = TableEncoding::Utf8WithBom;
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError()) {
            found = TableEncoding::Cp932;
            text = decodeCp932(Cp932String::fromBytes(bytes.toStdString()));
        }
    }
    if (encoding)
        *encoding = found;
    return text;
}

QChar detectSeparator(QStringView text)
{
    // Tab first: a TSV's English often holds commas. Among equals, the split that leaves no
    // cell beginning with a space wins, since "Yes, I do." cut at its comma does.
    const std::array<QChar, 3> candidates {QLatin1Char('\t'), QLatin1Char(','), QLatin1Char(';')};
    QChar best = QLatin1Char(',');
    int bestScore = -1;
    for (const QChar separator : candidates) {
        const QList<TableRow> rows = parseRows(text, separator, sampleRows);
        if (rows.isEmpty() || rows.first().cells.size() < 2)
            continue;
        const qsizetype width = rows.first().cells.size();
        int score = 0;
        bool spaceLed = false;
        for (const TableRow &row : rows) {
            if (row.cells.size() == width)
                score += 2;
            for (const QString &cell : row.cells)
                spaceLed = spaceLed || cell.startsWith(QLatin1Char(' '));
        }
        if (spaceLed)
            score -= 1;
        if (score > bestScore) {
            best = separator;
            bestScore = score;
        }
    }
    return best;
}

QList<TableRow> parse(QStringView text, QChar separator)
{
    return parseRows(text, separator, std::numeric_limits<int>::max());
}

Table read(const QByteArray &bytes)
{
    Table table;
    const QString text = decode(bytes, &table.encoding);
    table.separator = detectSeparator(text);
    table.rows = parse(text, table.separator);
    return table;
}

} // namespace TableReader
