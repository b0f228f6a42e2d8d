// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Where Qt TextToSpeech is not built (Windows here): nothing is spoken, and the menus say why.
#include "speechengine.h"

namespace SpeechEngine {

QString unavailableReason()
{
    return QStringLiteral("この版には読み上げのエンジンが入っていません");
}

void say(const QString &, double, bool)
{
}

bool busy()
{
    return false;
}

void sayAfter(const QString &, Speech::Rate)
{
}

bool hasJapaneseVoice()
{
    return false;
}

void stop()
{
}

Speech::State state()
{
    return Speech::State::Unavailable;
}

} // namespace SpeechEngine
