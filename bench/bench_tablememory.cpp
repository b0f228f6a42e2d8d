// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Memory for importing tables of about 30 MB, just under the 32 MB a table may hold: the peak
// resident memory above the process before the import, per byte of the table. A teacher's table
// of long rows, the same count of rows that all fail, and a table of one cell past the cell limit
// (refused); the last, tiny records of a few bytes each, is the worst a table within the limits
// can ask: eleven lines of the problem file for each. The four run in one process for each
// sample, the heap trimmed and the peak reset before each.
#include "convert/conversions.h"
#include "convert/tableimport.h"
#include "peakmemory.h"
#include "problem/failures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr qsizetype tableBytes = 30 * 1000 * 1000;

// A table of rows made by @p row(n) until it holds about tableBytes.
template<class Row> QString writeTable(const QString &name, Row row)
{
    QDir().mkpath(QStringLiteral("convert-bench"));
    const QString path = QDir(QStringLiteral("convert-bench")).filePath(name);
    QByteArray bytes = "\xEF\xBB\xBF";
    for (int n = 1; bytes.size() < tableBytes; ++n)
        bytes += row(n);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("benchmark: cannot write %s", qPrintable(path));
    return path;
}

// Marked up as the old rule cuts them: a table of 30 MB in plain English would take minutes
// in the parser for each sample, and its rows are cut a batch at a time.
QByteArray lessonRow(int n)
{
    const QByteArray words = " reads the old red book in the quiet library after every long";
    const QByteArray number = QByteArray::number(n);
    const QString english = QString::fromUtf8("He" + words.left(20 + n % 40) + " " + number + ".");
    return "彼は図書館で" + number + "番の本を読みます。," + TableImport::markUp(english).toUtf8()
        + ",ヒント" + number + "\r\n";
}

void ImportTable(benchmark::State &state, const QString &name, QByteArray (*row)(int))
{
    const QString path = writeTable(name, row);
    const double bytes = static_cast<double>(QFileInfo(path).size());
    const QString out = path + QStringLiteral(".kmd");
    for (auto _ : state) {
        malloc_trim(0);
        const double before = PeakMemory::statusBytes("VmRSS");
        if (!PeakMemory::resetPeak()) {
            state.SkipWithError("the peak resident memory cannot be reset here");
            return;
        }
        try {
            benchmark::DoNotOptimize(Conversions::importTable(path, out, std::nullopt, 1));
        } catch (const Failure &) {
            // Refused past a limit: the figure is what the refusal cost.
        }
        state.counters["peak_per_table_byte"] = (PeakMemory::statusBytes("VmHWM") - before) / bytes;
    }
    state.counters["file_MB"] = bytes / 1e6;
}

} // namespace

BENCHMARK_CAPTURE(ImportTable, lesson, QStringLiteral("lesson.csv"), lessonRow)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportTable, failing_rows, QStringLiteral("failing.csv"),
    [](int n) { return "誤り" + QByteArray::number(n) + ",\r\n"; })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportTable, one_long_cell, QStringLiteral("long-cell.csv"),
    [](int n) { return QByteArray(n == 1 ? "\"" : "") + QByteArray(1000, 'a'); })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    ImportTable, tiny_records, QStringLiteral("tiny.csv"), [](int) { return QByteArray("a,b.\n"); })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
