// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "programplacesystem.h"

#include <QFileInfo>

namespace ProgramPlaceSystem {

// Installed or unzipped anywhere, the program keeps its modules and data beside itself.
ProgramPlace installed(const QString &programFolder)
{
    return {programFolder, programFolder, false};
}

// Windows gives a folder no owner number Qt can compare; a build tree there lies in its user's
// own profile.
bool ownedByRunningUser(const QFileInfo &folder)
{
    return folder.isDir();
}

} // namespace ProgramPlaceSystem
