// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "progressfigures.h"

#include "study/learningday.h"
#include "study/reviewlist.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr int kMostWrong = 20;

QSqlQuery prepared(const HistoryStore &store, const QString &sql)
{
    QSqlQuery query(store.database());
    query.setForwardOnly(true);
    query.prepare(sql);
    return query;
}

void run(QSqlQuery &query)
{
    if (!query.exec())
        throw HistoryError(
            QStringLiteral("学習記録を読めません: %1").arg(query.lastError().text()));
}
} // namespace

ProgressFigures progressFigures(
    const HistoryStore &store, const StringList &fileLines, const QDateTime &now, int periodDays)
{
    ProgressFigures figures;
    const QDate today = now.toLocalTime().date();
    const QDate first = today.addDays(1 - periodDays);
    for (QDate day = first; day <= today; day = day.addDays(1))
        figures.days.push_back({day, 0, 0});

    QSqlQuery query = prepared(store, QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers)"));
    run(query);
    figures.empty = !(query.next() && query.value(0).toBool());
    if (figures.empty && fileLines.count() == 0)
        return figures;

    // One range of the time index per local day: the day's bounds in UTC follow the learner's
    // time zone, summer time included, without converting every answer's time.
    query = prepared(store,
        QStringLiteral("SELECT COUNT(*), TOTAL(correct) FROM answers"
                       " WHERE answered_at >= ? AND answered_at < ?"));
    for (ProgressFigures::Day &day : figures.days) {
        query.addBindValue(day.day.startOfDay().toUTC().toString(Qt::ISODateWithMs));
        query.addBindValue(day.day.addDays(1).startOfDay().toUTC().toString(Qt::ISODateWithMs));
        run(query);
        query.next();
        day.answers = query.value(0).toInt();
        day.right = query.value(1).toInt();
        query.finish();
    }

    const QStringList items = ReviewList::recordItems(fileLines);
    const std::vector<ItemSchedule> schedules = store.schedules(items);
    // Due today is what the review drill would take with no limit, by the same rule.
    const QDate learningDay = LearningDay::of(now, store.dayStartHour());
    const std::vector<int> due = ReviewList::dueRecords(fileLines, schedules, learningDay, 0);
    figures.dueToday = int(due.size());
    QHash<QString, const ItemSchedule *> answered;
    for (const ItemSchedule &schedule : schedules)
        answered.insert(schedule.item, &schedule);
    std::vector<bool> isDue(items.size(), false);
    for (int record : due)
        isDue[record] = true;
    for (int record = 0; record < items.size(); ++record) {
        const auto found = answered.constFind(items[record]);
        if (found == answered.cend())
            ++figures.fresh;
        else if (isDue[record])
            continue;
        else if ((*found)->memory.stability > kKnownStabilityDays)
            ++figures.known;
        else
            ++figures.learning;
    }

    query = prepared(store,
        QStringLiteral("SELECT japanese, english, wrong_count, last_wrong_answer FROM items"
                       " WHERE wrong_count > 0"
                       " ORDER BY wrong_count DESC, last_wrong_at DESC LIMIT %1")
            .arg(kMostWrong));
    run(query);
    while (query.next()) {
        figures.mostWrong.push_back({query.value(0).toString(), query.value(1).toString(),
            query.value(2).toInt(), query.value(3).toString()});
    }
    return figures;
}
