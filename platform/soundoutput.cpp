// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "soundoutput.h"

#include "wavlength.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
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

// What the sound server may still hold of a sound when its length has passed.
constexpr int kTailMs = 50;

// Plays the sound and waits until its length has passed. Qt's PulseAudio output reports the end
// of a sound up to two seconds after it was heard, so that report is only the fallback for files
// whose length cannot be read. The effect lives until it reports the end itself, so that a
// sound server behind in its playing still plays the sound out.
void playAndWait(const QString &path)
{
    const qint64 lengthMs = wavLengthMs(path);
    // Owned by the application, so that none outlives it when the program ends during a sound.
    auto *effect = new QSoundEffect(QCoreApplication::instance());
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    QTimer::singleShot(kLongestSoundMs, effect, &QObject::deleteLater);

    QEventLoop loop;
    QElapsedTimer playing;
    QTimer lengthPassed;
    lengthPassed.setSingleShot(true);
    QObject::connect(&lengthPassed, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect->status() == QSoundEffect::Ready) {
            effect->play();
            playing.start();
            if (lengthMs >= 0)
                lengthPassed.start(int(qMin<qint64>(lengthMs + kTailMs, kLongestSoundMs)));
        } else if (effect->status() == QSoundEffect::Error) {
            loop.quit();
        }
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect->isPlaying() && (lengthMs < 0 || !playing.isValid()))
            loop.quit();
    });
    QObject::connect(effect, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(kLongestSoundMs, &loop, &QEventLoop::quit);
    effect->setSource(QUrl::fromLocalFile(path));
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
