// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
// The store's queue of statements for the school's record store.
#include "historystore.h"

#include "study/historytime.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// Opens the file on first use, as record does. INSERT OR IGNORE on the unique id means that
// queueing an id a second time keeps the first json and reports no error.
void HistoryStore::queueStatement(const QString &id, const QByteArray &json)
{
    if (!m_db->isOpen())
        open();
    QSqlQuery query(*m_db);
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO statement_queue (id, json) VALUES (?, ?)"));
    query.addBindValue(id);
    query.addBindValue(json);
    if (!query.exec())
        fail(QStringLiteral("報告を待ち行列に入れられません"), query.lastError().text());
}

// Returns at most limit waiting statements, oldest row first, skipping any set aside. The row
// numbers it gives are what statementsSent and setStatementAside take back. Unlike queueStatement,
// it does not open the file, so the connection must already be open.
std::vector<QueuedStatement> HistoryStore::queuedStatements(int limit) const
{
    QSqlQuery query(*m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT row, id, json FROM statement_queue"
                                 " WHERE set_aside_at IS NULL ORDER BY row LIMIT ?"));
    query.addBindValue(limit);
    if (!query.exec())
        fail(QStringLiteral("報告の待ち行列を読めません"), query.lastError().text());
    std::vector<QueuedStatement> statements;
    while (query.next()) {
        statements.push_back(
            {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toByteArray()});
    }
    failIfStopped(query, QStringLiteral("報告の待ち行列を読めません"));
    return statements;
}

// Counts only the statements not set aside, the same set that queuedStatements draws from.
int HistoryStore::queuedCount() const
{
    QSqlQuery query(*m_db);
    if (!query.exec(
            QStringLiteral("SELECT COUNT(*) FROM statement_queue WHERE set_aside_at IS NULL"))
        || !query.next())
        fail(QStringLiteral("報告の待ち行列を読めません"), query.lastError().text());
    return query.value(0).toInt();
}

// The deletions and the time of sending share one transaction: either every row is gone and the
// time is updated, or, after the rollback, nothing has changed. A row number that is not in the
// queue deletes nothing and is no error.
void HistoryStore::statementsSent(const std::vector<qint64> &rows, const QDateTime &at)
{
    QSqlQuery query(*m_db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        fail(QStringLiteral("報告の待ち行列に書けません"), query.lastError().text());
    query.prepare(QStringLiteral("DELETE FROM statement_queue WHERE row = ?"));
    for (const qint64 row : rows) {
        query.addBindValue(row);
        if (!query.exec()) {
            QSqlQuery(*m_db).exec(QStringLiteral("ROLLBACK"));
            fail(QStringLiteral("報告の待ち行列に書けません"), query.lastError().text());
        }
    }
    // statement_sent holds at most one row, since its key is checked to be 1, so this replaces the
    // time of the previous sending.
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO statement_sent (one, at) VALUES (1, ?)"));
    query.addBindValue(HistoryTime::text(at));
    if (!query.exec() || !query.exec(QStringLiteral("COMMIT"))) {
        QSqlQuery(*m_db).exec(QStringLiteral("ROLLBACK"));
        fail(QStringLiteral("報告の待ち行列に書けません"), query.lastError().text());
    }
}

// Once marked, the row is skipped by queuedStatements and queuedCount but kept for
// setAsideStatements. A row number not in the queue updates nothing.
void HistoryStore::setStatementAside(qint64 row, const QString &reason, const QDateTime &at)
{
    QSqlQuery query(*m_db);
    query.prepare(
        QStringLiteral("UPDATE statement_queue SET set_aside_at = ?, reason = ? WHERE row = ?"));
    query.addBindValue(HistoryTime::text(at));
    query.addBindValue(reason);
    query.addBindValue(row);
    if (!query.exec())
        fail(QStringLiteral("報告の待ち行列に書けません"), query.lastError().text());
}

// Only the statements set aside, oldest row first, each with its reason and the time it was set
// aside.
std::vector<SetAsideStatement> HistoryStore::setAsideStatements() const
{
    QSqlQuery query(*m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id, reason, set_aside_at, json FROM statement_queue"
                                   " WHERE set_aside_at IS NOT NULL ORDER BY row")))
        fail(QStringLiteral("報告の待ち行列を読めません"), query.lastError().text());
    std::vector<SetAsideStatement> statements;
    while (query.next()) {
        statements.push_back({query.value(0).toString(), query.value(1).toString(),
            HistoryTime::fromText(query.value(2)), query.value(3).toByteArray()});
    }
    failIfStopped(query, QStringLiteral("報告の待ち行列を読めません"));
    return statements;
}

// Gives an invalid QDateTime when nothing has been sent yet.
QDateTime HistoryStore::lastStatementsSent() const
{
    QSqlQuery query(*m_db);
    if (!query.exec(QStringLiteral("SELECT at FROM statement_sent WHERE one = 1")))
        fail(QStringLiteral("報告の待ち行列を読めません"), query.lastError().text());
    return query.next() ? HistoryTime::fromText(query.value(0)) : QDateTime();
}
