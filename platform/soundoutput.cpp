// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "soundoutput.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <type_traits>

namespace {

// No sound of ours is this long; the bound keeps a sound system that never reports the end
// from holding the window.
constexpr int kLongestSoundMs = 15000;

void playAndWait(const QString &path)
{
    QSoundEffect effect;
    QEventLoop loop;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Ready)
            effect.play();
        else if (effect.status() == QSoundEffect::Error)
            loop.quit();
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying())
            loop.quit();
    });
    QTimer::singleShot(kLongestSoundMs, &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(path));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

extern "C" Q_DECL_EXPORT void kumiroPlayAndWait(const QString &path)
{
    // Without an output device QSoundEffect never reports the end: nothing to wait for.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    playAndWait(path);
}

// The module's entry has the type the program calls it through.
static_assert(std::is_same_v<decltype(&kumiroPlayAndWait), PlayAndWait>);
