// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "linkparser.h"

#include <vector>

/** @brief One phrase of a sentence, in UTF-8 bytes from its first word to its last. */
struct Phrase
{
    int start = 0;
    int end = 0;
    /** @brief An adverbial of time or place that may change places with a neighbour like it. */
    bool movable = false;
};

/** @brief Where a teacher would cut a parsed sentence. */
namespace PhraseCuts {

/**
 * @brief The phrases of @p parsed in order, at most @p most of them: each starts after a space
 * and runs to the next one's space, so that together they cover @p sentence; the first holds
 * any opening punctuation, the last the closing punctuation. Neighbours are merged, the
 * shortest pair first, while there are more than @p most.
 */
std::vector<Phrase> phrases(const ParsedSentence &parsed, const QByteArray &sentence, int most);

} // namespace PhraseCuts
