// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "sound.h"

#include "datafile.h"

#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// No sound of ours is this long; the bound keeps a sound system that never reports the end
// from holding the window.
constexpr int kLongestSoundMs = 15000;

std::function<void(const QString &)> &player()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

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

void playSound(const QString &bareName)
{
    if (player()) {
        player()(bareName);
        return;
    }
    const QString path = findDataFile(bareName);
    if (path.isEmpty()) {
        QApplication::beep();
        return;
    }
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    playAndWait(path);
}

SeamRestorer setSoundPlayer(std::function<void(const QString &)> newPlayer)
{
    return SeamRestorer::replace(player(), std::move(newPlayer));
}
