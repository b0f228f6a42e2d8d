// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "phrasechunker.h"

#include "linkparser.h"
#include "phrasecuts.h"
#include "problem/records.h"
#include "tableimport.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <utility>

namespace {

// Permuting more neighbours than this gives the teacher more lines to read than help.
constexpr int mostMoved = 3;
// Caps the suggestions of a whole sentence, across all its runs together, since `reorderings`
// keeps appending to one list.
constexpr int mostSuggestions = 5;

struct Pieces
{
    QByteArray sentence;
    std::vector<Phrase> phrases;
    int tail = 0; // bytes of closing punctuation at the end

    // Only the last phrase loses its tail when `withTail` is false, so a moved phrase can be
    // rejoined and the closing punctuation put back once at the very end.
    QByteArray text(std::size_t p, bool withTail = true) const
    {
        const Phrase &phrase = phrases[p];
        const int end = (p + 1 == phrases.size() && !withTail) ? phrase.end - tail : phrase.end;
        return sentence.mid(phrase.start, end - phrase.start);
    }
};

// Counts in characters so that multi-byte punctuation is stripped whole, and always keeps one
// character. It returns bytes, measured up to the end of the sentence. For example, a last phrase
// "home.”" keeps "home" and gives 1 + 3 = 4 bytes.
int closingTail(const QByteArray &sentence, const Phrase &last)
{
    const QString text = QString::fromUtf8(sentence.mid(last.start, last.end - last.start));
    qsizetype kept = text.size();
    while (kept > 1 && text[kept - 1].isPunct())
        --kept;
    return int(sentence.size() - last.start - text.left(kept).toUtf8().size());
}

// The runs of two or more neighbouring movable phrases after the head.
std::vector<std::pair<std::size_t, std::size_t>> movableRuns(const std::vector<Phrase> &phrases)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    // Starts at 1 so the head never moves. A run longer than `mostMoved` is dropped whole, not
    // shortened. With flags head, m, m, n, m only (1, 3) is kept, because the lone m at 4 is too
    // short.
    for (std::size_t p = 1; p < phrases.size();) {
        std::size_t end = p;
        while (end < phrases.size() && phrases[end].movable)
            ++end;
        if (end - p >= 2 && end - p <= mostMoved)
            runs.emplace_back(p, end);
        p = std::max(end, p + 1);
    }
    return runs;
}

QStringList reorderings(
    const Pieces &pieces, const std::vector<std::pair<std::size_t, std::size_t>> &runs)
{
    QStringList suggestions;
    for (const auto &[from, to] : runs) {
        std::vector<std::size_t> order(pieces.phrases.size());
        std::iota(order.begin(), order.end(), 0);
        // `order` is reset for each run, so each suggestion moves one run only. `next_permutation`
        // skips the starting order and returns false once it wraps around. A run of two gives one
        // suggestion, and a run of three gives five.
        while (std::next_permutation(order.begin() + int(from), order.begin() + int(to))
            && suggestions.size() < mostSuggestions) {
            QByteArray sentence;
            for (const std::size_t p : order)
                sentence += (sentence.isEmpty() ? QByteArray() : QByteArray(" "))
                    + pieces.text(p, false);
            suggestions.append(QString::fromUtf8(sentence + pieces.sentence.right(pieces.tail)));
        }
    }
    return suggestions;
}

} // namespace

