// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <cstdint>

/**
 * @brief CP932 as a table, both ways, generated from glibc's iconv by
 * scripts/generate-cp932-table: the program converts the same on every platform.
 */
namespace Cp932Table {

/** @brief In the tables, a byte or pair of bytes that stands for no character. */
inline constexpr char16_t none = 0xFFFF;

/** @brief The character of each single byte, or none (the lead bytes and a few unused). */
extern const char16_t singleBytes[256];

inline constexpr unsigned firstLead = 0x81;
inline constexpr unsigned leadCount = 0xFD - firstLead;
inline constexpr unsigned firstTrail = 0x40;
inline constexpr unsigned trailCount = 0xFD - firstTrail;
/** @brief The character of each lead and trail byte, from firstLead and firstTrail, or none. */
extern const char16_t doubleBytes[leadCount][trailCount];

/** @brief A character and its bytes: one byte below 0x100, else lead and trail. */
struct Encoded
{
    char16_t character;
    std::uint16_t bytes;
};
inline constexpr unsigned encodingCount = 9406;
/** @brief Every character CP932 can hold, in the order of their code points. */
extern const Encoded encodings[encodingCount];

} // namespace Cp932Table
