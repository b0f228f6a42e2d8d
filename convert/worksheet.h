// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

/** @brief Printable A4 worksheets of a problem set, as PDF. Needs a QGuiApplication. */
namespace Worksheet {

/** @brief The line under the title that tells the students what to do. */
QString defaultInstruction();

/**
 * @brief Writes the worksheet of the problem file at @p problemPath to @p pdfPath: the file's
 * title line as the title, @p instruction under it (nothing when empty), lines for the name and
 * the date, one numbered item per record the quiz can ask (the word groups shuffled by
 * @p seed), and with @p key the answers from a new page, each followed by the sentences its
 * companion file accepts. Returns the number of items. Throws FileOpenError, FileCreateError or
 * WriteError, or a Failure for a companion file past its size limit.
 */
int writeFile(const QString &problemPath, const QString &pdfPath, quint32 seed, bool key,
    const QString &instruction = defaultInstruction());

} // namespace Worksheet
