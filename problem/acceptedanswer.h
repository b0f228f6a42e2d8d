// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

/** @brief A sentence students gave, accepted by the teacher as right after the drill. */
namespace AcceptedAnswer {

/**
 * @brief Adds @p answer to the sentences accepted for every record of the problem file at
 * @p problemPath whose Japanese sentence (its hint aside) is @p japanese, and writes the file's
 * companion file; the problem file itself is only read. Returns how many records accept it now;
 * throws a Failure naming the file when none has that sentence, and the failures of reading and
 * writing.
 */
int addToProblemFile(const QString &problemPath, const QString &japanese, const QString &answer);

} // namespace AcceptedAnswer
