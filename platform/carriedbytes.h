// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QtGlobal>
#include <utility>
#include <vector>

class QTextCursor;
class QTextDocument;

// A text document's characters can carry their own CP932 bytes in their format: a byte that does
// not decode, or the second code of a character that has two (≒ as 87 90). The format goes with
// the character wherever the user's edits, an undo or a move take it, and so do the bytes.

/** Inserts @p bytes at @p cursor as one edit; CR LF, CR and LF each become a line break. */
void insertCp932(QTextCursor &cursor, const Cp932String &bytes);

/** The characters of @p document from @p from to before @p to that carry their bytes, in order. */
std::vector<std::pair<qsizetype, Cp932String>> carriedBytes(
    const QTextDocument &document, qsizetype from, qsizetype to);

/** The bytes of @p cursor's selection, with CR LF at line breaks; throws Cp932EncodeError for a
 * character that has neither carried bytes nor a CP932 form. */
Cp932String selectedCp932(const QTextCursor &cursor);
