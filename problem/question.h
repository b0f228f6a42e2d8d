// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QString>

/** @brief The rules by which a record becomes a question and clicks become an answer. */
namespace Question {

/** @brief A Japanese line cut at its hint separator. */
struct JapaneseLine
{
    Cp932String sentence;
    Cp932String hint;
};

/**
 * @brief Whether a record whose English line is @p english can be asked: an empty English line
 * leaves nothing to score an answer against. The checker and the import refuse such a record,
 * the editor says so while the teacher types, and the drill passes it by.
 */
bool canBeAsked(const Cp932String &english);

/** @brief Why a record with an empty English line cannot be asked, as the teacher reads it. */
QString whyNotAskable();

/**
 * @brief Cuts @p line at its first "/" that stands as a single-byte character: the sentence
 * before it, the hint after it (later slashes stay in the hint). Without one, both are the
 * whole line.
 */
JapaneseLine splitHint(const Cp932String &line);

/**
 * @brief The answer line after a click on the word group @p group: " " and the group; on an
 * empty answer line, a leading " " and the group with its first byte upper-cased (ASCII only).
 */
Cp932String addWordGroup(const Cp932String &answer, const Cp932String &group);

/**
 * @brief Whether @p answer ends with the word group @p group, blanks at either end of both
 * aside; a group of blanks alone ends nothing.
 */
bool endsWithGroup(const Cp932String &answer, const Cp932String &group);

/** @brief @p text without the blanks at its end. */
Cp932String withoutTrailingBlanks(const Cp932String &text);

/**
 * @brief Which choice line (1 to 7) the button at @p buttonIndex (0 to 6, in rotation order)
 * shows for the record at position @p pickedRecord of the pool.
 */
int rotatedChoice(int pickedRecord, int buttonIndex);

/** @brief Right answers in percent of @p askedCount (at least 1), truncating: 2 of 3 is 66. */
int percentage(int correctCount, int askedCount);

} // namespace Question
