// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/seam.h"

#include <QString>
#include <functional>

/**
 * English sentences spoken by the system's text-to-speech engine (Qt TextToSpeech, flite where
 * it is installed), and Japanese ones where the engine has a Japanese voice (flite has none).
 * Speaking never waits: the window goes on at once, and a new sentence or stop() cuts off the one
 * before; sayAfter() waits for it instead. The engine is made at the first use, not at start-up.
 */
namespace Speech {

enum class Rate { Normal, Slow };
enum class State { Ready, Speaking, Unavailable };

/** Why nothing can be spoken here (no engine, or the engine failed), or empty when it can. */
QString unavailableReason();
void say(const QString &sentence, Rate rate);
/** Says @p sentence once the sentence under way has ended (at once if none), cutting nothing. */
void sayAfter(const QString &sentence, Rate rate);
/** Whether the engine has a voice whose language is Japanese. */
bool hasJapaneseVoice();
/** Says @p sentence in a Japanese voice if the engine has one; returns whether it does. */
bool sayJapanese(const QString &sentence);
void stop();
State state();

/**
 * Tests hear what would be said here (an empty sentence for stop()), until the restorer goes;
 * @p japaneseVoice is whether the stand-in speaks Japanese too.
 */
SeamRestorer setSpeaker(
    std::function<void(const QString &sentence, Rate rate)> speaker, bool japaneseVoice = false);

} // namespace Speech
