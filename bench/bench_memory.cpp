// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Memory for a problem file of 100,000 records held by the quiz and the editor at once, each opened
// through its own Open, with a question asked, then after one Add in the editor: the peak resident
// memory above the program with its windows and no file, per byte of the file. Runs in a process
// of its own, once, since the peak is the whole process's.
#include "benchprogram.h"
#include "editor/kumedit.h"
#include "generatedproblem.h"
#include "peakmemory.h"
#include "results/unit2.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr int kRecords = 100'000;

using PeakMemory::resetPeak;
using PeakMemory::statusBytes;

void QuizAndEditorHoldTheFile(benchmark::State &state)
{
    const QString path = generatedProblemFile(kRecords);
    const double fileBytes = static_cast<double>(QFileInfo(path).size());
    for (auto _ : state) {
        BenchProgram program;
        // The windows built at their first use are built before the measure: the figure is the
        // file's memory, not the windows'.
        Form2.get();
        KumiEdit.get();
        malloc_trim(0);
        const double before = statusBytes("VmRSS");
        if (!resetPeak()) {
            state.SkipWithError("the peak resident memory cannot be reset here");
            return;
        }
        Form1->openProblemFile(path);
        program.dialogAnswers << path;
        KumiEdit->BitBtn2Click();
        Form1->NEXTClick();
        state.counters["peak_per_file_byte"] = (statusBytes("VmHWM") - before) / fileBytes;
        // An edit gives the editor lines of its own beside the copy it keeps as last saved.
        KumiEdit->BitBtn6Click();
        state.counters["edited_peak_per_file_byte"] = (statusBytes("VmHWM") - before) / fileBytes;
    }
    state.counters["file_MB"] = fileBytes / 1e6;
}

} // namespace

BENCHMARK(QuizAndEditorHoldTheFile)->Iterations(1)->Unit(benchmark::kMillisecond);
