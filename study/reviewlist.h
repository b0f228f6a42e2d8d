// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/stringlist.h"
#include "study/historystore.h"

#include <QDate>
#include <QStringList>
#include <vector>

/**
 * @brief The drills of review: problem lines made in memory from a file's lines (its title and
 * some of its records, in the order given). The file itself is never changed.
 */
namespace ReviewList {

/** @brief The item identity of each whole record of @p lines, in the file's order. */
QStringList recordItems(const StringList &lines);

/**
 * @brief The records of @p lines due on the learning day @p today or before, most overdue
 * first and then in the file's order, at most @p limit of them (every due one when @p limit is
 * below 1), as indexes into recordItems(). The review drill asks this, and the progress window
 * counts it with no limit.
 */
std::vector<int> dueRecords(const StringList &lines, const std::vector<ItemSchedule> &schedules,
    const QDate &today, int limit);

/** @brief The indexes of the records of @p lines whose item is in @p items, in the file's order. */
std::vector<int> recordsOf(const StringList &lines, const QStringList &items);

/** @brief The learning day the first record of @p lines not due by @p today falls due; invalid if
 * none. */
QDate nextDue(
    const StringList &lines, const std::vector<ItemSchedule> &schedules, const QDate &today);

/** @brief The title line of @p lines followed by the records at @p records. */
StringList build(const StringList &lines, const std::vector<int> &records);

} // namespace ReviewList
