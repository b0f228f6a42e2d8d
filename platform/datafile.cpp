// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "datafile.h"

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
    QString found = findIn(QDir::current(), bareName);
    if (found.isEmpty())
        found = findIn(QDir(QStringLiteral(KUMIRO_DATA_DIR)), bareName);
    return found;
}
