// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "reviewlist.h"

#include "problem/records.h"

#include <QHash>
#include <algorithm>

namespace ReviewList {
namespace {
// Each scheduled item's due date, keyed by item; when an item is listed twice, the later one
// stays.
QHash<QString, QDate> dueDays(const std::vector<ItemSchedule> &schedules)
{
    QHash<QString, QDate> due;
    for (const ItemSchedule &schedule : schedules)
        due.insert(schedule.item, schedule.due);
    return due;
}
} // namespace

QStringList recordItems(const StringList &lines)
{
    QStringList items;
    // Only whole records count; quizCount gives how many the line count holds.
    const int records = Records::quizCount(lines.count());
    for (int record = 0; record < records; ++record) {
        const int line = Records::firstLine(record);
        items << itemIdentity(
            lines.at(line + Records::Japanese), lines.at(line + Records::English));
    }
    return items;
}

std::vector<int> dueRecords(const StringList &lines, const std::vector<ItemSchedule> &schedules,
    const QDate &today, int limit)
{
    const QHash<QString, QDate> due = dueDays(schedules);
    const QStringList items = recordItems(lines);
    std::vector<int> records;
    for (int record = 0; record < items.size(); ++record) {
        const auto found = due.constFind(items[record]);
        // A record with no schedule was never answered and is never due.
        if (found != due.cend() && *found <= today)
            records.push_back(record);
    }
    // Most overdue first; records due on the same day keep the file's order.
    std::stable_sort(records.begin(), records.end(),
        [&](int a, int b) { return due[items[a]] < due[items[b]]; });
    // A limit of 0 or below takes every due record. With a limit of 10 and 25 due, the 10 most
    // overdue remain.
    if (limit > 0 && int(records.size()) > limit)
        records.resize(limit);
    return records;
}

std::vector<int> recordsOf(const StringList &lines, const QStringList &items)
{
    const QStringList recordIds = recordItems(lines);
    std::vector<int> records;
    for (int record = 0; record < recordIds.size(); ++record) {
        // A record whose item is in items is taken once, however many times items lists it.
        if (items.contains(recordIds[record]))
            records.push_back(record);
    }
    return records;
}

QDate nextDue(
    const StringList &lines, const std::vector<ItemSchedule> &schedules, const QDate &today)
{
    const QHash<QString, QDate> due = dueDays(schedules);
    QDate next;
    for (const QString &item : recordItems(lines)) {
        const auto found = due.constFind(item);
        // Keeps the earliest due date strictly after today; records due today or before belong to
        // the review drill.
        if (found != due.cend() && *found > today && (!next.isValid() || *found < next))
            next = *found;
    }
    return next;
}

StringList build(const StringList &lines, const std::vector<int> &records)
{
    StringList list;
    // The title comes first. Then come each record's linesPerRecord lines, in the order of
    // records, so the drill asks them in that order.
    list.add(lines.at(0));
    for (int record : records) {
        const int first = Records::firstLine(record);
        for (int k = 0; k < Records::linesPerRecord; ++k)
            list.add(lines.at(first + k));
    }
    return list;
}

} // namespace ReviewList
