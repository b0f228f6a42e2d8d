// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "sound.h"

#include "datafile.h"
#include "soundoutput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibrary>

namespace {

std::function<void(const QString &)> &player()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

// The sound module, loaded once at the first sound: the installed program takes the installed
// module and never looks into a build tree, which others may be able to write; a program run
// from its build tree takes the module built beside it. Without it the program stays silent,
// as on a machine without sound output.
PlayAndWait soundOutput()
{
    static const PlayAndWait output = [] {
        const bool installed
            = QCoreApplication::applicationDirPath() == QStringLiteral(KUMIRO_INSTALLED_BINDIR);
        const QString path = QString::fromLocal8Bit(
            installed ? KUMIRO_SOUND_MODULE_INSTALLED : KUMIRO_SOUND_MODULE_BUILT);
        QLibrary module(path);
        // The module stays loaded: QLibrary unloads only when asked.
        auto entry = reinterpret_cast<PlayAndWait>(module.resolve(kPlayAndWaitSymbol));
        if (!entry)
            qWarning("kumiro: the sound module %s cannot be loaded", qPrintable(path));
        return entry;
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
