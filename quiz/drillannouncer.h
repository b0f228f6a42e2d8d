// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/scoredanswer.h"

class QLabel;
class QWidget;

/**
 * Tells a screen reader what the drill does that a sighted learner sees at a glance: each
 * question as it is shown (its Japanese sentence and head) and each verdict (正解 or 不正解, the
 * model answer and the first wrong group). It holds the text on a notification of its own, an
 * accessible label nothing paints, so the design's controls stay as they are.
 */
class DrillAnnouncer : public AnswerObserver
{
public:
    /** The notification becomes a child of @p area, the main window's client area. */
    explicit DrillAnnouncer(QWidget *area);

    void questionAsked(const Cp932String &sentence, const Cp932String &head) noexcept override;
    void answerScored(const ScoredAnswer &answer) noexcept override;

    /** What was announced last. */
    QString lastAnnouncement() const;

private:
    QLabel *m_notice; // owned by the client area
};
