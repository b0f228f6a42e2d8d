// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/scoredanswer.h"

/**
 * 音声ガイド: the program speaks the drill itself, for a learner without a screen reader who
 * cannot read the screen well. The Japanese sentence of each question is spoken only if the
 * speech engine has a Japanese voice; each group added is spoken in English; the verdict in
 * Japanese (正解, 不正解) with a Japanese voice, otherwise in English ("Correct.", "Wrong.").
 */
class VoiceGuide : public AnswerObserver
{
public:
    bool on = false;

    void questionAsked(const Cp932String &sentence, const Cp932String &head) noexcept override;
    void groupAdded(const Cp932String &group) noexcept override;
    void answerScored(const ScoredAnswer &answer) noexcept override;
};
