// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"
#include "problem/records.h"

#include <array>
#include <functional>
#include <optional>

class StringList;

/** @brief What the editor's split tool cuts out of a marked-up English sentence. */
struct ChoiceSplit
{
    /** @brief The piece in front of the first "/"; empty without one. */
    Cp932String head;
    /** @brief The piece in front of the last "|"; none without a "|". */
    std::optional<Cp932String> end;
    /** @brief The word groups in shuffled order, each without its first character; empty past
     * the last. */
    std::array<Cp932String, Records::choiceCount> choices;
};

/**
 * @brief Cuts @p marked at its single-byte "/" and "|" markers, as the editor's split tool does.
 *
 * After each cut the scan goes on at the second character of the rest, so the character right
 * after a marker is never a marker itself (right after a "|" it is still tested for "/"). The
 * pieces in front of each "/" pass through @p scratch, the editor's hidden scratch list, which is
 * empty before and after: the first is the head, the others are the word groups. With i pieces,
 * i - 2 shuffle passes each draw k = @p draw() modulo i and move group k to the end; k = i - 1
 * names no group and changes nothing. @p draw gives non-negative numbers.
 */
ChoiceSplit splitChoices(
    const Cp932String &marked, StringList &scratch, const std::function<int()> &draw);
