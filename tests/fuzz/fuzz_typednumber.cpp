// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any text typed into the drill size: a number, and a budget that never overflows.
#include "problem/records.h"
#include "problem/typednumber.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const int drillSize = readTypedNumber(Cp932String::fromBytes(bytes));
    for (int lineCount : {0, 1, 12, 34, 1100001})
        for (int extra : {1, 11})
            Records::drillBudget(drillSize, lineCount, extra);
    return 0;
}
