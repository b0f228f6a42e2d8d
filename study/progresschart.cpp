// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "progresschart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// A line with a single point draws nothing: up to about a month of days with answers, each
// day's share is marked as a point too.
constexpr qsizetype kMostMarkedPoints = 31;
constexpr qreal kMarkerSize = 4;
// Room around the plot, as a share of each axis, so that a point on its edge (today, 0 % or
// 100 %) shows whole.
constexpr qreal kVerticalRoom = 0.04;
constexpr qreal kHalfDay = 12 * 3600 * 1000.0;
constexpr int kMostDateLabels = 6;

// The answers axis counts whole answers, so its ticks are whole numbers: a step of 1, 2 or 5
// times a power of ten that reaches @p most in at most six steps, and a top that is a whole
// number of steps (never below 5, so that a few answers do not fill the chart).
struct CountScale
{
    int top;
    int step;
};

CountScale countScale(int most)
{
    most = std::max(most, 5);
    for (qint64 power = 1;; power *= 10) {
        for (const int multiple : {1, 2, 5}) {
            const qint64 step = multiple * power;
            const qint64 steps = (most + step - 1) / step;
            if (steps <= 6)
                return {int(steps * step), int(step)};
        }
    }
}

// A vertical axis from 0 to @p top with a tick every @p step from 0, and a little room beyond.
QValueAxis *valueAxis(int top, int step, const QString &title)
{
    auto *axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setRange(-top * kVerticalRoom, top * (1 + kVerticalRoom));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setMinorTickCount(0);
    axis->setTitleText(title);
    return axis;
}

// The days' axis: half a day of room on either side, so that today's point is not cut by the
// plot's edge, and a date under today and every few days before it.
QCategoryAxis *dayAxis(std::span<const ChartDay> days)
{
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    if (days.empty())
        return axis;
    const qreal first = days.front().startMSecs - kHalfDay;
    axis->setStartValue(first);
    axis->setRange(first, days.back().startMSecs + kHalfDay);
    const auto count = qsizetype(days.size());
    const qsizetype step
        = std::max<qsizetype>(1, (count - 1 + kMostDateLabels - 1) / kMostDateLabels);
    for (qsizetype day = (count - 1) % step; day < count; day += step) {
        const qint64 start = days[std::size_t(day)].startMSecs;
        axis->append(QDateTime::fromMSecsSinceEpoch(start).toString(QStringLiteral("M/d")), start);
    }
    return axis;
}

} // namespace

extern "C" Q_DECL_EXPORT QWidget *kumiroCreateChartView(QWidget *parent)
{
    auto *view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

extern "C" Q_DECL_EXPORT void kumiroDrawProgressChart(QWidget *view, std::span<const ChartDay> days)
{
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto *answers = new QLineSeries;
    answers->setName(QStringLiteral("解答数"));
    auto *share = new QLineSeries;
    share->setName(QStringLiteral("正解率 (%)"));
    int most = 0;
    for (const ChartDay &day : days) {
        const qreal x = day.startMSecs;
        answers->append(x, day.answers);
        if (day.answers > 0)
            share->append(x, 100.0 * day.right / day.answers);
        most = std::max(most, day.answers);
    }
    share->setPointsVisible(share->count() <= kMostMarkedPoints);
    share->setMarkerSize(kMarkerSize);
    chart->addSeries(answers);
    chart->addSeries(share);
    QCategoryAxis *time = dayAxis(days);
    chart->addAxis(time, Qt::AlignBottom);
    const CountScale scale = countScale(most);
    QValueAxis *count = valueAxis(scale.top, scale.step, QStringLiteral("解答数"));
    chart->addAxis(count, Qt::AlignLeft);
    // The grid follows the answers' ticks; the share's ticks would draw a second grid.
    QValueAxis *percent = valueAxis(100, 25, QStringLiteral("正解率 %"));
    percent->setGridLineVisible(false);
    chart->addAxis(percent, Qt::AlignRight);
    answers->attachAxis(time);
    answers->attachAxis(count);
    share->attachAxis(time);
    share->attachAxis(percent);
    auto *chartView = static_cast<QChartView *>(view);
    QChart *old = chartView->chart();
    chartView->setChart(chart);
    delete old;
}

// The module's entries have the types the program calls them through.
static_assert(std::is_same_v<decltype(&kumiroCreateChartView), CreateChartView>);
static_assert(std::is_same_v<decltype(&kumiroDrawProgressChart), DrawProgressChart>);