namespace PhraseChunker {

Cut markUp(const QString &plainEnglish)
{
    // A single word is all end group whatever the parser says.
    if (!plainEnglish.trimmed().contains(QLatin1Char(' ')))
        return {TableImport::markUp(plainEnglish), true, {}};
    Pieces pieces;
    pieces.sentence = plainEnglish.toUtf8();
    const std::optional<ParsedSentence> parsed = LinkParser::parse(pieces.sentence);
    if (!parsed)
        return {TableImport::markUp(plainEnglish), false, {}};
    // Beyond `Records::choiceCount + 2` phrases, PhraseCuts merges the shortest groups.
    pieces.phrases = PhraseCuts::phrases(*parsed, pieces.sentence, Records::choiceCount + 2);
    if (pieces.phrases.size() < 2)
        return {TableImport::markUp(plainEnglish), true, {}};
    pieces.tail = closingTail(pieces.sentence, pieces.phrases.back());

    // The end button always shows the last phrase with the closing punctuation, never a lone
    // full stop; so the last phrase cannot change places, and only the phrases before it move.
    std::vector<std::pair<std::size_t, std::size_t>> runs = movableRuns(pieces.phrases);
    // The end is decremented only when the run reaches the last phrase. (3, 5) in five phrases
    // becomes (3, 4), one phrase, and is dropped, while (2, 5) becomes (2, 4) and stays.
    if (!runs.empty() && runs.back().second == pieces.phrases.size()
        && --runs.back().second - runs.back().first < 2)
        runs.pop_back();

    const std::size_t last = pieces.phrases.size() - 1;
    QByteArray marked = pieces.text(0) + '/';
    // Each phrase stops just before the space that precedes the next, so the added space restores
    // it: "She/ goes/ home.|".
    for (std::size_t p = 1; p < last; ++p)
        marked += ' ' + pieces.text(p) + '/';
    marked += ' ' + pieces.text(last);
    return {QString::fromUtf8(marked + '|'), true, reorderings(pieces, runs)};
}

Cuts::Cuts(QStringList sentences)
    : m_sentences(std::move(sentences))
    , m_cuts(std::size_t(m_sentences.size()))
    , m_ready(std::size_t(m_sentences.size()), 0)
{
    // `hardware_concurrency` may return 0, and more threads than sentences would find no work,
    // hence the clamp between 1 and the sentence count.
    const qsizetype threads = std::clamp<qsizetype>(
        std::thread::hardware_concurrency(), 1, std::max<qsizetype>(m_sentences.size(), 1));
    for (qsizetype t = 0; t < threads; ++t)
        m_workers.emplace_back([this] { work(); });
}

Cuts::~Cuts()
{
    // Workers check the flag before each new row. Clearing the jthreads joins them while the other
    // members still exist.
    m_stopping = true;
    m_workers.clear();
}

void Cuts::work()
{
    // Each row goes to exactly one worker, in rising order. `markUp` runs unlocked, and only
    // storing the result takes the mutex.
    for (qsizetype row = m_next++; row < m_sentences.size() && !m_stopping; row = m_next++) {
        Cut cut = markUp(m_sentences[row]);
        const std::lock_guard lock(m_mutex);
        m_cuts[std::size_t(row)] = std::move(cut);
        m_ready[std::size_t(row)] = 1;
        m_cut.notify_all();
    }
}

Cut Cuts::take(qsizetype index, const std::function<void()> &waiting)
{
    std::unique_lock lock(m_mutex);
    while (!m_cut.wait_for(
        lock, std::chrono::milliseconds(100), [&] { return m_ready[std::size_t(index)] != 0; })) {
        if (waiting) {
            // The lock is released while `waiting` runs, so workers can store results meanwhile. A
            // throw from `waiting` leaves the mutex unlocked.
            lock.unlock();
            waiting();
            lock.lock();
        }
    }
    // The slot is left empty and `m_ready` stays set, so a second take of the same index returns
    // an empty Cut at once.
    return std::exchange(m_cuts[std::size_t(index)], Cut());
}

QList<Cut> markUpAll(const QStringList &plainEnglish, const Progress &progress)
{
    Cuts cuts(plainEnglish);
    QList<Cut> all;
    all.reserve(plainEnglish.size());
    for (qsizetype row = 0; row < plainEnglish.size(); ++row)
        all.append(cuts.take(row, [&] {
            if (progress)
                progress(row, plainEnglish.size());
        }));
    // Rows are taken in order, so progress reports `row` as the count done, and this last call
    // reports all of them done.
    if (progress)
        progress(plainEnglish.size(), plainEnglish.size());
    return all;
}

} // namespace PhraseChunker
