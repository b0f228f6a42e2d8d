// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "drillannouncer.h"

#include "platform/spokennames.h"
#include "problem/cp932codec.h"

#include <QLabel>

// The notice label is parented on the given area, which then owns it and deletes it with itself.
DrillAnnouncer::DrillAnnouncer(QWidget *area)
    : m_notice(new QLabel(area))
{
    m_notice->setObjectName(QStringLiteral("Announcement"));
    // No size: it is read, never seen, and covers nothing of the design.
    m_notice->setGeometry(0, 0, 0, 0);
    SpokenNames::makeAnnouncer(m_notice);
}

void DrillAnnouncer::questionAsked(const Cp932String &sentence, const Cp932String &head) noexcept
{
    // Both the sentence and the head are decoded from CP932 and trimmed, so the spaces padding
    // them in the problem data are not read out; an ideographic space separates the two parts.
    SpokenNames::announce(m_notice,
        QStringLiteral("問題: %1　書き出し: %2")
            .arg(decodeCp932(sentence).trimmed(), decodeCp932(head).trimmed()));
}

void DrillAnnouncer::answerScored(const ScoredAnswer &answer) noexcept
{
    const QString model = decodeCp932(answer.englishLine).trimmed();
    if (answer.right) {
        SpokenNames::announce(m_notice, QStringLiteral("正解。%1").arg(model));
        return;
    }
    // An empty first wrong group is read as 空の語句, so the announcement still names something after
    // 最初のまちがい.
    const QString wrong = decodeCp932(answer.firstWrongGroup).trimmed();
    SpokenNames::announce(m_notice,
        QStringLiteral("不正解。正しい答え: %1　最初のまちがい: %2")
            .arg(model, wrong.isEmpty() ? QStringLiteral("空の語句") : wrong));
}

QString DrillAnnouncer::lastAnnouncement() const
{
    // Returns whatever the notice label holds now.
    return m_notice->text();
}
