// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tablereader.h"

#include "problem/cp932codec.h"
#include "problem/csvrow.h"
#include "problem/wholefile.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <array>
#include <limits>

namespace {

// Rows enough to tell the separator, few enough to keep detection cheap on a long table.
constexpr int sampleRows = 50;

QString tooLarge(qint64 limit)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    return QStringLiteral("表が大きすぎます（表は %1まで）")
        .arg(limit % mebibyte == 0 ? QStringLiteral("%1 MB ").arg(limit / mebibyte)
                                   : QStringLiteral("%1 バイト").arg(limit));
}

// Cuts rows one at a time and hands each to visit; throws TableLimitError past the limits.
void parseRows(QStringView text, QChar separator, const TableLimits &limits, int maxRows,
    const std::function<void(const TableRow &)> &visit)
{
    TableRow row;
    int rowsDone = 0;
    QString cell;
    bool quoted = false; // inside an open quote
    bool rowHasText = false; // the row has at least a separator, a quote or a character
    const auto addChar = [&](QChar c) {
        if (cell.size() >= limits.cellCharacters)
            throw TableLimitError(
                QStringLiteral("%1 行目の %2 列目のセルが長すぎます（1 つのセルは %3 文字まで）")
                    .arg(rowsDone + 1)
                    .arg(row.cells.size() + 1)
                    .arg(limits.cellCharacters));
        cell += c;
    };
    const auto endCell = [&] {
        if (row.cells.size() >= limits.columns)
            throw TableLimitError(QStringLiteral("%1 行目の列が多すぎます（表は %2 列まで）")
                                      .arg(rowsDone + 1)
                                      .arg(limits.columns));
        row.cells.append(unguardedCell(cell));
        cell.clear();
    };
    const auto endRow = [&] {
        endCell();
        row.number = ++rowsDone;
        visit(row);
        row = TableRow();
        rowHasText = false;
    };

    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size && rowsDone < maxRows; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
                    addChar(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                addChar(c);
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
            addChar(c);
            rowHasText = true;
        }
    }
    if (rowsDone < maxRows && (rowHasText || quoted)) {
        row.unclosedQuote = quoted;
        endRow();
    }
}

} // namespace

void Table::forEachRow(const std::function<void(const TableRow &)> &visit) const
{
    // The limits held when the table was read; none is passed again.
    const TableLimits unlimited {std::numeric_limits<qint64>::max(),
        std::numeric_limits<int>::max(), std::numeric_limits<qsizetype>::max()};
    parseRows(text, separator, unlimited, std::numeric_limits<int>::max(), visit);
}

namespace TableReader {

QString decode(const QByteArray &bytes, TableEncoding *encoding)
{
    TableEncoding found = TableEncoding::Utf8;
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        found = TableEncoding::Utf16;
        // The decoder reads the mark, takes its byte order and drops it.
        QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
        text = utf16.decode(bytes);
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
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
        qsizetype width = -1;
        int score = 0;
        bool spaceLed = false;
        try {
            parseRows(text, separator, TableLimits(), sampleRows, [&](const TableRow &row) {
                if (width < 0)
                    width = row.cells.size();
                if (row.cells.size() == width)
                    score += 2;
                for (const QString &cell : row.cells)
                    spaceLed = spaceLed || cell.startsWith(QLatin1Char(' '));
            });
        } catch (const TableLimitError &) {
            continue; // a cut past the limits is no table's own
        }
        if (width < 2)
            continue;
        if (spaceLed)
            score -= 1;
        if (score > bestScore) {
            best = separator;
            bestScore = score;
        }
    }
    return best;
}

Table read(const QByteArray &bytes, const TableLimits &limits)
{
    if (bytes.size() > limits.bytes)
        throw TableLimitError(tooLarge(limits.bytes));
    Table table;
    table.text = decode(bytes, &table.encoding);
    table.separator = detectSeparator(table.text);
    // One pass that keeps nothing, so that a table past its limits is refused whole.
    parseRows(table.text, table.separator, limits, std::numeric_limits<int>::max(),
        [](const TableRow &) {});
    return table;
}

Table readFile(const QString &path, const TableLimits &limits)
{
    try {
        // The size is told before reading, when the file tells it.
        if (QFileInfo(path).size() > limits.bytes)
            throw TableLimitError(tooLarge(limits.bytes));
        return read(WholeFile::read(path, limits.bytes), limits);
    } catch (const TableLimitError &error) {
        throw Failure(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what())));
    }
}

} // namespace TableReader
