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

// A name with a folder in it is none of the program's files.
bool isBareName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/'));
}

} // namespace

QString findDataFile(const QString &bareName)
{
    if (!isBareName(bareName))
        return {};
    // The working folder is where students' files are opened: a file there must not stand in for
    // the program's own.
    const ProgramPlace place = programPlace();
    QString found = findIn(QDir(place.installedDataFolder), bareName);
    if (found.isEmpty() && place.dataInWorkingFolder)
        found = findIn(QDir::current(), bareName);
    return found;
}

QString findHelpFile(const QString &bareName)
{
    QString found = findDataFile(bareName);
    const QString sources = programPlace().sourceDataFolder;
    if (found.isEmpty() && !sources.isEmpty() && isBareName(bareName))
        found = findIn(QDir(sources), bareName);
    return found;
}
