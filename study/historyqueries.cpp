// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The store's queries for the progress window's figures: each reads an index, never every answer.
#include "historystore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

bool HistoryStore::hasAnswers() const
{
    QSqlQuery query(*m_db);
    if (!query.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers)")))
        fail(QStringLiteral("学習記録を読めません"), query.lastError().text());
    return query.next() && query.value(0).toBool();
}

std::vector<HistoryStore::AnswerCount> HistoryStore::answersPerDay(
    const QDate &first, const QDate &last) const
{
    // One range of the time index per local day: the day's bounds in UTC follow the learner's
    // time zone without converting every answer's time.
    QSqlQuery query(*m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT COUNT(*), TOTAL(correct) FROM answers"
                                 " WHERE answered_at >= ? AND answered_at < ?"));
    std::vector<AnswerCount> counts;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        query.addBindValue(day.startOfDay().toUTC().toString(Qt::ISODateWithMs));
        query.addBindValue(day.addDays(1).startOfDay().toUTC().toString(Qt::ISODateWithMs));
        if (!query.exec())
            fail(QStringLiteral("学習記録を読めません"), query.lastError().text());
        query.next();
        counts.push_back({query.value(0).toInt(), query.value(1).toInt()});
        query.finish();
    }
    return counts;
}

std::vector<HistoryStore::WrongSentence> HistoryStore::mostWrong(int count) const
{
    QSqlQuery query(*m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT japanese, english, wrong_count, last_wrong_answer"
                                 " FROM items WHERE wrong_count > 0"
                                 " ORDER BY wrong_count DESC, last_wrong_at DESC LIMIT ?"));
    query.addBindValue(count);
    if (!query.exec())
        fail(QStringLiteral("学習記録を読めません"), query.lastError().text());
    std::vector<WrongSentence> sentences;
    while (query.next()) {
        sentences.push_back({query.value(0).toString(), query.value(1).toString(),
            query.value(2).toInt(), query.value(3).toString()});
    }
    failIfStopped(query, QStringLiteral("学習記録を読めません"));
    return sentences;
}
