// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/**
 * @brief Cuts plain English into the phrases a learner places, from Link Grammar's
 * constituent tree: the head is the subject (or the opening word of a question or a command),
 * the groups the verb group, objects, prepositional phrases, adverbials and clauses, and the
 * end group the last phrase with the closing punctuation.
 */
namespace PhraseChunker {

/** @brief One sentence cut for the split tool. */
struct Cut
{
    /** @brief The sentence marked up as "head/ group/ … end|"; without its markers it is the
     * sentence byte for byte (runs of spaces made one where the old rule cut it). */
    QString marked;
    /** @brief False when the parser found no linkage and TableImport::markUp's rule cut it. */
    bool parsed = false;
    /** @brief Other orders of the same groups that are also good English (adverbials of time
     * and place moved), as plain sentences; each is built from the same head, groups and end.
     * Nothing here is accepted until the teacher accepts it. */
    QStringList suggestions;
};

/**
 * @brief Cuts @p plainEnglish (no "/" or "|" in it). Loads the dictionary on the first call
 * (about 0.3 s); callable from any thread, the GUI thread included.
 */
Cut markUp(const QString &plainEnglish);

/**
 * @brief Sentences cut on every core in order while the caller takes them one by one, so that
 * what is made of the first need not wait for the last.
 */
class Cuts
{
public:
    /** @brief Starts cutting @p sentences at once. */
    explicit Cuts(QStringList sentences);
    /** @brief Stops the threads; a sentence being parsed is finished first (a second at most). */
    ~Cuts();
    Cuts(const Cuts &) = delete;
    Cuts &operator=(const Cuts &) = delete;

    /**
     * @brief The cut of sentence @p index once it is ready; each is taken once. While it waits,
     * @p waiting is called on this thread about ten times a second; it may throw to give up.
     */
    Cut take(qsizetype index, const std::function<void()> &waiting = {});

private:
    void work();

    const QStringList m_sentences;
    std::vector<Cut> m_cuts;
    std::vector<char> m_ready; // guarded by m_mutex, as m_cuts[i] is until m_ready[i]
    std::mutex m_mutex;
    std::condition_variable m_cut;
    std::atomic<qsizetype> m_next = 0;
    std::atomic<bool> m_stopping = false;
    std::vector<std::jthread> m_workers; // last: they stop before the rest goes
};

/** @brief Told from the calling thread how many of @p total sentences are cut. */
using Progress = std::function<void(qsizetype done, qsizetype total)>;

/**
 * @brief Cuts every sentence of @p plainEnglish on every core, in order. @p progress, when
 * given, is called on the calling thread while the others work, so that a window stays drawn.
 */
QList<Cut> markUpAll(const QStringList &plainEnglish, const Progress &progress = {});

} // namespace PhraseChunker
