// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The store's guard against a history file made to harm: its tables must be what the store made,
// and nothing in the file runs when the store reads or writes it.
#include "historystore.h"

#include "study/historyclock.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace {
// Long enough for any honest query of a history of years, short enough to give up on one that
// would never end.
std::chrono::milliseconds realTimeLimit()
{
    return std::chrono::seconds(5);
}

std::function<std::chrono::milliseconds()> &timeLimit()
{
    static std::function<std::chrono::milliseconds()> instance;
    return instance;
}

struct ExpectedTable
{
    const char *name;
    const char *columns; // as table_xinfo lists them, in order
};

const ExpectedTable kTables[] = {
    {"answers",
        "id answered_at drill_started file_path title item correct answer seconds hint typing"},
    {"items",
        "item japanese english difficulty stability last_review due wrong_count last_wrong_at "
        "last_wrong_answer"},
    {"statement_queue", "row id json set_aside_at reason"},
    {"statement_sent", "one at"},
};
} // namespace

SeamRestorer HistoryStore::setQueryTimeLimit(std::function<std::chrono::milliseconds()> limit)
{
    return SeamRestorer::replace(timeLimit(), std::move(limit));
}

std::chrono::milliseconds HistoryStore::queryTimeLimit()
{
    return timeLimit() ? timeLimit()() : realTimeLimit();
}

void HistoryStore::startClock()
{
    // Functions with side effects are refused in the file's own schema (views, triggers,
    // defaults), whatever the file holds.
    QSqlQuery query(*m_db);
    if (!query.exec(QStringLiteral("PRAGMA trusted_schema=OFF")))
        fail(QStringLiteral("学習記録を開けません"), query.lastError().text());
    m_clock = std::make_unique<HistoryQueryClock>(*m_db, queryTimeLimit());
}

void HistoryStore::closeFile()
{
    m_clock.reset();
    m_db->close();
}

QString HistoryStore::timeUpText() const
{
    if (!m_clock || !m_clock->ranOut())
        return QString();
    return QStringLiteral("%1 秒たっても終わらないので止めました")
        .arg(double(queryTimeLimit().count()) / 1000.0);
}

void HistoryStore::checkTables()
{
    // Nothing is written before this: a file that fails it is left byte for byte as it was.
    const QString cannot = QStringLiteral("学習記録を開けません");
    QSqlQuery query(*m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master")))
        fail(cannot, query.lastError().text());
    QStringList ours;
    while (query.next()) {
        const QString type = query.value(0).toString();
        // SQLite's names are the same in any case: ANSWERS is answers.
        const QString name = query.value(1).toString().toLower();
        const bool isOurs = std::any_of(std::begin(kTables), std::end(kTables),
            [&](const ExpectedTable &table) { return name == QLatin1String(table.name); });
        // The store makes no trigger: one would run at each answer written.
        if (type == QLatin1String("trigger"))
            fail(cannot, QStringLiteral("学習記録にないはずのトリガー %1 があります").arg(name));
        if (!isOurs)
            continue;
        if (type != QLatin1String("table")
            || query.value(2).toString().startsWith(
                QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
            fail(cannot, QStringLiteral("%1 が普通の表ではありません").arg(name));
        ours << name;
    }
    failIfStopped(query, cannot);
    query.finish();
    for (const ExpectedTable &table : kTables) {
        const QString name = QLatin1String(table.name);
        if (!ours.contains(name))
            continue; // made by the store's schema when it opens to write
        if (!query.exec(QStringLiteral("PRAGMA table_xinfo(%1)").arg(name)))
            fail(cannot, query.lastError().text());
        QStringList columns;
        bool hidden = false;
        while (query.next()) {
            columns << query.value(1).toString();
            hidden = hidden || query.value(6).toInt() != 0; // a generated column
        }
        failIfStopped(query, cannot);
        query.finish();
        if (hidden || columns.join(QLatin1Char(' ')) != QLatin1String(table.columns))
            fail(cannot, QStringLiteral("%1 の列が学習記録のものではありません").arg(name));
    }
}
