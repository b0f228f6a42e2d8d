// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "datafile.h"

#include "programplace.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString findIn(const QDir &dir, const QString &bareName)
{
    const QFileInfo exact(dir.filePath(bareName));
    if (exact.isFile())
        return exact.absoluteFilePath();
    // Names were written on a system that ignores letter case ("Tada.wav", "tada.wav").
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &entry : entries) {
        if (entry.compare(bareName, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    }
    return {};
}

} // namespace

QString findDataFile(const QString &bareName)
{
    if (bareName.isEmpty() || bareName.contains(QLatin1Char('/')))
        return {};
    // The working folder is where students' files are opened: a file there must not stand in for
    // the program's own.
    const ProgramPlace place = programPlace();
    QString found = findIn(QDir(place.installedDataFolder), bareName);
    if (found.isEmpty() && place.dataInWorkingFolder)
        found = findIn(QDir::current(), bareName);
    return found;
}
