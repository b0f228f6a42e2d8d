// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/scoredanswer.h"
#include "study/historystore.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

/**
 * @brief Writes each answer the drill scores into the history, beside the drill: a failure
 * skips that answer and is told once per run through onFault, and the drill goes on.
 */
class HistoryRecorder : public AnswerObserver
{
public:
    HistoryRecorder(QString path, std::function<QDateTime()> clock);
    ~HistoryRecorder() override;

    /** @brief Called with the text of the first failure of the run, never again after it. */
    std::function<void(const QString &)> onFault;
    /** @brief The hour learning days start at; the default when empty. */
    std::function<int()> dayStartHour;
    /** @brief Whether answers are typed instead of clicked; clicked when empty. */
    std::function<bool()> typingMode;

    /** @brief A question was shown: its answer time starts and no hint is used yet. */
    void questionShown();
    void hintUsed() { m_hintUsed = true; }

    void answerScored(const ScoredAnswer &answer) noexcept override;

    /** @brief The store, opened at first use. Throws HistoryError. */
    HistoryStore &store();
    /** @brief The answer last scored as the history holds it; none when it was not recorded. */
    const std::optional<HistoryAnswer> &lastRecorded() const { return m_lastRecorded; }

private:
    void fault(const QString &text);
    int currentDayStartHour() const;

    QString m_path;
    std::function<QDateTime()> m_clock;
    std::unique_ptr<HistoryStore> m_store;
    QString m_notBroughtOver; // why the history cannot be used in this run, if so
    std::optional<HistoryAnswer> m_lastRecorded;
    QDateTime m_shownAt;
    QDateTime m_drillStarted;
    bool m_hintUsed = false;
    bool m_faultTold = false;
};
