// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "programplacesystem.h"

#include <QFileInfo>
#include <unistd.h>

namespace ProgramPlaceSystem {

ProgramPlace installed(const QString &)
{
    // The folders are fixed at build time whatever the program's folder is, and data is never
    // taken from the working folder.
    return {QStringLiteral(KUMIRO_MODULES_INSTALLED), QStringLiteral(KUMIRO_DATA_DIR), false};
}

bool ownedByRunningUser(const QFileInfo &folder)
{
    // True only for an existing directory whose owner id equals the real user id of the process.
    return folder.isDir() && folder.ownerId() == ::getuid();
}

} // namespace ProgramPlaceSystem
