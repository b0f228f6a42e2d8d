// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "statementrecorder.h"

#include <QJsonDocument>

StatementRecorder::StatementRecorder(HistoryRecorder &history, std::function<QDateTime()> clock)
    : m_history(history)
    , m_clock(std::move(clock))
{
}

void StatementRecorder::answerScored(const ScoredAnswer &scored) noexcept
{
    // A first question, or no drill under way, starts a new registration and zeroes the counts,
    // even when no learner is set.
    if (scored.questionNumber <= 1 || m_registration.isNull()) {
        m_registration = QUuid::createUuid();
        m_answered = m_right = 0;
    }
    // The HistoryRecorder watches first, so its last recorded answer is this one. Without that
    // answer, nothing is queued.
    const std::optional<HistoryAnswer> &answer = m_history.lastRecorded();
    if (!m_learner.isSet() || !answer)
        return;
    m_last = answer;
    ++m_answered;
    m_right += answer->right ? 1 : 0;
    queue(XapiStatement::answered(m_learner, *answer, scored, m_registration, QUuid::createUuid()));
}

void StatementRecorder::drillEnded() noexcept
{
    // A drill ends with a completion only when it counted answers. The registration is cleared so
    // that the next answer starts a new one.
    if (m_learner.isSet() && m_last && m_answered > 0) {
        queue(XapiStatement::completed(m_learner, *m_last, m_registration, m_answered, m_right,
            m_clock().toUTC(), QUuid::createUuid()));
    }
    m_last.reset();
    m_registration = QUuid();
}

void StatementRecorder::queue(const QJsonObject &statement)
{
    try {
        // The statement's own id keys it in the queue; onQueued is called only once the statement
        // is stored.
        m_history.store().queueStatement(statement.value(QStringLiteral("id")).toString(),
            QJsonDocument(statement).toJson(QJsonDocument::Compact));
        if (onQueued)
            onQueued();
    } catch (const std::exception &) {
        // The queue is the history's file: the HistoryRecorder has told of its failure already,
        // and the drill goes on without this statement.
    }
}
