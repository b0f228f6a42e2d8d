// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The editor's commands at growing file sizes, each until the editor is painted again. The shown
// record is the first, so that Add and Move to end change the list near its start, where the
// most lines follow.
#include "benchprogram.h"
#include "generatedproblem.h"

#include <QApplication>
#include <QMainWindow>
#include <benchmark/benchmark.h>

namespace {

// The editor with the file opened through its Open button, on the screen.
void openInEditor(BenchProgram &program, const QString &path)
{
    program.messageAnswer = MessageAnswer::Discard; // the changes of the last round
    program.dialogAnswers << path;
    KumiEdit->BitBtn2Click();
    KumiEdit->show();
    QApplication::processEvents(); // exposed, so that repaint() really paints
}

// Adds the shown record again after itself; every ten Adds the file is opened afresh outside the
// timing, so that its size stays near the nominal one.
void EditorAdd(benchmark::State &state)
{
    BenchProgram program;
    const QString path = generatedProblemFile(static_cast<int>(state.range(0)));
    openInEditor(program, path);
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++added % 10 == 0)
            openInEditor(program, path);
        KumiEdit->ShowRecord(); // Add took the typed texts away
        state.ResumeTiming();
        KumiEdit->BitBtn6Click();
        KumiEdit->window()->repaint();
    }
}

void EditorMoveToEnd(benchmark::State &state)
{
    BenchProgram program;
    openInEditor(program, generatedProblemFile(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        KumiEdit->BitBtn10Click();
        KumiEdit->window()->repaint();
    }
}

// ShowRecord through Forward, so that each time another record is shown.
void EditorShowRecord(benchmark::State &state)
{
    BenchProgram program;
    openInEditor(program, generatedProblemFile(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        KumiEdit->BitBtn4Click();
        KumiEdit->window()->repaint();
    }
}

} // namespace

BENCHMARK(EditorAdd)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorMoveToEnd)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorShowRecord)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
