// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "linkparser.h"

#include <link-grammar/link-includes.h>

#include <QLibrary>
#include <QList>

#include <clocale>
#include <memory>
#include <optional>
#include <string>

namespace {

// Link Grammar, with the dictionaries and spelling libraries it brings, is loaded at the first
// parse rather than with the program: most starts never cut a sentence into phrases.
#define LINK_GRAMMAR_FUNCTIONS(F)                                                                  \
    F(dictionary_create_lang)                                                                      \
    F(lg_error_set_handler)                                                                        \
    F(parse_options_create)                                                                        \
    F(parse_options_delete)                                                                        \
    F(parse_options_set_verbosity)                                                                 \
    F(parse_options_set_linkage_limit)                                                             \
    F(parse_options_set_min_null_count)                                                            \
    F(parse_options_set_max_null_count)                                                            \
    F(parse_options_set_max_parse_time)                                                            \
    F(parse_options_timer_expired)                                                                 \
    F(sentence_create)                                                                             \
    F(sentence_delete)                                                                             \
    F(sentence_split)                                                                              \
    F(sentence_parse)                                                                              \
    F(linkage_create)                                                                              \
    F(linkage_delete)                                                                              \
    F(linkage_get_num_words)                                                                       \
    F(linkage_get_word)                                                                            \
    F(linkage_get_word_byte_start)                                                                 \
    F(linkage_get_word_byte_end)                                                                   \
    F(linkage_print_constituent_tree)                                                              \
    F(linkage_free_constituent_tree_str)

struct LinkGrammar
{
#define KUMIRO_DECLARE(name) decltype(&::name) name = nullptr;
    LINK_GRAMMAR_FUNCTIONS(KUMIRO_DECLARE)
#undef KUMIRO_DECLARE
};

// The library's functions, or nullptr when it cannot be loaded: the import then cuts by the
// number of words, as it does for a sentence the parser cannot join.
const LinkGrammar *linkGrammar()
{
    static const std::optional<LinkGrammar> loaded = []() -> std::optional<LinkGrammar> {
        QLibrary library(QStringLiteral("link-grammar"), 5);
        LinkGrammar functions;
        bool complete = true;
#define KUMIRO_RESOLVE(name)                                                                       \
    functions.name = reinterpret_cast<decltype(&::name)>(library.resolve(#name));                  \
    complete = complete && functions.name;
        LINK_GRAMMAR_FUNCTIONS(KUMIRO_RESOLVE)
#undef KUMIRO_RESOLVE
        return complete ? std::optional(functions) : std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

// The library reports on standard error and standard output by default; the import reports
// on its own.
void dropMessage(lg_errinfo *, void *)
{
}

void quietenThisThread()
{
    thread_local const bool quiet
        = (linkGrammar()->lg_error_set_handler(dropMessage, nullptr), true);
    (void)quiet;
}

Dictionary englishDictionary()
{
    // A function-local static is built once even when several threads ask at the same time.
    static const Dictionary dictionary = [] {
        quietenThisThread();
        // Loading may set the program's locale; the program keeps its own.
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        const Dictionary loaded = linkGrammar()->dictionary_create_lang("en");
        std::setlocale(LC_ALL, locale.c_str());
        return loaded;
    }();
    return dictionary;
}

struct Options
{
    Parse_Options options = linkGrammar()->parse_options_create();
    Options()
    {
        linkGrammar()->parse_options_set_verbosity(options, 0);
        linkGrammar()->parse_options_set_linkage_limit(options, 100);
        linkGrammar()->parse_options_set_min_null_count(options, 0);
        linkGrammar()->parse_options_set_max_null_count(options, 0);
        linkGrammar()->parse_options_set_max_parse_time(options, 1);
    }
    ~Options() { linkGrammar()->parse_options_delete(options); }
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
    const LinkGrammar *lg = linkGrammar();
    if (!lg || sentence.count(' ') >= longestSentence)
        return std::nullopt;
    const Dictionary dictionary = englishDictionary();
    if (!dictionary)
        return std::nullopt;
    quietenThisThread();
    const Parse_Options options = threadOptions();
    std::vector<int> offsets;
    const QByteArray plain = plainQuotes(sentence, offsets);
    const std::unique_ptr<std::remove_pointer_t<Sentence>, void (*)(Sentence)> parsing(
        lg->sentence_create(plain.constData(), dictionary), lg->sentence_delete);
    if (!parsing || lg->sentence_split(parsing.get(), options) < 0
        || lg->sentence_parse(parsing.get(), options) <= 0
        || lg->parse_options_timer_expired(options))
        return std::nullopt;
    const std::unique_ptr<std::remove_pointer_t<Linkage>, void (*)(Linkage)> linkage(
        lg->linkage_create(0, parsing.get(), options), lg->linkage_delete);
    if (!linkage)
        return std::nullopt;

    ParsedSentence parsed;
    for (WordIdx w = 0; w < lg->linkage_get_num_words(linkage.get()); ++w) {
        const QByteArray entry = lg->linkage_get_word(linkage.get(), w);
        if (entry == "LEFT-WALL" || entry == "RIGHT-WALL")
            continue;
        const std::size_t start = lg->linkage_get_word_byte_start(linkage.get(), w);
        const std::size_t end = lg->linkage_get_word_byte_end(linkage.get(), w);
        if (start > end || end >= offsets.size())
            return std::nullopt;
        parsed.words.push_back({entry, offsets[start], offsets[end]});
    }
    char *tree = lg->linkage_print_constituent_tree(linkage.get(), BRACKET_TREE);
    const bool read = tree && readTree(tree, parsed);
    lg->linkage_free_constituent_tree_str(tree);
    if (!read)
        return std::nullopt;
    return parsed;
}

} // namespace LinkParser
