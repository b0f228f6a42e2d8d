// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "sound.h"

#include "datafile.h"
#include "soundoutput.h"

#include <QApplication>
#include <QLibrary>
#include <QStringList>

namespace {

std::function<void(const QString &)> &player()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

// The sound module, loaded once at the first sound: from the build tree, else where it is
// installed. Without it the program stays silent, as on a machine without sound output.
PlayAndWait soundOutput()
{
    static const PlayAndWait output = [] {
        for (const char *path : {KUMIRO_SOUND_MODULE_BUILT, KUMIRO_SOUND_MODULE_INSTALLED}) {
            QLibrary module(QString::fromLocal8Bit(path));
            if (auto entry = reinterpret_cast<PlayAndWait>(module.resolve(kPlayAndWaitSymbol)))
                return entry; // the module stays loaded: QLibrary unloads only when asked
        }
        qWarning("kumiro: the sound module %s cannot be loaded", KUMIRO_SOUND_MODULE_INSTALLED);
        return PlayAndWait(nullptr);
    }();
    return output;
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
    if (const PlayAndWait output = soundOutput())
        output(path);
}

SeamRestorer setSoundPlayer(std::function<void(const QString &)> newPlayer)
{
    return SeamRestorer::replace(player(), std::move(newPlayer));
}
