// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QString>
#include <stdexcept>

/** @brief Unicode text that has no CP932 form; names the first character that does not fit. */
class Cp932EncodeError : public std::runtime_error
{
public:
    explicit Cp932EncodeError(char32_t offending);
    char32_t offendingCharacter() const { return m_offending; }

private:
    char32_t m_offending;
};

/** @brief Shows CP932 bytes as Unicode; a byte that does not decode shows as U+FFFD. */
QString decodeCp932(const Cp932String &text);

/**
 * @brief How many bytes of CP932 text a character stands for, as decodeCp932 produced it or
 * encodeCp932 writes it: one for ASCII, half-width katakana, an undecodable byte (U+FFFD) and
 * the yen sign and overline that encode as 5C and 7E; two for the rest.
 */
int cp932ByteLength(QChar decoded);

/** @brief CP932 bytes of @p text; throws Cp932EncodeError when a character has no CP932 form. */
Cp932String encodeCp932(const QString &text);

/** @brief Whether every character of @p text has a CP932 form. */
bool fitsCp932(const QString &text);

/** @brief A UTF-8 literal from our own source converted to CP932; a literal that cannot be is a
 * bug. */
Cp932String cp932(const char *utf8Literal);
