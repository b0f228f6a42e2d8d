// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "sjis.h"

namespace Sjis {

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t findSingleByte(const Cp932String &text, char marker, std::size_t from)
{
    const unsigned char wanted = static_cast<unsigned char>(marker);
    const std::size_t size = text.size();
    std::size_t pos = from;
    while (pos < size) {
        const unsigned char byte = text.byteAt(pos);
        // Stepping two bytes keeps pos at a character's start, so a trail byte is never compared;
        // a lead byte at the end steps past size and the search ends with npos.
        if (isLeadByte(byte)) {
            pos += 2;
            continue;
        }
        if (byte == wanted)
            return pos;
        ++pos;
    }
    return npos;
}

unsigned char upperAsciiByte(unsigned char byte)
{
    // Only 'a'..'z' move, by 32: 'q' (0x71) gives 'Q' (0x51).
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

} // namespace Sjis
