// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <cstddef>
#include <string>

/** @brief Byte-level helpers for Shift-JIS (CP932) text; positions are 0-based. */
namespace Sjis {

/** @brief Returned when a search finds nothing. */
inline constexpr std::size_t npos = std::string::npos;

/** @brief Whether @p byte starts a double-byte character in CP932 (0x81-0x9F, 0xE0-0xFC). */
bool isLeadByte(unsigned char byte);

/**
 * @brief Position of the first single-byte character @p marker at or after @p from, or npos.
 *
 * @p from must be at the start of a character. A lead byte always takes the next byte as its
 * trail, so the trail bytes of ポ (83 7C) and ソ (83 5C) never match '|' or '\\'; a lead byte that
 * is the last byte stands alone.
 */
std::size_t findSingleByte(const Cp932String &text, char marker, std::size_t from = 0);

/** @brief 'a'..'z' as 'A'..'Z'; every other byte unchanged, whatever the locale. */
unsigned char upperAsciiByte(unsigned char byte);

} // namespace Sjis
