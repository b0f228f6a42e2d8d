// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any bytes as a companion file of accepted sentences: read without a crash, at most 20
// unreadable lines listed, and what is written back reads to the same sentences with no line
// unreadable.
#include "problem/alternatives.h"
#include "problem/stringlist.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Alternatives read
        = Alternatives::parse(std::string_view(reinterpret_cast<const char *>(data), size));
    if (read.unreadableLines().size() > Alternatives::listedUnreadableLines
        || read.unreadableCount() < read.unreadableLines().size())
        std::abort();
    const Alternatives again = Alternatives::parse(read.toBytes(StringList()));
    if (again.unreadableCount() != 0)
        std::abort();
    for (const Alternatives::Entry &entry : read.entries()) {
        if (again.of(entry.japanese, entry.english) != entry.sentences)
            std::abort();
    }
    return 0;
}
