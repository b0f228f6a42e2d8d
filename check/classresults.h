// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/failures.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

/** @brief One answer found in a results log. */
struct LoggedAnswer
{
    /** @brief The Japanese sentence as the quiz showed it, without its hint. */
    QString japanese;
    bool correct = false;
    /** @brief The sentence the student built; empty when the log has lost that line. */
    QString answer;
};

// Copied by moving its two strings' pointers, so a growing list of answers moves no text.
Q_DECLARE_TYPEINFO(LoggedAnswer, Q_RELOCATABLE_TYPE);

/** @brief A results log larger than ClassResults::maxLogBytes, refused before it is read. */
class LogTooLargeError : public Failure
{
public:
    explicit LogTooLargeError(const QString &path);
};

/** @brief A drill's summary line that the answers above it do not add up to: the log was
 * edited after the drill (an "X" made into "○", an answer taken out). */
struct SummaryMismatch
{
    int line = 0; ///< the summary line's number, from 1
    int summaryCorrect = 0; ///< what the summary line says
    int summaryAsked = 0;
    int answersCorrect = 0; ///< what the drill's answer lines add up to
    int answersAsked = 0;
    friend bool operator==(const SummaryMismatch &, const SummaryMismatch &) = default;
};

/** @brief What one student's results log holds. */
struct StudentLog
{
    QString student;
    QList<LoggedAnswer> answers;
    /** @brief Line numbers (from 1) of lines that fit no shape the quiz writes. */
    QList<int> unknownLines;
    /** @brief The drills whose summary line disagrees with their answers. */
    QList<SummaryMismatch> summaryMismatches;
    /** @brief The English line the drill showed after a wrong answer, by the Japanese sentence:
     * the first of each sentence. */
    QHash<QString, QString> modelEnglish;
    int correct() const;
};

/**
 * @brief How the class did on one sentence, counted in students: each student counts once in
 * answered, and in lastRight and everWrong by what they did. A student who answered wrong and
 * later right counts in both; one whose last answer was wrong counts in everWrong only, so
 * answered - lastRight students ended wrong and answered - everWrong never went wrong.
 */
struct SentenceResult
{
    QString japanese;
    int answered = 0; ///< students who answered it
    int lastRight = 0; ///< students whose last answer to it (the lowest in their log) was right
    int everWrong = 0; ///< students who answered it wrong at least once
    int everRight = 0; ///< students who answered it right at least once
    QString commonWrongAnswer; ///< the wrong answer given most often; the first seen on a tie
    int commonWrongCount = 0; ///< how often that answer was given, by all students together
};

// Moved as its bytes, as LoggedAnswer is.
Q_DECLARE_TYPEINFO(SentenceResult, Q_RELOCATABLE_TYPE);

/** @brief A log of a class that could not be read, or was read with lines it could not read. */
struct LogTrouble
{
    QString path;
    /** @brief Whether the log was read: then student names it and message is the unknown lines'
     * note; else message is why the whole log could not be read. */
    bool read = false;
    QString student;
    QString message;
};

/** @brief A class's logs as read, and their troubles in the order of the paths. */
struct ClassLogs
{
    QList<StudentLog> logs;
    QList<LogTrouble> troubles;
};

/** @brief Reads students' results logs and sums them up for the class. */
namespace ClassResults {

/**
 * @brief The largest log read: 8 MB. A drill writes about 150 bytes an answer, so a year of
 * drills every day stays under a megabyte; reading takes at most a small multiple of this.
 */
inline constexpr qint64 maxLogBytes = 8 * 1024 * 1024;
/** @brief How many unreadable lines are listed by number; the rest are counted. */
inline constexpr int listedUnknownLines = 20;

/**
 * @brief Reads a saved results log (CP932; CR LF, CR or LF). Lenient: a line that fits no shape
 * the quiz writes (answer lines, time stamps, drill summaries, empty lines) is counted, never
 * fatal, and an answer whose following lines were edited away still counts.
 */
StudentLog read(const QByteArray &bytes, const QString &student);

/** @brief Reads the log at @p path, named after the file; throws FileOpenError, or
 * LogTooLargeError past maxLogBytes. */
StudentLog readFile(const QString &path);

/**
 * @brief Reads the logs at @p paths, as the class summary does from the window and the command
 * line alike: a log that cannot be read (removed since it was picked, or too big) is a trouble,
 * never fatal, and students of the same name (every one may have saved under the default name)
 * are told apart by their paths.
 */
ClassLogs readFiles(const QStringList &paths);

/** @brief "読めない行が N 行あります（3, 5 行目）" for @p log, its first listedUnknownLines line
 * numbers and "ほか M 行" for the rest; empty when every line was read. */
QString unknownLinesNote(const StudentLog &log);

/** @brief 「集計行と一致しません（12 行目: 集計行 3 / 5、解答 4 / 5）」 for each of @p log's
 * summaryMismatches, joined; empty when there are none. */
QString summaryMismatchNote(const StudentLog &log);

/**
 * @brief The correct English of each sentence in @p logs, by the Japanese: the line the drill
 * showed after a wrong answer, else an answer the drill took as right; no entry when the logs
 * hold neither.
 */
QHash<QString, QString> correctEnglish(const QList<StudentLog> &logs);

/** @brief The sentences of all logs, hardest first: by the share of its students who got it
 * wrong at least once, then by their number, then by the Japanese text. */
QList<SentenceResult> sentences(const QList<StudentLog> &logs);

/** @brief Counts every answer @p answer to @p japanese in @p logs as right, as the drill will now
 * that the teacher accepts it; returns how many answers changed. */
int acceptAnswer(QList<StudentLog> &logs, const QString &japanese, const QString &answer);

/** @brief Correct answers as a whole percentage of @p answered, truncated as the quiz shows it;
 * 0 for none answered. */
int percent(int correct, int answered);

} // namespace ClassResults
