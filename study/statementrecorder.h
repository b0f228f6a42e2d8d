// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/scoredanswer.h"
#include "study/historyrecorder.h"
#include "study/xapistatement.h"

#include <QUuid>
#include <functional>

/**
 * @brief Queues a statement for the school's record store for each answer the history records
 * and for each drill's end, once a learner account is set; without one it does nothing. It
 * watches the drill after the HistoryRecorder and only writes into the history's queue: the
 * sending is someone else's, in the background.
 */
class StatementRecorder : public AnswerObserver
{
public:
    StatementRecorder(HistoryRecorder &history, std::function<QDateTime()> clock);

    void setLearner(const LearnerAccount &learner) { m_learner = learner; }
    const LearnerAccount &learner() const { return m_learner; }
    /** @brief Called after each statement queued, to wake the sender. */
    std::function<void()> onQueued;

    void answerScored(const ScoredAnswer &answer) noexcept override;
    /** @brief Queues the drill's end with the answers it recorded since its first question. */
    void drillEnded() noexcept override;

private:
    void queue(const QJsonObject &statement);

    HistoryRecorder &m_history;
    std::function<QDateTime()> m_clock;
    LearnerAccount m_learner;
    QUuid m_registration; // the drill under way
    std::optional<HistoryAnswer> m_last; // of the drill under way, for its end
    int m_answered = 0;
    int m_right = 0;
};
