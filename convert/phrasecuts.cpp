// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "phrasecuts.h"

#include <QSet>
#include <QString>
#include <algorithm>

namespace {

QByteArray bare(const QByteArray &entry)
{
    // "leaves.v" and "7:30[!<HMS-TIME>]" name the word "leaves" and "7:30".
    qsizetype cut = entry.size();
    for (const char mark : {'.', '['}) {
        const qsizetype at = entry.indexOf(mark, 1);
        if (at > 0)
            cut = std::min(cut, at);
    }
    return entry.left(cut).toLower();
}

// ",.j" and "\"" are punctuation; "7:30" and "don't" are words.
bool isPunctuation(const QByteArray &entry)
{
    const QString word = QString::fromUtf8(bare(entry));
    return std::none_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// "get up", "come back": the particle belongs to the verb, whatever phrase the parser saw.
bool isParticle(const QByteArray &entry)
{
    static const QSet<QByteArray> particles {"up", "down", "out", "off", "away", "back"};
    return particles.contains(bare(entry));
}

bool isVerb(const QByteArray &entry)
{
    return entry.contains(".v") || entry.contains(".q");
}

struct Tree
{
    const ParsedSentence &parsed;
    std::vector<bool> starts; // a phrase starts at this word

    const PhraseNode &node(int index) const { return parsed.nodes[index]; }
    bool isLeaf(int index) const { return node(index).label.isEmpty(); }
    int firstWord(int index) const
    {
        const PhraseNode &n = node(index);
        return n.word >= 0 ? n.word : n.children.empty() ? -1 : firstWord(n.children.front());
    }

    bool leafStarts(const QByteArray &parent, int previous, int child) const
    {
        const QByteArray &entry = parsed.words[node(child).word].entry;
        if (isPunctuation(entry) || (parent != "S" && parent != "VP"))
            return false;
        if (!isLeaf(previous))
            // "Please / come", but "usually walk" and "have never been" are one verb group.
            return parent != "VP" || node(previous).label != "ADVP" || !isVerb(entry);
        if (isPunctuation(parsed.words[node(previous).word].entry))
            return true; // "the window, / please"
        // "What time / do / you": the auxiliary of a question after its question words.
        return parent == "S" && isVerb(entry) && !isVerb(parsed.words[node(previous).word].entry);
    }

    bool phraseStarts(const QByteArray &parent, const std::vector<int> &siblings, int at) const
    {
        const QByteArray &label = node(siblings[at]).label;
        const int previous = siblings[at - 1];
        const bool afterLeaves = std::all_of(siblings.cbegin(), siblings.cbegin() + at,
            [this](int sibling) { return isLeaf(sibling) || node(sibling).label == "ADVP"; });
        static const QSet<QByteArray> postModifiers {"PP", "SBAR", "VP", "S"};
        if (parent == "NP")
            return !isLeaf(previous) && postModifiers.contains(label);
        if (parent == "PP")
            return label == "PP" || (!afterLeaves && label == "NP");
        if (parent == "VP") {
            if (isLeaf(previous) && isVerb(parsed.words[node(previous).word].entry)
                && isParticle(parsed.words[firstWord(siblings[at])].entry))
                return false;
            if (label == "VP")
                return !afterLeaves; // "have lived", "often go fishing" stay one verb group
            if (label == "S" && node(previous).label.startsWith("WH"))
                return false; // "what to do"
            return true;
        }
        if (parent == "SBAR") {
            // The conjunction or relative word goes with the clause's subject: "that he / was".
            if (label == "S") {
                const PhraseNode &clause = node(siblings[at]);
                return clause.children.empty() || node(clause.children.front()).label != "NP";
            }
            return !afterLeaves;
        }
        return parent == "S" || parent == "ADJP";
    }

    void mark(int index)
    {
        const PhraseNode &n = node(index);
        for (std::size_t at = 0; at < n.children.size(); ++at) {
            const int child = n.children[at];
            if (at > 0) {
                const bool start = isLeaf(child) ? leafStarts(n.label, n.children[at - 1], child)
                                                 : phraseStarts(n.label, n.children, int(at));
                const int word = firstWord(child);
                if (start && word >= 0)
                    starts[word] = true;
            }
            if (!isLeaf(child))
                mark(child);
        }
    }
};

bool isTimeNoun(const QByteArray &entry)
{
    static const QSet<QByteArray> nouns {"morning", "afternoon", "evening", "night", "day", "week",
        "month", "year", "summer", "winter", "spring", "fall", "autumn", "weekend", "time",
        "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    return entry.contains(".r") || entry.contains(".i") || nouns.contains(bare(entry));
}

// Adverbials of time and place that English lets change places after the verb's objects.
bool isMovable(const ParsedSentence &parsed, const std::vector<int> &parents, int first, int last)
{
    const auto word = [&](int w) { return bare(parsed.words[w].entry); };
    static const QSet<QByteArray> days {"yesterday", "today", "tomorrow", "tonight"};
    static const QSet<QByteArray> places {
        "at", "in", "on", "after", "before", "during", "since", "until", "near"};
    static const QSet<QByteArray> deictic {"every", "last", "next", "this"};
    const QByteArray opening = word(first);
    if (first == last)
        return days.contains(opening);
    if (deictic.contains(opening) && last == first + 1)
        return isTimeNoun(parsed.words[last].entry);
    // A phrase that completes an adjective ("surprised at the news") stays where it is.
    if (places.contains(opening)) {
        if (parents[first] == -1)
            return false;
        const PhraseNode &parent = parsed.nodes[parents[first]];
        return parent.label != "ADJP" || parent.children.empty()
            || parsed.nodes[parent.children.front()].word < 0
            || isParticle(parsed.words[parsed.nodes[parent.children.front()].word].entry);
    }
    if (opening == "for") // "for ten years"
        return std::any_of(parsed.words.cbegin() + first + 1, parsed.words.cbegin() + last + 1,
            [](const ParsedWord &w) { return w.entry.contains(".u"); });
    return false;
}

// The phrase above each word's leaf, for the words that begin one.
std::vector<int> phraseParents(const ParsedSentence &parsed)
{
    std::vector<int> parents(parsed.words.size(), -1);
    std::vector<int> above(parsed.nodes.size(), -1);
    for (std::size_t n = 0; n < parsed.nodes.size(); ++n)
        for (const int child : parsed.nodes[n].children)
            above[child] = int(n);
    for (std::size_t n = 0; n < parsed.nodes.size(); ++n) {
        if (parsed.nodes[n].word < 0)
            continue;
        // Climb to the highest phrase that this word opens, and name the one holding it.
        int node = int(n);
        while (above[node] > 0 && parsed.nodes[above[node]].children.front() == node)
            node = above[node];
        parents[parsed.nodes[n].word] = above[node];
    }
    return parents;
}

// The bytes of an opening quote or bracket that end just before @p at, or 0.
int openingBefore(const QByteArray &sentence, int at)
{
    if (at >= 1 && QByteArrayView("\"'([").contains(sentence[at - 1]))
        return 1;
    const QByteArray three = sentence.mid(at - 3, 3);
    return at >= 3 && (three == "“" || three == "‘") ? 3 : 0;
}

} // namespace

namespace PhraseCuts {

std::vector<Phrase> phrases(const ParsedSentence &parsed, const QByteArray &sentence, int most)
{
    Tree tree {parsed, std::vector<bool>(parsed.words.size(), false)};
    tree.mark(0);
    const std::vector<int> parents = phraseParents(parsed);

    // A cut goes where a space is: before the word, or before opening quotes that touch it.
    struct Start
    {
        int byte;
        int word;
    };
    std::vector<Start> cuts {{0, 0}};
    bool quoted = false; // words inside quotation marks are spoken together
    for (std::size_t w = 1; w < parsed.words.size(); ++w) {
        const QByteArray &entry = parsed.words[w].entry;
        if (entry == "\"") // typographic quotes reach the parser as plain ones
            quoted = !quoted;
        const bool opensQuote = quoted && parsed.words[w - 1].entry == "\"";
        if (!tree.starts[w] || (quoted && !opensQuote))
            continue;
        int byte = parsed.words[w].start;
        for (int opening = openingBefore(sentence, byte);
             opening > 0 && byte - opening > cuts.back().byte;
             opening = openingBefore(sentence, byte))
            byte -= opening;
        if (byte > cuts.back().byte + 1 && sentence[byte - 1] == ' ')
            cuts.push_back({byte, int(w)});
    }

    std::vector<Phrase> found;
    for (std::size_t c = 0; c < cuts.size(); ++c) {
        const bool last = c + 1 == cuts.size();
        const int lastWord = last ? int(parsed.words.size()) - 1 : cuts[c + 1].word - 1;
        int lastSpoken = lastWord;
        while (lastSpoken > cuts[c].word && isPunctuation(parsed.words[lastSpoken].entry))
            --lastSpoken;
        // A phrase that ends in a comma or a quote moves with them, not alone.
        const bool clean = lastSpoken == lastWord || last;
        Phrase phrase;
        phrase.start = cuts[c].byte;
        phrase.end = last ? int(sentence.size()) : cuts[c + 1].byte - 1;
        phrase.movable = clean && isMovable(parsed, parents, cuts[c].word, lastSpoken);
        found.push_back(phrase);
    }
    while (int(found.size()) > most) {
        // The head stays the subject; groups merge with each other or with the end.
        std::size_t shortest = 1;
        for (std::size_t p = 2; p + 1 < found.size(); ++p)
            if (found[p + 1].end - found[p].start < found[shortest + 1].end - found[shortest].start)
                shortest = p;
        found[shortest].end = found[shortest + 1].end;
        found[shortest].movable = false;
        found.erase(found.begin() + int(shortest) + 1);
    }
    return found;
}

} // namespace PhraseCuts
