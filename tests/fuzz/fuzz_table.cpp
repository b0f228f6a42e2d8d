// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any bytes as a spreadsheet table through the import: every refusal carries a reason, and
// every table imported without errors gives records the checker finds answerable.
#include "check/filecheck.h"
#include "convert/tableimport.h"
#include "convert/tablereader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    int draws = 0;
    const TableImport::Result result = TableImport::importTable(
        TableReader::read(bytes), Cp932String::fromAscii("fuzz"), [&draws] { return draws++ * 7; });
    for (const ImportError &error : result.errors)
        if (error.reason.isEmpty() || error.row < 0)
            std::abort();
    if (result.errors.isEmpty()) {
        if (result.lines.count() != 1 + 11 * result.records)
            std::abort();
        if (!FileCheck::check(result.lines).unanswerable.empty())
            std::abort();
    }
    return 0;
}
