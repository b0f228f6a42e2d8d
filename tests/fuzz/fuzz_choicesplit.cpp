// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any text in the editor's split box: the pieces come from the text, the scratch list is left
// empty, and every draw of the generator is handled.
#include "problem/choicesplit.h"
#include "problem/stringlist.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte steers the generator; the rest is the marked-up sentence.
    unsigned state = data[0];
    const Cp932String marked = Cp932String::fromBytes(
        std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1));
    StringList scratch;
    const ChoiceSplit split = splitChoices(marked, scratch, [&state] {
        state = state * 1103515245u + 12345u;
        return int(state >> 1);
    });
    if (scratch.count() != 0)
        std::abort();
    std::size_t total = split.head.size() + (split.end ? split.end->size() : 0);
    for (const Cp932String &choice : split.choices)
        total += choice.size();
    if (total > marked.size())
        std::abort();
    return 0;
}
