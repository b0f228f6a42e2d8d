// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "voiceguide.h"

#include "platform/speech.h"
#include "problem/cp932codec.h"

void VoiceGuide::questionAsked(const Cp932String &sentence, const Cp932String &) noexcept
{
    // An English voice would read Japanese as noise: without a Japanese one, nothing is said.
    if (on)
        Speech::sayJapanese(decodeCp932(sentence));
}

void VoiceGuide::groupAdded(const Cp932String &group) noexcept
{
    if (on && !group.empty())
        Speech::say(decodeCp932(group), Speech::Rate::Normal);
}

void VoiceGuide::answerScored(const ScoredAnswer &answer) noexcept
{
    if (!on)
        return;
    const QString japanese = answer.right ? QStringLiteral("正解") : QStringLiteral("不正解");
    if (!Speech::sayJapanese(japanese))
        Speech::say(answer.right ? QStringLiteral("Correct.") : QStringLiteral("Wrong."),
            Speech::Rate::Normal);
}
