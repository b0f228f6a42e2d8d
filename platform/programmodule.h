// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QFunctionPointer>
#include <QString>

// Parts of the program that need a large Qt library (Qt Multimedia for the sounds, Qt Charts
// for the progress chart) live in modules of their own, loaded at their first use, so that no
// start pays for loading those libraries.

/**
 * The entry @p symbol of the program's module @p name ("kumiro-sound", in the file
 * kumiro-sound.so or kumiro-sound.dll as the system names modules), loading the
 * module if need be; it stays loaded. The module is looked for in programPlace()'s module folder
 * (programplace.h): the installed one, or the build tree's for a program run from its own build
 * tree. When the module or its entry cannot be found, nullptr, and a warning naming the @p role
 * module ("sound") goes to the log once per module.
 */
QFunctionPointer programModuleEntry(const QString &name, const char *role, const char *symbol);
