// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "savefolder.h"

#include "programplace.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace SaveFolder {

namespace {

const QString lastSaveKey = QStringLiteral("folders/lastSave");

// A path as the file system names it: links resolved where it exists, "." and ".." taken out.
QString comparable(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // A missing path has no canonical form, so its absolute path is cleaned instead. For example,
    // "/a/b/../c" becomes "/a/c".
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

bool usable(const QString &folder, const QStringList &program)
{
    // A folder is unusable when it is empty, missing, not a directory, or one of the program's
    // folders.
    return !folder.isEmpty() && QFileInfo(folder).isDir() && !isInside(folder, program);
}

} // namespace

bool isInside(const QString &path, const QStringList &folders)
{
    const QString candidate = comparable(path);
    for (const QString &folder : folders) {
        // Empty entries never match.
        if (folder.isEmpty())
            continue;
        QString own = comparable(folder);
        if (candidate.compare(own, Qt::CaseInsensitive) == 0)
            return true;
        // The added slash keeps "/opt/k" from claiming "/opt/k2", while "/opt/k/data" still starts
        // with "/opt/k/" and matches.
        if (!own.endsWith(QLatin1Char('/'))) // a root ("/", "C:/") ends in one already
            own += QLatin1Char('/');
        if (candidate.startsWith(own, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

Start startOf(const QString &suggested, const Places &places)
{
    const QFileInfo file(suggested);
    // When its folder is usable, the suggested absolute path is kept whole as the file name.
    if (!suggested.isEmpty() && file.isAbsolute() && usable(file.absolutePath(), places.program))
        return {file.absolutePath(), suggested};
    // Otherwise only the bare name is kept, to be placed in the last saved folder or a fallback.
    Start start {QString(), file.fileName()};
    if (usable(places.lastSaved, places.program)) {
        start.folder = places.lastSaved;
        return start;
    }
    for (const QString &folder : places.fallbacks) {
        if (usable(folder, places.program)) {
            start.folder = folder;
            return start;
        }
    }
    // When nothing is usable, the first fallback is taken anyway, or an empty folder when there
    // are no fallbacks.
    start.folder = places.fallbacks.value(0);
    return start;
}

Start startOf(const QString &suggested)
{
    return startOf(suggested,
        {Settings::value(lastSaveKey).toString(),
            {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()},
            programFolders()});
}

void rememberSaved(const QString &savedFile)
{
    const QString folder = QFileInfo(savedFile).absolutePath();
    // A save into a program folder leaves the remembered folder unchanged.
    if (!isInside(folder, programFolders()))
        Settings::setValue(lastSaveKey, folder);
}

} // namespace SaveFolder
