// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "speech.h"

// The system's speech engine behind Speech, which keeps the tests' stand-in in front of it. One
// file for each kind of build implements it (speechengine_*.cpp).
namespace SpeechEngine {

QString unavailableReason();
/** Cuts off what is under way and says @p sentence at @p rate (0 normal, below 0 slower). */
void say(const QString &sentence, double rate, bool japanese);
/** Whether a sentence is under way or about to start. */
bool busy();
/** Queues @p sentence for when the one under way has ended. */
void sayAfter(const QString &sentence, Speech::Rate rate);
bool hasJapaneseVoice();
void stop();
Speech::State state();

} // namespace SpeechEngine
