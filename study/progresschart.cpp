// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "progresschart.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <type_traits>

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
    chart->addSeries(answers);
    chart->addSeries(share);
    auto *time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("M/d"));
    time->setTickCount(7);
    chart->addAxis(time, Qt::AlignBottom);
    auto *count = new QValueAxis;
    count->setLabelFormat(QStringLiteral("%d"));
    count->setRange(0, std::max(most, 5));
    count->setTitleText(QStringLiteral("解答数"));
    chart->addAxis(count, Qt::AlignLeft);
    auto *percent = new QValueAxis;
    percent->setLabelFormat(QStringLiteral("%d"));
    percent->setRange(0, 100);
    percent->setTitleText(QStringLiteral("正解率 %"));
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
