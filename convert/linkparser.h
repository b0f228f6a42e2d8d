// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

/** @brief One word of a parsed sentence: the dictionary's word ("leaves.v") and where it
 * stands in the sentence, in UTF-8 bytes. */
struct ParsedWord
{
    QByteArray entry;
    int start = 0;
    int end = 0;
};

/** @brief A node of the constituent tree: a phrase ("NP", "VP", …) with its children, or a
 * leaf standing for one word. */
struct PhraseNode
{
    QByteArray label; ///< empty for a leaf
    int word = -1; ///< the leaf's word
    std::vector<int> children;
};

/** @brief What Link Grammar made of a sentence: its words in order and its constituent tree,
 * whose root is nodes[0] and whose leaves are the words in the same order. */
struct ParsedSentence
{
    std::vector<ParsedWord> words;
    std::vector<PhraseNode> nodes;
};

/**
 * @brief Link Grammar's English parser. The dictionary is loaded once, on the first call, and
 * shared by every thread; each thread keeps its own parse options.
 */
namespace LinkParser {

/** @brief The words of longer sentences are not parsed: the parse time grows steeply. */
inline constexpr int longestSentence = 40;

/**
 * @brief The best complete linkage of the UTF-8 @p sentence; nullopt when the dictionary is
 * missing, the sentence is too long, the parse takes longer than a second, or no linkage joins
 * every word. Safe to call from several threads at once.
 */
std::optional<ParsedSentence> parse(const QByteArray &sentence);

} // namespace LinkParser
