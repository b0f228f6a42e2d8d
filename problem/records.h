// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

class StringList;

/**
 * @brief Where the records of a problem file lie among its lines.
 *
 * Record k (0-based) is the 11 lines from line 1 + 11k. The quiz and the editor count records
 * differently and each keeps its own way. All arithmetic is 32-bit int, dividing toward zero.
 */
namespace Records {

/** @brief Lines in one record. */
inline constexpr int linesPerRecord = 11;
/** @brief Choices in one record, numbered 1 to choiceCount. */
inline constexpr int choiceCount = 7;

/** @brief Offset of a field's line from the first line of its record. */
enum Field : int {
    Japanese = 0,
    English = 1,
    FirstChoice = 2, ///< choice i (1..7) is at offset 1 + i
    LastChoice = 8,
    End = 9,
    Head = 10,
};

/** @brief Records the quiz counts in a file of @p lineCount lines: (n - 1) / 11. */
int quizCount(int lineCount);

/** @brief Line of the first line of record @p record (0-based): 1 + 11k. */
int firstLine(int record);

/** @brief Line of @p field in record @p record. */
int fieldLine(int record, Field field);

/** @brief Line of choice @p choice (1..7) in record @p record. */
int choiceLine(int record, int choice);

/** @brief Records the editor counts in a file of @p lineCount lines: (n - n mod 11) / 11. */
int editorCount(int lineCount);

/** @brief Record number the editor shows for the record that starts at line @p line: L / 11 + 1. */
int editorNumber(int line);

/** @brief First line of the editor's last record in @p lineCount lines: n - n mod 11 - 10. */
int editorLastLine(int lineCount);

/**
 * @brief The quiz's line budget for a drill of @p drillSize questions in @p lineCount lines:
 * 11 × size + @p extraLines while the size is below n / 11, else n. A size so far below zero
 * that the product leaves 32 bits gives the lowest budget, which asks nothing, as any budget
 * below 12 does.
 */
int drillBudget(int drillSize, int lineCount, int extraLines);

/**
 * @brief Moves the record whose first line is @p line behind every other line, in its order:
 * eleven times, the line at @p line is appended and then deleted there. Throws ListIndexError
 * as the list does.
 */
void moveToEnd(StringList &lines, int line);

/** @brief Undoes moveToEnd(@p lines, @p line): the last eleven lines go back to @p line. */
void moveBack(StringList &lines, int line);

} // namespace Records
