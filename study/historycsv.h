// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "study/historystore.h"

#include <QByteArray>
#include <vector>

/**
 * @brief The history as CSV for spreadsheet programs: UTF-8 with a byte order mark, CR LF line
 * ends, a header row, fields quoted where they hold a comma, quote or line break.
 */
QByteArray historyCsv(const std::vector<HistoryAnswer> &answers);
