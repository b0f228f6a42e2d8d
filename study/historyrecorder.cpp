// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "historyrecorder.h"

#include "problem/cp932codec.h"

HistoryRecorder::HistoryRecorder(QString path, std::function<QDateTime()> clock)
    : m_path(std::move(path))
    , m_clock(std::move(clock))
{
}

HistoryRecorder::~HistoryRecorder() = default;

// The shown time is kept in UTC, like the answer time it is later subtracted from. The hint flag
// is cleared so that a hint counts only for the question it was used on.
void HistoryRecorder::questionShown()
{
    m_shownAt = m_clock().toUTC();
    m_hintUsed = false;
}

int HistoryRecorder::currentDayStartHour() const
{
    return dayStartHour ? dayStartHour() : LearningDay::kDefaultStartHour;
}

// Opens the store lazily. On later calls it only passes on the current day-start hour, so a change
// of setting takes effect at the next answer.
HistoryStore &HistoryRecorder::store()
{
    if (m_store) {
        // The learner may have chosen another hour since the last use.
        m_store->setDayStartHour(currentDayStartHour());
    } else {
        // Replaying a long history again at every answer would only fail again, slowly.
        if (!m_notBroughtOver.isEmpty())
            throw HistoryError(m_notBroughtOver);
        // The store is kept only after open succeeds, so a failed open is tried again at the next
        // answer, except when the history could not be brought over.
        auto store = std::make_unique<HistoryStore>(m_path, currentDayStartHour());
        try {
            store->open();
        } catch (const HistoryNotBroughtOver &error) {
            m_notBroughtOver = QString::fromUtf8(error.what());
            throw;
        }
        m_store = std::move(store);
        if (!m_store->brokenFileMovedTo().isEmpty()) {
            fault(QStringLiteral(
                "学習記録のファイルが壊れていたので %1 に移し、新しい記録を始めました。")
                      .arg(m_store->brokenFileMovedTo()));
        }
    }
    return *m_store;
}

// The last recorded answer is cleared first, so an answer that fails leaves none. Every exception
// is turned into a fault, so the drill never sees one.
void HistoryRecorder::answerScored(const ScoredAnswer &scored) noexcept
{
    m_lastRecorded.reset();
    try {
        const QDateTime now = m_clock().toUTC();
        // Question 1, or the first answer seen, starts a new drill. Every answer up to the next
        // start shares this time, which wrongInLastDrill groups answers by.
        if (scored.questionNumber <= 1 || !m_drillStarted.isValid())
            m_drillStarted = now;
        HistoryAnswer answer;
        answer.answeredAt = now;
        answer.drillStarted = m_drillStarted;
        answer.filePath = scored.filePath;
        answer.title = decodeCp932(scored.title);
        answer.item = itemIdentity(scored.japaneseLine, scored.englishLine);
        answer.japanese = decodeCp932(scored.japaneseLine);
        answer.english = decodeCp932(scored.englishLine);
        answer.right = scored.right;
        answer.answer = decodeCp932(scored.answer);
        // Without a preceding questionShown, the answer time is recorded as 0.
        answer.seconds = m_shownAt.isValid() ? m_shownAt.msecsTo(now) / 1000.0 : 0;
        answer.hintUsed = m_hintUsed;
        answer.typingMode = typingMode && typingMode();
        store().record(answer);
        m_lastRecorded = std::move(answer);
    } catch (const std::exception &error) {
        fault(QString::fromUtf8(error.what()));
    }
}

// Tells only the first fault of the run; later ones are dropped silently, and nothing is told when
// onFault is empty.
void HistoryRecorder::fault(const QString &text)
{
    if (m_faultTold || !onFault)
        return;
    m_faultTold = true;
    try {
        onFault(text
            + QStringLiteral("\nドリルはこのまま続けられます。この回答は学習記録に残りません。"));
    } catch (...) {
        // Telling of the fault must not stop the drill either.
    }
}
