// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

/** @brief The text encodings a spreadsheet program saves a table in. */
enum class TableEncoding {
    Utf8,
    Utf8WithBom,
    Cp932, ///< chosen whenever the bytes are not valid UTF-8
};

/** @brief One row of a table, as the spreadsheet numbers it. */
struct TableRow
{
    /** @brief 1 for the first row; a quoted line break does not start a new number. */
    int number = 0;
    QStringList cells;
    /** @brief A quote opened in this row is never closed: the row runs to the end of the text. */
    bool unclosedQuote = false;
};

/** @brief A CSV or TSV table read whole. */
struct Table
{
    TableEncoding encoding = TableEncoding::Utf8;
    QChar separator = QLatin1Char(',');
    QList<TableRow> rows;
};

/**
 * @brief Reads tables as spreadsheet programs save them.
 *
 * Quoting follows RFC 4180 ("" stands for one quote inside quotes), leniently: text after a
 * closing quote joins the cell. CR LF, LF and CR each end a row outside quotes; inside quotes
 * they stay in the cell. A line break after the last row adds no row.
 */
namespace TableReader {

/** @brief UTF-8 (a BOM is dropped) when the bytes are valid UTF-8, else CP932. */
QString decode(const QByteArray &bytes, TableEncoding *encoding = nullptr);

/**
 * @brief The separator among tab, comma and semicolon that cuts the first rows into the same
 * number of cells, at least two; comma when none does.
 */
QChar detectSeparator(QStringView text);

/** @brief Cuts @p text into rows at @p separator. */
QList<TableRow> parse(QStringView text, QChar separator);

/** @brief Decodes @p bytes, detects the separator and parses. */
Table read(const QByteArray &bytes);

} // namespace TableReader
