// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "progressfigures.h"

#include "study/reviewlist.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr int kMostWrong = 20;

QSqlQuery run(const HistoryStore &store, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(store.database());
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw HistoryError(
            QStringLiteral("学習記録を読めません: %1").arg(query.lastError().text()));
    return query;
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

    QSqlQuery query = run(store, QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers)"));
    figures.empty = !(query.next() && query.value(0).toBool());
    if (figures.empty && fileLines.count() == 0)
        return figures;

    // A day earlier than the first in UTC is enough to hold every local day of the period.
    query = run(store,
        QStringLiteral("SELECT date(answered_at, 'localtime') AS day, COUNT(*), SUM(correct)"
                       " FROM answers WHERE answered_at >= ? GROUP BY day"),
        {QVariant(first.addDays(-1).startOfDay(Qt::UTC).toString(Qt::ISODateWithMs))});
    while (query.next()) {
        const qint64 index
            = first.daysTo(QDate::fromString(query.value(0).toString(), Qt::ISODate));
        if (index >= 0 && index < qint64(figures.days.size())) {
            figures.days[index].answers = query.value(1).toInt();
            figures.days[index].right = query.value(2).toInt();
        }
    }

    const QStringList items = ReviewList::recordItems(fileLines);
    QHash<QString, ItemSchedule> schedules;
    for (ItemSchedule &schedule : store.schedules(items))
        schedules.insert(schedule.item, schedule);
    const QDateTime endOfToday = today.addDays(1).startOfDay().toUTC();
    for (const QString &item : items) {
        const auto found = schedules.constFind(item);
        if (found == schedules.cend())
            ++figures.fresh;
        else if (found->due < endOfToday)
            ++figures.dueToday;
        else if (found->memory.stability > kKnownStabilityDays)
            ++figures.known;
        else
            ++figures.learning;
    }

    query = run(store,
        QStringLiteral(
            "SELECT i.japanese, i.english, w.n, a.answer FROM"
            " (SELECT item, COUNT(*) AS n, MAX(id) AS last FROM answers WHERE correct = 0"
            "  GROUP BY item ORDER BY n DESC, last DESC LIMIT %1) w"
            " JOIN answers a ON a.id = w.last JOIN items i ON i.item = w.item"
            " ORDER BY w.n DESC, w.last DESC")
            .arg(kMostWrong));
    while (query.next()) {
        figures.mostWrong.push_back({query.value(0).toString(), query.value(1).toString(),
            query.value(2).toInt(), query.value(3).toString()});
    }
    return figures;
}
