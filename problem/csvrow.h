// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/*
 * The formula guard: the one rule for every CSV the program writes and every table it reads.
 *
 * Spreadsheet programs take a cell that begins with = + - @ a tab or a CR as a formula, so a
 * student's file name "=1+2.kek" or a typed answer "=HYPERLINK(...)" would run when the teacher
 * opens the CSV. A cell that begins with one of these after a run of apostrophes, none or more
 * ("=1+2", "'=1+2"), is written with one more apostrophe in front ("'=1+2", "''=1+2") inside
 * quotes; a spreadsheet shows such a cell as the text after the apostrophe. Reading takes one
 * apostrophe off a cell of that shape. Any other cell ("'til", "a=b") is written and read as it
 * is, so every cell reads back as it was written.
 */

/** @brief Whether @p cell begins, after any apostrophes, with a character that starts a formula. */
bool startsLikeFormula(QStringView cell);

/** @brief @p cell as a table holds it, read back: one guarding apostrophe taken off. */
QString unguardedCell(const QString &cell);

/**
 * @brief One CSV row in UTF-8 with its CR LF, as spreadsheet programs read it: a cell that starts
 * like a formula is guarded (above); a cell is quoted when it holds a comma, a quote or a line
 * break, has a space at either end or is guarded, and a quote inside is doubled.
 */
QByteArray csvRow(const QStringList &cells);

/** @brief The byte-order mark that tells spreadsheet programs a CSV file is UTF-8. */
inline constexpr char utf8Bom[] = "\xEF\xBB\xBF";
