// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "sound.h"

#include "datafile.h"
#include "programmodule.h"
#include "soundoutput.h"

#include <QApplication>

namespace {

std::function<void(const QString &)> &player()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

// The sound module, loaded once at the first sound. Without it the program stays silent, as on
// a machine without sound output.
PlayAndWait soundOutput()
{
    static const auto output = reinterpret_cast<PlayAndWait>(
        programModuleEntry(QStringLiteral("kumiro-sound"), "sound", kPlayAndWaitSymbol));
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
