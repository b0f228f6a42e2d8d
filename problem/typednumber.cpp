// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "typednumber.h"

#include <climits>
#include <cstdint>

namespace {

bool isSpace(unsigned char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

} // namespace

int readTypedNumber(const Cp932String &text)
{
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size && isSpace(text.byteAt(pos)))
        ++pos;
    bool negative = false;
    if (pos < size && (text.byteAt(pos) == '+' || text.byteAt(pos) == '-'))
        negative = text.byteAt(pos++) == '-';

    // The magnitude stops growing just past INT_MAX + 1, so any number of digits is safe.
    constexpr std::int64_t limit = std::int64_t(INT_MAX) + 1;
    std::int64_t magnitude = 0;
    for (; pos < size && text.byteAt(pos) >= '0' && text.byteAt(pos) <= '9'; ++pos) {
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (text.byteAt(pos) - '0');
    }
    if (negative)
        return magnitude >= limit ? INT_MIN : static_cast<int>(-magnitude);
    return magnitude >= INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}
