// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

/**
 * @brief Text as the program stores it: bytes in the Windows Japanese code page (CP932).
 *
 * A type of its own so that CP932 bytes and UTF-8 never mix unnoticed: the only ways in
 * are raw bytes (from a file) and the codec, which converts from Unicode.
 * Equality is byte for byte.
 */
class Cp932String
{
public:
    Cp932String() = default;
    static Cp932String fromBytes(std::string_view bytes) { return Cp932String(std::string(bytes)); }
    /** @brief Plain ASCII text, which is the same in CP932; anything else is a programming error.
     */
    static Cp932String fromAscii(std::string_view ascii);
    /** @brief A number as plain decimal text. */
    static Cp932String number(int value) { return fromBytes(std::to_string(value)); }

    const std::string &bytes() const & { return m_bytes; }
    /** @brief From a temporary (a line a StringList hands out) the bytes are moved out, so that
     * a reference bound to them lives as long as the reference. */
    std::string bytes() && { return std::move(m_bytes); }
    std::size_t size() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }
    unsigned char byteAt(std::size_t index) const
    {
        return static_cast<unsigned char>(m_bytes[index]);
    }

    /** @brief Bytes from @p pos (0-based), at most @p count of them. */
    Cp932String mid(std::size_t pos, std::size_t count = std::string::npos) const;

    Cp932String &operator+=(const Cp932String &other);
    friend Cp932String operator+(Cp932String left, const Cp932String &right)
    {
        return left += right;
    }
    friend bool operator==(const Cp932String &, const Cp932String &) = default;

private:
    explicit Cp932String(std::string bytes)
        : m_bytes(std::move(bytes))
    {
    }
    std::string m_bytes;
};
