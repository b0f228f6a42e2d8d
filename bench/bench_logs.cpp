// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Memory for one results log at the size limit, read and summed up as kumiro-results does it
// (the text report and the JSON, one after the other): the peak resident memory above the
// program before the log, per byte of the log. The logs are the shapes that cost the most per
// byte: lines that fit no shape, the shortest answer lines, and sentences all different. Runs in
// a process of its own, since the peak is the whole process's.
#include "check/classresults.h"
#include "check/resultsreport.h"
#include "peakmemory.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>

namespace {

using PeakMemory::resetPeak;
using PeakMemory::statusBytes;

// Repeats the pieces that @p piece makes for 0, 1, 2 ... up to the limit, on disk as a log.
QString writtenLog(const char *name, const std::function<QByteArray(int)> &piece)
{
    QByteArray bytes;
    for (int i = 0;; ++i) {
        const QByteArray next = piece(i);
        if (bytes.size() + next.size() > ClassResults::maxLogBytes)
            break;
        bytes += next;
    }
    const QString path = QString::fromLatin1(name) + QStringLiteral(".kek");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("benchmark: cannot write %s", qPrintable(path));
    return path;
}

void summedUp(benchmark::State &state, const QString &path)
{
    const double logBytes = static_cast<double>(QFile(path).size());
    for (auto _ : state) {
        malloc_trim(0);
        const double before = statusBytes("VmRSS");
        if (!resetPeak()) {
            state.SkipWithError("the peak resident memory cannot be reset here");
            return;
        }
        {
            const QList<StudentLog> logs {ClassResults::readFile(path)};
            state.counters["read_peak_per_log_byte"] = (statusBytes("VmHWM") - before) / logBytes;
            const QList<SentenceResult> sentences = ClassResults::sentences(logs);
            state.counters["summed_peak_per_log_byte"] = (statusBytes("VmHWM") - before) / logBytes;
            // Written out as kumiro-results writes it, to a terminal or a pipe.
            qsizetype written = 0;
            const auto out = [&written](const QByteArray &bytes) { written += bytes.size(); };
            ResultsReport::writeText(logs, sentences, out);
            state.counters["text_peak_per_log_byte"] = (statusBytes("VmHWM") - before) / logBytes;
            ResultsReport::writeJson(logs, sentences, out);
            benchmark::DoNotOptimize(written);
        }
        state.counters["peak_per_log_byte"] = (statusBytes("VmHWM") - before) / logBytes;
    }
    state.counters["file_MB"] = logBytes / 1e6;
}

void UnreadableLines(benchmark::State &state)
{
    summedUp(state, writtenLog("unreadable", [](int) { return QByteArray("a\n"); }));
}

// " ○ " and a line break: five bytes an answer, all to one sentence.
void ShortestAnswers(benchmark::State &state)
{
    summedUp(state, writtenLog("shortest", [](int) { return QByteArray(" \x81\x9B \n"); }));
}

// Every answer wrong, to a sentence of its own, with a wrong answer of its own.
void DistinctSentences(benchmark::State &state)
{
    summedUp(state, writtenLog("distinct", [](int i) {
        const QByteArray n = QByteArray::number(i, 36);
        return " X " + n + "\n X " + n + "\n";
    }));
}

} // namespace

BENCHMARK(UnreadableLines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ShortestAnswers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DistinctSentences)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
