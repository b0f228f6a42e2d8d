// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any bytes as a table under small limits: either the reader refuses it with a reason, or every
// row it gives keeps within the limits, and the same bytes under the program's limits are read
// too.
#include "convert/tablereader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TableLimits small {1024, 8, 16};
    Table table;
    try {
        table = TableReader::read(bytes, small);
    } catch (const TableLimitError &error) {
        if (*error.what() == '\0')
            std::abort();
        return 0;
    }
    if (bytes.size() > small.bytes)
        std::abort();
    table.forEachRow([&small](const TableRow &row) {
        if (row.cells.size() > small.columns)
            std::abort();
        for (const QString &cell : row.cells)
            // The reader takes a guarding apostrophe off after it measured the cell.
            if (cell.size() > small.cellCharacters)
                std::abort();
    });
    try {
        TableReader::read(bytes);
    } catch (const TableLimitError &) {
        std::abort();
    }
    return 0;
}
