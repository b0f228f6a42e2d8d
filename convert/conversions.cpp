// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "conversions.h"

#include "problem/cp932codec.h"
#include "problem/failures.h"
#include "problem/generator.h"
#include "problem/wholefile.h"
#include "tablereader.h"

#include <QFileInfo>
#include <memory>

namespace Conversions {

// For example, "data/table.tsv" with "kmd" keeps "data/", the part before the file name, and gives
// "data/table.kmd". completeBaseName drops only the last extension, so "a.b.csv" gives "a.b.kmd".
QString withSuffix(const QString &path, const QString &suffix)
{
    // The folder part is kept as written, so "table.csv" gives "table.kmd", not "./table.kmd".
    const QFileInfo info(path);
    return path.left(path.size() - info.fileName().size()) + info.completeBaseName()
        + QLatin1Char('.') + suffix;
}

void refuseSameFile(const QString &input, const QString &output)
{
    const QFileInfo in(input);
    const QFileInfo out(output);
    // canonicalFilePath resolves links and relative parts, so two names of one file compare equal.
    // It is empty for a file that does not exist, so the exists test keeps two missing files from
    // matching.
    if (out.exists() && in.canonicalFilePath() == out.canonicalFilePath())
        throw Failure(QStringLiteral("%1 を読んで同じファイル %2 に書くと、読んだファイルが"
                                     "消えてしまいます。別の書き出し先を指定してください。")
                          .arg(input, output));
}

ImportOutcome importTable(const QString &tablePath, const QString &problemPath,
    const std::optional<QString> &title, quint32 seed, const TableImport::Progress &progress)
{
    // The check comes before the table is read, so nothing is read or written when both names are
    // one file.
    refuseSameFile(tablePath, problemPath);
    const Table table = TableReader::readFile(tablePath);
    const QString titleText = title.value_or(QFileInfo(tablePath).completeBaseName());
    TableImport::Result result;
    const QString titleProblem = TableImport::textProblem(titleText, QStringLiteral("タイトル"));
    if (!titleProblem.isEmpty())
        TableImport::addError(result, {0, titleProblem});
    const Cp932String titleLine = titleProblem.isEmpty() ? encodeCp932(titleText) : Cp932String();
    Generator generator(seed);
    const TableImport::Result rows = TableImport::importTable(
        table, titleLine, [&generator] { return generator.draw(); },
        [](const QStringList &lines) -> TableImport::CutTaker {
            // Each import gets one Cuts over the distinct lines. The shared pointer keeps it alive
            // for as long as any copy of the returned taker exists.
            auto cuts = std::make_shared<PhraseChunker::Cuts>(lines);
            return [cuts](qsizetype line, const std::function<void()> &waiting) {
                return cuts->take(line, waiting);
            };
        },
        progress);
    for (const ImportError &error : rows.errors)
        TableImport::addError(result, error);
    ImportOutcome outcome;
    outcome.records = rows.records;
    outcome.errors = result.errors;
    // The rows' listed errors were added to result above and are also inside rows.errorCount.
    // Subtracting their number counts them only once.
    outcome.errorCount = result.errorCount + rows.errorCount - rows.errors.size();
    outcome.notes = rows.notes;
    outcome.noteCount = rows.noteCount;
    // A table without sentences leaves a companion file already there as it is.
    if (outcome.errorCount == 0 && rows.alternatives.empty())
        rows.lines.SaveToFile(problemPath);
    else if (outcome.errorCount == 0)
        rows.alternatives.saveWith(problemPath, rows.lines);
    return outcome;
}

// The problem file is loaded whole and its companion file is read beside it. The CSV is then
// written in one piece.
QList<TableExport::PlainRecord> exportTable(const QString &problemPath, const QString &tablePath)
{
    refuseSameFile(problemPath, tablePath);
    StringList lines;
    lines.LoadFromFile(problemPath);
    const TableExport::Result result
        = TableExport::exportLines(lines, Alternatives::readBeside(problemPath));
    WholeFile::write(tablePath, result.csv.toStdString());
    return result.plain;
}

} // namespace Conversions
