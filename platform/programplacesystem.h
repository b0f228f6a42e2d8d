// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "programplace.h"

class QFileInfo;

// What differs between systems in where the program's files are; one file for each kind of
// system implements it (programplace_*.cpp).
namespace ProgramPlaceSystem {

/** The installed folders of a program whose file is in @p programFolder. */
ProgramPlace installed(const QString &programFolder);

/** Whether @p folder is a folder that belongs to the user who runs the program. */
bool ownedByRunningUser(const QFileInfo &folder);

} // namespace ProgramPlaceSystem
