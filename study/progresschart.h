// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QtGlobal>
#include <span>

class QWidget;

// The progress window's chart lives in a module of its own (kumiro-chart), loaded when the
// window is first built: linking Qt Charts, and Qt OpenGL with it, into the program would cost
// every start the time of loading them. The module links Qt alone, so only plain data crosses.

/** One day of the chart. */
struct ChartDay
{
    qint64 startMSecs = 0; // the start of the learner's local day, since the epoch
    int answers = 0;
    int right = 0;
};

/** Makes the chart's view, antialiased and still empty, as a child of @p parent. */
using CreateChartView = QWidget *(*)(QWidget *parent);
/**
 * Draws into @p view, made by CreateChartView, the answers and the share right of @p days
 * (oldest first), in place of what it showed.
 */
using DrawProgressChart = void (*)(QWidget *view, std::span<const ChartDay> days);

/** The names under which the module exports its CreateChartView and DrawProgressChart. */
inline constexpr char kCreateChartViewSymbol[] = "kumiroCreateChartView";
inline constexpr char kDrawProgressChartSymbol[] = "kumiroDrawProgressChart";
