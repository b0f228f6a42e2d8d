// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "convert/phrasechunker.h"
#include "problem/alternatives.h"
#include "problem/answersearch.h"
#include "problem/stringlist.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct Table;

/** @brief One character as text, for naming it in a message. */
inline QString characterText(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

/** @brief Why a table row cannot become a record; row 0 stands for the whole table. */
struct ImportError
{
    int row = 0;
    QString reason;
    /** @brief "3 行目: reason", or the reason alone for the whole table. */
    QString message() const;
    friend bool operator==(const ImportError &, const ImportError &) = default;
};

/** @brief The lines of one record, as the file holds them. */
struct ImportedRecord
{
    Cp932String japanese;
    AnswerLines answer;
};

/** @brief Turns table rows into records that a student can answer. */
namespace TableImport {

/**
 * @brief The English sentence marked up for the split tool: the first word is the head, the
 * closing punctuation (with a closing quote) the end group, the words between at most seven
 * word groups of consecutive words, as even as possible. A sentence without closing
 * punctuation ends in its last word instead. Runs of spaces count as one.
 */
QString markUp(const QString &plainEnglish);

/**
 * @brief One record from the cells of a row; @p english is marked up when it holds "/" or "|",
 * else plain. Word groups are shuffled with @p draw, as the split tool does.
 * Returns the reason instead when the row cannot become an answerable record.
 */
std::optional<ImportedRecord> buildRecord(const QString &japanese, const QString &hint,
    const QString &english, const std::function<int()> &draw, QString *reason);

/**
 * @brief The accepted sentences of @p cells (blank ones skipped) for @p record, which must be
 * built from its head, groups and end as the English line is. Returns the reason instead when a
 * cell cannot stand on a line or no order of the groups builds it.
 */
std::optional<std::vector<Cp932String>> acceptedSentences(
    const ImportedRecord &record, const QStringList &cells, QString *reason);

/** @brief The errors an import lists; the rest are only counted, so that a table of bad rows
 * costs no memory for its messages. */
inline constexpr qsizetype listedErrors = 20;

/** @brief What importing a whole table gave. */
struct Result
{
    /** @brief The problem file's lines: the title, then eleven lines per record; incomplete when
     * a row failed. */
    StringList lines;
    int records = 0;
    /** @brief The sentences the rows accept besides their English, for the companion file. */
    Alternatives alternatives;
    /** @brief The first rows that failed, in order, at most listedErrors of them. */
    QList<ImportError> errors;
    /** @brief Every row that failed, listed or not. */
    int errorCount = 0;
    /** @brief The first notes on rows that did import (cut by the old rule, other orders
     * worth accepting), at most listedErrors of them. */
    QList<ImportError> notes;
    /** @brief Every note, listed or not. */
    int noteCount = 0;
};

/** @brief Counts @p error in @p result and lists it while fewer than listedErrors are. */
void addError(Result &result, const ImportError &error);

/** @brief Counts @p note in @p result and lists it while fewer than listedErrors are. */
void addNote(Result &result, const ImportError &note);

/**
 * @brief Why @p text cannot stand on a line of a problem file (a line break, a control
 * character, an unreadable character, one CP932 cannot hold), named as @p what ("和文",
 * "タイトル"); empty when it can.
 */
QString textProblem(const QString &text, const QString &what);

/**
 * @brief Thrown by an import's progress callback to stop it; nothing is written and nothing is
 * reported.
 */
class ImportCancelled : public std::exception
{
public:
    const char *what() const noexcept override { return "import cancelled"; }
};

/**
 * @brief The cut of line @p index of those a PlainCutter was given, waiting for it when it is
 * not ready; @p waiting is called about ten times a second meanwhile and may throw to give up.
 * Each index is asked for once.
 */
using CutTaker
    = std::function<PhraseChunker::Cut(qsizetype index, const std::function<void()> &waiting)>;

/**
 * @brief Starts cutting @p lines: every distinct plain English cell of a table (spaces made
 * single), in the order they first appear, each once. It may use every core while the rows are
 * built, in order, from what it returns.
 */
using PlainCutter = std::function<CutTaker(const QStringList &lines)>;

/** @brief Told how many of a table's @p total rows are imported, in order, up to the total. */
using Progress = std::function<void(qsizetype done, qsizetype total)>;

/**
 * @brief Imports every row of @p table under @p title. Plain English is cut by @p cut, and
 * notes say where it fell back to markUp's rule or suggests other orders; without @p cut it
 * is cut by markUp, with no notes. @p progress is told several times a second; it may throw
 * ImportCancelled, which then leaves this function.
 */
Result importTable(const Table &table, const Cp932String &title, const std::function<int()> &draw,
    const PlainCutter &cut = {}, const Progress &progress = {});

} // namespace TableImport
