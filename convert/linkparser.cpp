// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "linkparser.h"

#include <link-grammar/link-includes.h>

#include <QList>

#include <clocale>
#include <memory>
#include <string>

namespace {

// The library reports on standard error and standard output by default; the import reports
// on its own.
void dropMessage(lg_errinfo *, void *)
{
}

void quietenThisThread()
{
    thread_local const bool quiet = (lg_error_set_handler(dropMessage, nullptr), true);
    (void)quiet;
}

Dictionary englishDictionary()
{
    // A function-local static is built once even when several threads ask at the same time.
    static const Dictionary dictionary = [] {
        quietenThisThread();
        // Loading may set the program's locale; the program keeps its own.
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        const Dictionary loaded = dictionary_create_lang("en");
        std::setlocale(LC_ALL, locale.c_str());
        return loaded;
    }();
    return dictionary;
}

struct Options
{
    Parse_Options options = parse_options_create();
    Options()
    {
        parse_options_set_verbosity(options, 0);
        parse_options_set_linkage_limit(options, 100);
        parse_options_set_min_null_count(options, 0);
        parse_options_set_max_null_count(options, 0);
        parse_options_set_max_parse_time(options, 1);
    }
    ~Options() { parse_options_delete(options); }
    Options(const Options &) = delete;
    Options &operator=(const Options &) = delete;
};

Parse_Options threadOptions()
{
    thread_local const Options options;
    return options.options;
}

// Reads the bracketed tree ("[S [NP she NP] [VP leaves.v … VP] . S]"): "[X" opens a phrase,
// "X]" closes it, anything else is the next word.
bool readTree(const char *text, ParsedSentence &parsed)
{
    std::vector<int> open;
    int leaves = 0;
    const QList<QByteArray> tokens = QByteArray(text).split(' ');
    for (const QByteArray &token : tokens) {
        if (token.isEmpty() || token == "\n")
            continue;
        const bool opening = token.size() > 1 && token.startsWith('[');
        const bool closing = token.size() > 1 && token.endsWith(']') && !opening && !open.empty()
            && parsed.nodes[open.back()].label == token.chopped(1);
        if (closing) {
            open.pop_back();
            continue;
        }
        PhraseNode node;
        if (opening)
            node.label = token.mid(1);
        else
            node.word = leaves++;
        const int index = int(parsed.nodes.size());
        if (!open.empty())
            parsed.nodes[open.back()].children.push_back(index);
        else if (index != 0)
            return false;
        parsed.nodes.push_back(node);
        if (opening)
            open.push_back(index);
    }
    return open.empty() && !parsed.nodes.empty() && leaves == int(parsed.words.size());
}

// The dictionary knows "don't" and "\"" but not "don’t" and "“": the parser reads typographic
// quotes as plain ones, and @p offsets maps each byte it reads back to the sentence.
QByteArray plainQuotes(const QByteArray &sentence, std::vector<int> &offsets)
{
    QByteArray plain;
    for (int at = 0; at < sentence.size();) {
        const QByteArray three = sentence.mid(at, 3);
        const char replaced = three == "’" || three == "‘" ? '\''
            : three == "“" || three == "”"                 ? '"'
                                                           : '\0';
        offsets.push_back(at);
        plain += replaced ? replaced : sentence[at];
        at += replaced ? 3 : 1;
    }
    offsets.push_back(int(sentence.size()));
    return plain;
}

} // namespace

namespace LinkParser {

std::optional<ParsedSentence> parse(const QByteArray &sentence)
{
    if (sentence.count(' ') >= longestSentence)
        return std::nullopt;
    const Dictionary dictionary = englishDictionary();
    if (!dictionary)
        return std::nullopt;
    quietenThisThread();
    const Parse_Options options = threadOptions();
    std::vector<int> offsets;
    const QByteArray plain = plainQuotes(sentence, offsets);
    const std::unique_ptr<std::remove_pointer_t<Sentence>, void (*)(Sentence)> parsing(
        sentence_create(plain.constData(), dictionary), sentence_delete);
    if (!parsing || sentence_split(parsing.get(), options) < 0
        || sentence_parse(parsing.get(), options) <= 0 || parse_options_timer_expired(options))
        return std::nullopt;
    const std::unique_ptr<std::remove_pointer_t<Linkage>, void (*)(Linkage)> linkage(
        linkage_create(0, parsing.get(), options), linkage_delete);
    if (!linkage)
        return std::nullopt;

    ParsedSentence parsed;
    for (WordIdx w = 0; w < linkage_get_num_words(linkage.get()); ++w) {
        const QByteArray entry = linkage_get_word(linkage.get(), w);
        if (entry == "LEFT-WALL" || entry == "RIGHT-WALL")
            continue;
        const std::size_t start = linkage_get_word_byte_start(linkage.get(), w);
        const std::size_t end = linkage_get_word_byte_end(linkage.get(), w);
        if (start > end || end >= offsets.size())
            return std::nullopt;
        parsed.words.push_back({entry, offsets[start], offsets[end]});
    }
    char *tree = linkage_print_constituent_tree(linkage.get(), BRACKET_TREE);
    const bool read = tree && readTree(tree, parsed);
    linkage_free_constituent_tree_str(tree);
    if (!read)
        return std::nullopt;
    return parsed;
}

} // namespace LinkParser
