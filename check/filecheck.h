// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "checkreport.h"

#include <QString>

class StringList;

/** @brief Checks problem files the way the quiz and the editor will read them. */
namespace FileCheck {

/** @brief Checks the lines of a problem file; only the records that the quiz can ask are tried. */
FileReport check(const StringList &lines);

/** @brief Reads the file at @p path as the quiz does and checks it; throws FileOpenError. */
FileReport checkFile(const QString &path);

} // namespace FileCheck
