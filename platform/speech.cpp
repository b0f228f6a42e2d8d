// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "speech.h"

#include "speechengine.h"

#include <utility>

namespace {
// What stands in for the engine in the tests: who hears, and whether it speaks Japanese too.
struct StandIn
{
    // While this is set, every call goes to it instead of the engine, stop() included.
    std::function<void(const QString &, Speech::Rate)> speaker;
    bool japanese = false;
};

StandIn &standIn()
{
    static StandIn instance;
    return instance;
}

std::function<void(const QString &, Speech::Rate)> &speaker()
{
    return standIn().speaker;
}

// A slow sentence is handed to the engine at this rate, and a normal one at 0.0.
constexpr double kSlowRate = -0.4;

} // namespace

namespace Speech {

QString unavailableReason()
{
    return SpeechEngine::unavailableReason();
}

void say(const QString &sentence, Rate rate)
{
    if (speaker()) {
        speaker()(sentence, rate);
        return;
    }
    // With no usable engine the sentence is dropped without a word; unavailableReason() tells why.
    if (!unavailableReason().isEmpty())
        return;
    SpeechEngine::say(sentence, rate == Rate::Slow ? kSlowRate : 0.0, false);
}

void sayAfter(const QString &sentence, Rate rate)
{
    if (speaker() || !SpeechEngine::busy()) {
        say(sentence, rate);
        return;
    }
    SpeechEngine::sayAfter(sentence, rate);
}

bool hasJapaneseVoice()
{
    return speaker() ? standIn().japanese : SpeechEngine::hasJapaneseVoice();
}

bool sayJapanese(const QString &sentence)
{
    if (!hasJapaneseVoice())
        return false;
    if (speaker()) {
        speaker()(sentence, Rate::Normal);
        return true;
    }
    if (!unavailableReason().isEmpty())
        return false;
    SpeechEngine::say(sentence, 0.0, true);
    return true;
}

void stop()
{
    if (speaker()) {
        speaker()(QString(), Rate::Normal);
        return;
    }
    SpeechEngine::stop();
}

State state()
{
    return SpeechEngine::state();
}

SeamRestorer setSpeaker(std::function<void(const QString &, Rate)> newSpeaker, bool japaneseVoice)
{
    // The speaker and the Japanese flag are replaced together, so the restorer brings back both.
    return SeamRestorer::replace(standIn(), StandIn {std::move(newSpeaker), japaneseVoice});
}

} // namespace Speech
