// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"
#include "problem/records.h"

#include <array>
#include <vector>

/** @brief The lines of a record that decide whether a student can build its English line. */
struct AnswerLines
{
    Cp932String english;
    std::array<Cp932String, Records::choiceCount> choices;
    Cp932String end;
    Cp932String head;
};

/**
 * @brief Looks for a way to click a record's buttons that the quiz scores as right: the head
 * line, any choices each at most once in any order (empty ones too), then the end button.
 */
namespace AnswerSearch {

/** @brief Whether a record can be answered, and if not, the first reason found. */
enum class Verdict {
    Answerable,
    EmptyEnglish, ///< no English line: the record cannot be asked (Question::canBeAsked)
    HeadMismatch, ///< the English line does not begin with the head line
    EndMismatch, ///< the English line does not end with the end line after the head
    MissingSpace, ///< the part the groups must build does not begin with a space
    LowerCaseStart, ///< empty head, but the English line goes on in lower case after its space
    NoOrder, ///< no choice of groups in any order builds the part between head and end
};

/** @brief What the search found for one record. */
struct Result
{
    Verdict verdict = Verdict::NoOrder;
    /** @brief Choice numbers (1 to 7) in the order of one right answer; empty if there is none. */
    std::vector<int> order;
    /** @brief Every right answer needs a click on an empty choice, which adds a lone space. */
    bool needsEmptyChoice = false;
    /** @brief The part of the English line between the head line and the end line. */
    Cp932String between;
};

/**
 * @brief Tries the subsets and orders of the choices depth first, remembering dead ends, so the
 * work grows with the English line's length rather than with the 13,700 ways to click.
 */
Result search(const AnswerLines &lines);

} // namespace AnswerSearch
