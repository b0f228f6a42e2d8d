// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "programplace.h"

#include "programplacesystem.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

std::function<ProgramPlace()> &placeSlot()
{
    // While this is empty, programPlace() computes and caches the real place.
    static std::function<ProgramPlace()> instance;
    return instance;
}

} // namespace

ProgramPlace placeOf(const QString &programFolder, const QString &buildTree)
{
    using ProgramPlaceSystem::ownedByRunningUser;
    ProgramPlace place = ProgramPlaceSystem::installed(programFolder);
    const QFileInfo tree(buildTree);
    const QString treePath = tree.canonicalFilePath();
    const QString program = QFileInfo(programFolder).canonicalFilePath();
    // Canonical paths are empty for missing folders, which makes inTree false. Comparing against
    // treePath plus "/" keeps "/x/build2" from counting as inside "/x/build".
    const bool inTree = !treePath.isEmpty() && !program.isEmpty()
        && (program == treePath || program.startsWith(treePath + QLatin1Char('/')));
    const QFileInfo modules(treePath + QStringLiteral("/" KUMIRO_MODULES_IN_TREE));
    // The tree must belong to the user. A modules folder that exists must also be the user's, but
    // a missing one is allowed.
    if (inTree && ownedByRunningUser(tree) && (!modules.exists() || ownedByRunningUser(modules))) {
        place.moduleFolder = modules.filePath();
        place.dataInWorkingFolder = true;
        // The source data folder is set only when it too belongs to the user. Otherwise it stays
        // as installed() gave it.
        if (const QFileInfo sources(QStringLiteral(KUMIRO_SOURCE_DATA));
            ownedByRunningUser(sources))
            place.sourceDataFolder = sources.absoluteFilePath();
    }
    return place;
}

ProgramPlace programPlace()
{
    // A test's place is asked on every call and is never cached.
    if (placeSlot())
        return placeSlot()();
    // Computed once, on the first call made without a test place. Every later real call returns
    // the same value.
    static const ProgramPlace place
        = placeOf(QCoreApplication::applicationDirPath(), QStringLiteral(KUMIRO_BUILD_TREE));
    return place;
}

QStringList programFolders()
{
    const ProgramPlace place = programPlace();
    QStringList folders {
        QCoreApplication::applicationDirPath(), place.moduleFolder, place.installedDataFolder};
    // Only a build-tree run adds the tree and the sources' data folder.
    if (place.dataInWorkingFolder)
        folders << QStringLiteral(KUMIRO_BUILD_TREE) << QStringLiteral(KUMIRO_SOURCE_DATA);
    return folders;
}

SeamRestorer setProgramPlace(std::function<ProgramPlace()> place)
{
    return SeamRestorer::replace(placeSlot(), std::move(place));
}
