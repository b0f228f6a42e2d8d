// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any lines through the problem-file checker, both of its reports included.
#include "check/filecheck.h"
#include "check/jsonreport.h"
#include "check/textreport.h"
#include "problem/stringlist.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Lines split at LF, as a file would give them, without touching the disk.
    StringList lines;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        lines.add(Cp932String::fromBytes(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const FileReport report = FileCheck::check(lines);
    const QString path = QStringLiteral("fuzz.kmd");
    TextReport::format(path, report);
    JsonReport::format(path, report);
    return 0;
}
