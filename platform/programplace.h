// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/seam.h"

#include <QString>
#include <QStringList>
#include <functional>

/**
 * Where the running program takes its modules and its data files (sounds, help) from.
 *
 * The installed program, and one copied anywhere else, takes the installed folders only: a
 * build tree that is missing can be created by anyone, and the working folder is where students'
 * files are opened. A program run from its own build tree (the tree exists and belongs to the
 * user who runs it) takes the modules built there, and looks for data in the working folder after
 * the installed folder: scripts/run and the tests start it in the sources' data/.
 */
struct ProgramPlace
{
    QString moduleFolder;
    QString installedDataFolder;
    bool dataInWorkingFolder = false;
    /** For a program run from its build tree, the sources' data/ (the help), wherever it starts. */
    QString sourceDataFolder;
};

/** The place of this program, from where its file is. */
ProgramPlace programPlace();

/**
 * The folders that are the program's own, where no file of the user's belongs: the program's,
 * its modules' and its data's; run from its build tree, also the tree and the sources' data
 * folder, where scripts/run starts it. Never the working folder as such.
 */
QStringList programFolders();

/** The rule behind programPlace(): a program whose file is in @p programFolder, built in @p
 * buildTree. */
ProgramPlace placeOf(const QString &programFolder, const QString &buildTree);

/** Tests put the program in the place that @p place gives, until the restorer goes. */
SeamRestorer setProgramPlace(std::function<ProgramPlace()> place);
