// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "study/historystore.h"

#include <QString>
#include <vector>

/**
 * @brief The history in a few lines of text: the answers in all, then one line per problem
 * file (answers, right answers and their share, the last day answered), latest first.
 */
QString historySummary(const std::vector<HistoryAnswer> &answers);
