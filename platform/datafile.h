// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

/**
 * Finds a file that the program names without a directory (a sound, the help file): in the
 * working directory first, with any letter case, then in the installed data folder.
 * Empty when it is in neither.
 */
QString findDataFile(const QString &bareName);
