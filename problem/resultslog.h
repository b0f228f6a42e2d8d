// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QString>

/**
 * @brief The shapes of the results log's lines, in one place: the drill writes them and the class
 * summary reads them back.
 *
 * A drill's log is a stamp and an empty line, then for each answer its question line, its answer
 * lines and an empty line, and at the drill's end the date, a summary line and an empty line:
 *
 *      ○ 私はペンを持っています。        a right answer's question line
 *        I have a pen.                   the answer as built
 *      X 私はペンを持っています。        a wrong answer's question line
 *      X I pen have a.                   the answer as built
 *        I have a pen.                   the English line
 */
namespace ResultsLog {

/** @brief "2026/12/17  9:05:07": the clock's date and time, as the log is opened. */
Cp932String stamp(const Cp932String &date, const Cp932String &time);
/** @brief " ○ " and the sentence shown. */
Cp932String rightQuestion(const Cp932String &sentence);
/** @brief " X " and the sentence shown, or the answer built. */
Cp932String wrongLine(const Cp932String &text);
/** @brief Three blanks and the answer built (after a right answer) or the English line. */
Cp932String indented(const Cp932String &text);
/** @brief The drill's summary: the stamp, then "   正答数／出題数  2 / 3". */
Cp932String summary(const Cp932String &date, const Cp932String &time, int correct, int asked);

/** @brief What a line of the log is, as a reader tells it. */
enum class Shape {
    Empty,
    RightQuestion, ///< " ○ " and a sentence
    Wrong, ///< " X " and a sentence or an answer: the first of two is the question
    Indented, ///< three blanks and an answer or the English line
    StampOrSummary, ///< a stamp, a date line or a summary: the clock's texts begin with a digit
    Unknown, ///< none of the shapes the drill writes
};

/** @brief A decoded line of the log: its shape and its text after the shape's mark. */
struct Line
{
    Shape shape = Shape::Unknown;
    QString text;
};

/** @brief Tells the shape of @p line (decoded, without its line break). */
Line read(const QString &line);

/** @brief What a line of the shape StampOrSummary is, and what a summary counts. */
struct ClockLine
{
    enum Kind {
        Stamp, ///< the date and time, written as a file opens: the drill's counts start at 0
        Summary, ///< summary(): the counts of the drill so far
        Date, ///< the date alone, written as a drill ends: the next answer starts a new count
    } kind
        = Date;
    int correct = 0; ///< for a summary
    int asked = 0; ///< for a summary
};

/** @brief Tells @p text (a StampOrSummary line's text) apart; a summary whose counts cannot be
 * read is taken for a date line. */
ClockLine readClockLine(const QString &text);

} // namespace ResultsLog
