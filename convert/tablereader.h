// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/failures.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

/** @brief The text encodings a spreadsheet program saves a table in. */
enum class TableEncoding {
    Utf8,
    Utf8WithBom,
    Utf16, ///< "Unicode text": UTF-16 with its byte-order mark, either byte order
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

/**
 * @brief The most a table may hold. No class's table comes near them; past them a table is
 * refused before any row is imported, so that a hostile file cannot take the machine's memory.
 */
struct TableLimits
{
    qint64 bytes = 32 * 1024 * 1024;
    int columns = 10'000;
    /** @brief Characters (UTF-16 code units) in one cell. */
    qsizetype cellCharacters = 64 * 1024;
};

/** @brief A table past one of its limits; what() names the limit, not the file. */
class TableLimitError : public Failure
{
public:
    using Failure::Failure;
};

/**
 * @brief A CSV or TSV table read whole, kept as its decoded text: the rows are cut as they are
 * visited, so that a table costs its text and one row rather than an object per cell.
 */
struct Table
{
    TableEncoding encoding = TableEncoding::Utf8;
    QChar separator = QLatin1Char(',');
    QString text;

    /** @brief Calls @p visit with each row in order; cells are read back by unguardedCell. */
    void forEachRow(const std::function<void(const TableRow &)> &visit) const;
};

/**
 * @brief Reads tables as spreadsheet programs save them.
 *
 * Quoting follows RFC 4180 ("" stands for one quote inside quotes), leniently: text after a
 * closing quote joins the cell. CR LF, LF and CR each end a row outside quotes; inside quotes
 * they stay in the cell. A line break after the last row adds no row. A cell that begins with an
 * apostrophe before a formula's first character loses that apostrophe (problem/csvrow.h).
 */
namespace TableReader {

/**
 * @brief UTF-16 when the bytes begin with its byte-order mark; UTF-8 (a BOM is dropped) when they
 * are valid UTF-8, else CP932.
 */
QString decode(const QByteArray &bytes, TableEncoding *encoding = nullptr);

/**
 * @brief The separator among tab, comma and semicolon that cuts the first rows into the same
 * number of cells, at least two; comma when none does.
 */
QChar detectSeparator(QStringView text);

/** @brief Decodes @p bytes and detects the separator; throws TableLimitError past @p limits. */
Table read(const QByteArray &bytes, const TableLimits &limits = {});

/**
 * @brief The table in the file at @p path. Throws FileOpenError when it cannot be read, and a
 * Failure naming the file and the limit when the table is past @p limits.
 */
Table readFile(const QString &path, const TableLimits &limits = {});

} // namespace TableReader
