// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QByteArray>
#include <QStringList>

/**
 * @brief One CSV row in UTF-8 with its CR LF, as spreadsheet programs read it: a cell is quoted
 * when it holds a comma, a quote or a line break, or has a space at either end, and a quote
 * inside is doubled.
 */
QByteArray csvRow(const QStringList &cells);

/** @brief The byte-order mark that tells spreadsheet programs a CSV file is UTF-8. */
inline constexpr char utf8Bom[] = "\xEF\xBB\xBF";
