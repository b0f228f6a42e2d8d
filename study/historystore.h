// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"
#include "problem/failures.h"
#include "problem/seam.h"
#include "study/itemschedule.h"
#include "study/learningday.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class HistoryQueryClock;
class QSqlDatabase;
class QSqlError;
class QSqlQuery;

/** @brief Why the history could not be read or written; the text is the user's message. */
class HistoryError : public Failure
{
public:
    using Failure::Failure;
};

/** @brief A history from before learning days whose answers cannot be replayed: trying again
 * gives the same. */
class HistoryNotBroughtOver : public HistoryError
{
public:
    using HistoryError::HistoryError;
};

/** @brief One scored answer as the history keeps it. */
struct HistoryAnswer
{
    QDateTime answeredAt; // UTC
    QDateTime drillStarted; // UTC, the same for every answer of one drill
    QString filePath;
    QString title;
    QString item; // itemIdentity() of the record
    QString japanese; // the record's Japanese line and model answer, shown by the progress window
    QString english;
    bool right = false;
    QString answer;
    double seconds = 0; // from the question shown to the answer
    bool hintUsed = false;
    bool typingMode = false;
};

/** @brief A statement waiting for the school's record store: its row, its id and its JSON. */
struct QueuedStatement
{
    qint64 row = 0;
    QString id;
    QByteArray json;
};

/** @brief A statement the record store refused, kept aside with its reason. */
struct SetAsideStatement
{
    QString id;
    QString reason;
    QDateTime setAsideAt; // UTC
    QByteArray json;
};

/**
 * @brief A record's identity: a hash of its Japanese and English lines' bytes, so the same
 * sentence in another file or after a move is the same item and an edited one is new.
 */
QString itemIdentity(const Cp932String &japaneseLine, const Cp932String &englishLine);

/**
 * @brief The learning history in one SQLite file: every scored answer and every item's
 * schedule. Each answer is one transaction, so a program killed at any moment loses at most
 * the answer being written; WAL and a busy timeout let two programs record at once.
 *
 * Items fall due on learning days, which start at the hour given to the store. A file from
 * before learning days (it kept a due time instead) is brought over when first opened by
 * replaying its answers, all in one transaction: if that fails the file is left as it was.
 *
 * Every failure throws HistoryError. A file that is not a database is renamed aside as
 * `NAME.broken-DATE` (with its journal files) and a new one is started; nothing is deleted.
 * A file made to harm is refused before anything is written to it, and left as it is: one whose
 * tables are views or have other columns, or that holds a trigger. The file's schema may call no
 * function with side effects, and each statement is stopped after queryTimeLimit().
 *
 * Every query of the history is a function of the store (the progress window's figures are in
 * historyqueries.cpp): no other code sees the database.
 */
class HistoryStore
{
public:
    /** @brief history.sqlite in the user's application data folder. */
    static QString defaultPath();
    /** @brief Test seam: where defaultPath points, so test programs running side by side each
     * keep a history of their own. */
    static SeamRestorer setLocation(std::function<QString()> location);
    /** @brief How long one statement may run before it is stopped and the store fails. */
    static std::chrono::milliseconds queryTimeLimit();
    /** @brief Test seam: a shorter queryTimeLimit, for the stores opened from now on. */
    static SeamRestorer setQueryTimeLimit(std::function<std::chrono::milliseconds()> limit);

    explicit HistoryStore(const QString &path, int dayStartHour = LearningDay::kDefaultStartHour);
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    const QString &path() const { return m_path; }
    /** @brief The hour learning days start at, for the answers recorded from now on. */
    void setDayStartHour(int hour) { m_dayStartHour = hour; }
    int dayStartHour() const { return m_dayStartHour; }
    /** @brief Where a broken file was moved at opening, or empty. */
    const QString &brokenFileMovedTo() const { return m_movedTo; }

    /** @brief Opens the file, creating it (mode 0600) and its tables if need be. */
    void open();
    /**
     * @brief Opens an existing file only to read it: nothing is created, moved or written.
     * Throws HistoryError when it is missing, unreadable or not a regular file.
     */
    void openToRead();
    /** @brief Adds @p answer and updates its item's schedule, all or nothing. */
    void record(const HistoryAnswer &answer);

    /** @brief Every answer, oldest first. */
    std::vector<HistoryAnswer> answers() const;
    /** @brief The schedules of the items among @p items that have been answered. */
    std::vector<ItemSchedule> schedules(const QStringList &items) const;
    /** @brief The items answered in the last drill of @p filePath that were answered wrong. */
    QStringList wrongInLastDrill(const QString &filePath) const;

    /** @brief Whether the history holds any answer. */
    bool hasAnswers() const;
    /** @brief How many answers were given in a stretch of time, and how many were right. */
    struct AnswerCount
    {
        int answers = 0;
        int right = 0;
    };
    /**
     * @brief The answers of each day from @p first to @p last, the learner's local dates (their
     * bounds follow the time zone, summer time included), oldest first.
     */
    std::vector<AnswerCount> answersPerDay(const QDate &first, const QDate &last) const;
    /** @brief A sentence as the items' wrong answers are counted. */
    struct WrongSentence
    {
        QString japanese;
        QString english;
        int wrongCount = 0;
        QString lastWrongAnswer;
    };
    /** @brief The @p count sentences answered wrong most often, most first, the last wrong
     * answered first on a tie. */
    std::vector<WrongSentence> mostWrong(int count) const;

    /**
     * @brief The queue of statements for the school's record store (historyqueue.cpp): kept in
     * the history's file, so that a statement queued is never lost with the program.
     */
    void queueStatement(const QString &id, const QByteArray &json);
    /** @brief The first @p limit statements waiting, oldest first; none set aside. */
    std::vector<QueuedStatement> queuedStatements(int limit) const;
    /** @brief How many statements wait to be sent. */
    int queuedCount() const;
    /** @brief Takes the statements of @p rows out of the queue as sent, at @p at. */
    void statementsSent(const std::vector<qint64> &rows, const QDateTime &at);
    /** @brief Keeps the statement of @p row aside with the store's @p reason: it is not sent
     * again and blocks none behind it. */
    void setStatementAside(qint64 row, const QString &reason, const QDateTime &at);
    std::vector<SetAsideStatement> setAsideStatements() const;
    /** @brief When statements last went, or an invalid time. */
    QDateTime lastStatementsSent() const;

private:
    void openFile();
    // historyguard.cpp: the time bound, and the check of the tables before anything is written.
    void startClock();
    void closeFile();
    void checkTables();
    QString timeUpText() const;
    /** Why a statement failed: its time was up, or SQLite's error. */
    QString detailOf(const QSqlError &error) const;
    /** Fails when the rows of @p query ended in an error (its time up), not at their end. */
    void failIfStopped(const QSqlQuery &query, const QString &what) const;
    void moveBrokenFileAside();
    void bringToLearningDays();
    void replayAnswers();
    [[noreturn]] void fail(const QString &what, const QString &detail) const;

    QString m_path;
    QString m_connection;
    QString m_movedTo;
    int m_dayStartHour;
    bool m_broken = false; // the last failure said the file is not a database
    std::unique_ptr<QSqlDatabase> m_db; // never handed out: the store runs every query
    std::unique_ptr<HistoryQueryClock> m_clock; // while m_db is open
};
