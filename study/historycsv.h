// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "study/historystore.h"

#include <QByteArray>
#include <vector>

/**
 * @brief The history as CSV for spreadsheet programs: UTF-8 with a byte order mark, CR LF line
 * ends, a header row, cells written by csvRow (quoted where needed, formulas guarded).
 */
QByteArray historyCsv(const std::vector<HistoryAnswer> &answers);
