// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any bytes as a problem file: reading never fails on content, no line holds CR, LF or NUL,
// and reading what was written gives the same lines.
#include "fuzzfile.h"
#include "problem/stringlist.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = fuzzFolder().filePath(QStringLiteral("input.kmd"));
    const QString output = fuzzFolder().filePath(QStringLiteral("output.kmd"));
    writeFuzzFile(input, data, size);

    StringList lines;
    lines.LoadFromFile(input);
    for (int i = 0; i < lines.count(); ++i) {
        const std::string &line = lines.at(i).bytes();
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            std::abort();
    }
    lines.SaveToFile(output);
    StringList again;
    again.LoadFromFile(output);
    if (again.count() != lines.count())
        std::abort();
    for (int i = 0; i < lines.count(); ++i) {
        if (!(again.at(i) == lines.at(i)))
            std::abort();
    }
    return 0;
}
