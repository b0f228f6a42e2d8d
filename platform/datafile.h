// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

/**
 * Finds a file that the program names without a directory (a sound, the help file), with any
 * letter case: in the installed data folder, then, only for a program run from its own build
 * tree, in the working folder (programplace.h). Empty when it is in none of them.
 */
QString findDataFile(const QString &bareName);

/**
 * Finds the help file @p bareName as findDataFile() does, and for a program run from its build
 * tree, started outside data/, in the sources' data/ last.
 */
QString findHelpFile(const QString &bareName);
