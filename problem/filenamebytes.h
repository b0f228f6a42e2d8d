// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/**
 * @brief File names as the system gives them: bytes, usually UTF-8, but a zip made on Windows
 * leaves CP932 names. Qt turns bytes that are not UTF-8 into U+FFFD, so such a file could not
 * be opened again by the name it was given.
 *
 * decodeFileName keeps each byte that is not part of a UTF-8 character as the lone surrogate
 * U+DC80–U+DCFF, and encodeFileName gives that byte back, so that the name round-trips.
 */
namespace FileNameBytes {

/** @brief The name @p bytes as text, every byte that is not UTF-8 kept as a lone surrogate. */
QString decode(QByteArrayView bytes);

/** @brief The bytes of the name @p name, kept bytes as they were, the rest as UTF-8. */
QByteArray encode(const QString &name);

/** @brief Whether @p name holds a kept byte, which Qt's own file functions would not give back. */
bool holdsKeptBytes(const QString &name);

} // namespace FileNameBytes
