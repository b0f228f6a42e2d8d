// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "check/classresults.h"
#include "problem/cp932string.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>

namespace ClassResults {

/** @brief Whose statements count, and the time they are read at. */
struct StatementFilter
{
    /** The school's home page: accounts of any other are left out. Empty: every account, as
     * long as they are of one school. */
    QString homePage;
    QDateTime now = QDateTime::currentDateTimeUtc();
};

/**
 * @brief The class's answers as the school's record store holds them ("answered" statements
 * of KUMIRO), one student a learner account of the school, each student's answers in the order
 * the store received them and counted as their results logs count them: the class summary of
 * the store is the one of the logs. A statement that is not a KUMIRO answer is left out; so is
 * one of another school's account and one whose time lies in the future (anyone with the key
 * could write it), each counted in a note (a trouble that was read). Throws Failure when no
 * home page is given and the accounts are of more than one school.
 */
ClassLogs fromStatements(const QList<QJsonObject> &statements, const StatementFilter &filter = {});

/**
 * @brief fromStatements one statement at a time, keeping only what the summary needs: a
 * store's pages are counted as they come and need not be kept.
 */
class StatementTally
{
public:
    explicit StatementTally(StatementFilter filter = {});
    void add(const QJsonObject &statement);
    /** @brief The class as added so far; throws Failure as fromStatements does. */
    ClassLogs logs() const;

private:
    struct Answered
    {
        QDateTime stored;
        QDateTime timestamp;
        LoggedAnswer answer;
    };

    QString logged(Cp932String (*shape)(const Cp932String &), const QString &text);

    StatementFilter m_filter;
    QDateTime m_latest; // later than this is the future
    QMap<QString, QList<Answered>> m_byStudent;
    QMap<QString, int> m_otherSchools; // home page: statements left out
    QSet<QString> m_schools;
    int m_inTheFuture = 0;
    QHash<std::pair<quintptr, QString>, QString> m_logged;
};

} // namespace ClassResults
