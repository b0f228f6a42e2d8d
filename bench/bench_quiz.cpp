// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// One question of the drill, from NEXT until the question is painted, at growing file sizes.
#include "benchprogram.h"
#include "generatedproblem.h"
#include "problem/records.h"

#include <QMainWindow>
#include <benchmark/benchmark.h>

namespace {

void Question(benchmark::State &state)
{
    BenchProgram program;
    const QString path = generatedProblemFile(static_cast<int>(state.range(0)));
    Form1->openProblemFile(path);
    for (auto _ : state) {
        // A drill that has asked every record would end; a new one starts outside the timing.
        if (Form1->budget() < Records::linesPerRecord + 1) {
            state.PauseTiming();
            Form1->openProblemFile(path);
            state.ResumeTiming();
        }
        Form1->NEXTClick();
        Form1->window()->repaint();
    }
}

} // namespace

BENCHMARK(Question)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
