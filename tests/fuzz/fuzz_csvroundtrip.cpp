// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any cells through the one CSV writer and back through the import's reader: every cell comes
// back as it was written, formula guard or not. The bytes are the cells as UTF-8, a 0x1F between
// cells and a 0x1E between rows; each row is cut or padded to the exporter's three columns
// under its header, as a written table has them.
#include "convert/tablereader.h"
#include "problem/csvrow.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList header {
        QStringLiteral("和文"), QStringLiteral("ヒント"), QStringLiteral("英文")};
    QList<QStringList> written {header};
    QByteArray csv = utf8Bom + csvRow(header);
    for (const QString &line : text.split(QChar(0x1E))) {
        QStringList cells = line.split(QChar(0x1F));
        cells.resize(header.size());
        written << cells;
        csv += csvRow(cells);
    }
    QList<QStringList> read;
    TableReader::read(csv).forEachRow([&read](const TableRow &row) {
        if (row.unclosedQuote)
            std::abort();
        read << row.cells;
    });
    if (read != written)
        std::abort();
    return 0;
}
