// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "checkreport.h"

#include <QString>

class Alternatives;
class StringList;

/** @brief Checks problem files the way the quiz and the editor will read them. */
namespace FileCheck {

/** @brief Checks the lines of a problem file; only the records that the quiz can ask are tried. */
FileReport check(const StringList &lines);

/** @brief Also checks the sentences @p alternatives accepts for the records, and the entries that
 * name no record. */
FileReport check(const StringList &lines, const Alternatives &alternatives);

/** @brief Reads the file at @p path as the quiz does and checks it with its companion file;
 * throws FileOpenError. A companion file that cannot be read is a warning. */
FileReport checkFile(const QString &path);

} // namespace FileCheck
