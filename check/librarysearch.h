// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

// Where a program looks for a library it loads by name. Windows looks in the working folder too,
// and a problem file opened with a double-click may start the program in the file's own folder,
// where anyone who sent the file could have put a DLL beside it.
namespace LibrarySearch {

/**
 * Limits the search to the program's own folder and the system's folders. Called first thing in
 * the main of every program, before anything is loaded; the modules and Qt's plug-ins, which lie
 * in the program's folder, load as before. Nothing to do on Linux, whose loader never looks in
 * the working folder. One file for each kind of system implements it (librarysearch_*.cpp).
 */
void limitToProgramAndSystem();

} // namespace LibrarySearch
