// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "cp932string.h"

#include <algorithm>
#include <stdexcept>

Cp932String Cp932String::fromAscii(std::string_view ascii)
{
    // Any byte above 0x7F is refused, since only the ASCII range is read the same in CP932; a lead
    // byte here would start a double-byte character.
    if (std::any_of(ascii.begin(), ascii.end(),
            [](char c) { return static_cast<unsigned char>(c) > 0x7F; }))
        throw std::logic_error("Cp932String::fromAscii given non-ASCII text");
    return fromBytes(ascii);
}

Cp932String Cp932String::mid(std::size_t pos, std::size_t count) const
{
    // std::string_view::substr throws when pos is past the end, so any pos at or beyond the size
    // gives an empty string; substr also trims a count running past the end.
    if (pos >= m_bytes.size())
        return {};
    return fromBytes(std::string_view(m_bytes).substr(pos, count));
}

Cp932String &Cp932String::operator+=(const Cp932String &other)
{
    m_bytes += other.m_bytes;
    return *this;
}
