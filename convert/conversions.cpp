// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "conversions.h"

#include "problem/cp932codec.h"
#include "problem/generator.h"
#include "problem/wholefile.h"
#include "tablereader.h"

#include <QFileInfo>

namespace Conversions {

QString withSuffix(const QString &path, const QString &suffix)
{
    // The folder part is kept as written, so "table.csv" gives "table.kmd", not "./table.kmd".
    const QFileInfo info(path);
    return path.left(path.size() - info.fileName().size()) + info.completeBaseName()
        + QLatin1Char('.') + suffix;
}

ImportOutcome importTable(const QString &tablePath, const QString &problemPath,
    const std::optional<QString> &title, quint32 seed)
{
    const Table table = TableReader::read(WholeFile::read(tablePath));
    const QString titleText = title.value_or(QFileInfo(tablePath).completeBaseName());
    ImportOutcome outcome;
    Cp932String titleLine;
    try {
        titleLine = encodeCp932(titleText);
    } catch (const Cp932EncodeError &error) {
        outcome.errors.append({0,
            QStringLiteral("タイトルの「%1」は CP932 で表せません")
                .arg(characterText(error.offendingCharacter()))});
    }
    Generator generator(seed);
    const TableImport::Result result
        = TableImport::importTable(table, titleLine, [&generator] { return generator.draw(); });
    outcome.records = result.records;
    outcome.errors += result.errors;
    if (outcome.errors.isEmpty())
        result.lines.SaveToFile(problemPath);
    return outcome;
}

QList<TableExport::PlainRecord> exportTable(const QString &problemPath, const QString &tablePath)
{
    StringList lines;
    lines.LoadFromFile(problemPath);
    const TableExport::Result result = TableExport::exportLines(lines);
    WholeFile::write(tablePath, result.csv.toStdString());
    return result.plain;
}

} // namespace Conversions
