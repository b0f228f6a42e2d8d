// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "progresswindow.h"

#include "platform/dispatch.h"
#include "platform/programmodule.h"

#include "problem/cp932codec.h"
#include "problem/question.h"
#include "ui_progresswindow.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The choices of the Period combo box, in its order; periodDays maps the box's index onto these.
constexpr int kPeriods[] = {30, 90, 365};

// The chart as a screen reader reads it: one line for each day with answers, oldest first.
QString chartText(const std::vector<ProgressFigures::Day> &days)
{
    // Percentages are truncated integers: 7 right of 9 shows 77 %. Days without answers are left
    // out, which also keeps the division away from zero.
    QStringList lines;
    for (const ProgressFigures::Day &day : days) {
        if (day.answers > 0)
            lines << QStringLiteral("%1: 解答 %2 問、正解 %3 問 (%4 %)")
                         .arg(day.day.toString(QStringLiteral("M月d日")))
                         .arg(day.answers)
                         .arg(day.right)
                         .arg(100 * day.right / day.answers);
    }
    return lines.join(QLatin1Char('\n'));
}

// The sentence of a record's Japanese line, without its hint.
QString sentenceOf(const QString &japaneseLine)
{
    // splitHint works on CP932 text, so the line goes through that encoding and back.
    return decodeCp932(Question::splitHint(encodeCp932(japaneseLine)).sentence);
}
} // namespace

// m_ui is declared before CloseButton, so it is built first and CloseButton can bind to its
// button.
TProgressWindow::TProgressWindow()
    : m_ui(buildDesign<Ui::TProgressWindow>())
    , CloseButton(m_ui->CloseButton)
{
    CloseButton.onClick = [this] { hide(); };
    buildChart();
    m_ui->WrongTable->setColumnWidth(WrongSentenceColumn, 190);
    m_ui->WrongTable->setColumnWidth(RightSentenceColumn, 190);
    m_ui->WrongTable->setColumnWidth(WrongCountColumn, 40);
    m_ui->WrongTable->horizontalHeader()->setStretchLastSection(true);
    m_ui->WrongTable->verticalHeader()->setVisible(false);
    m_ui->PeriodLabel->setBuddy(m_ui->Period); // a combo box is named by its label
    m_ui->WrongTable->setAccessibleName(QStringLiteral("よく間違える文"));
    m_chartWidget->setAccessibleName(QStringLiteral("毎日の解答数と正解率のグラフ"));
    // Reading the figures can fail like any reading of the store: the error box, never an
    // exception through Qt's event loop.
    QObject::connect(m_ui->Period, &QComboBox::activated, m_ui->Period,
        [this] { dispatchEvent([this] { refresh(); }); });
}

// Defined here, where Ui::TProgressWindow is complete, so the unique_ptr can delete it.
TProgressWindow::~TProgressWindow() = default;

// The chart comes from its module; without it the window shows its figures and tables all the
// same, with a message where the chart would be.
void TProgressWindow::buildChart()
{
    const QString module = QStringLiteral("kumiro-chart");
    // The draw entry is looked up only once the create entry is found. A non-null m_drawChart
    // therefore means both are there, and create can be called.
    const auto create = reinterpret_cast<CreateChartView>(
        programModuleEntry(module, "chart", kCreateChartViewSymbol));
    if (create) {
        m_drawChart = reinterpret_cast<DrawProgressChart>(
            programModuleEntry(module, "chart", kDrawProgressChartSymbol));
    }
    if (m_drawChart) {
        // The view is a child of ChartArea, so Qt deletes it with the window.
        m_chartWidget = create(m_ui->ChartArea);
    } else {
        auto *message = new QLabel(QStringLiteral("グラフを表示できません"), m_ui->ChartArea);
        message->setAlignment(Qt::AlignCenter);
        m_chartWidget = message;
    }
    // Either the chart view or the message fills ChartArea with no margin.
    auto *layout = new QVBoxLayout(m_ui->ChartArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chartWidget);
}

int TProgressWindow::periodDays() const
{
    // The index is held to 0..2, so with no selection (-1) the period is 30 days.
    return kPeriods[std::clamp(m_ui->Period->currentIndex(), 0, 2)];
}

void TProgressWindow::showFigures(
    const HistoryStore &store, const StringList &fileLines, const QDateTime &now)
{
    // Only a pointer to the store is kept, and refresh reads it again whenever the period changes.
    // The store must therefore outlive that use.
    m_store = &store;
    m_fileLines = fileLines;
    // The time stays as given: choosing another period reads the figures again at the same moment.
    m_now = now;
    refresh();
}

void TProgressWindow::refresh()
{
    // Before the first showFigures there is no store, so a period chosen then only changes the
    // combo box.
    if (!m_store)
        return;
    m_figures = progressFigures(*m_store, m_fileLines, m_now, periodDays());
    showChart();
    showTables();
}

void TProgressWindow::showChart()
{
    // With no answer in the history, the empty label takes the chart area's place; the chart is
    // still drawn into the hidden area.
    m_ui->EmptyLabel->setVisible(m_figures.empty);
    m_ui->ChartArea->setVisible(!m_figures.empty);
    std::vector<ChartDay> days;
    days.reserve(m_figures.days.size());
    int total = 0;
    int right = 0;
    for (const ProgressFigures::Day &day : m_figures.days) {
        // Each date becomes its first local moment, in milliseconds since the epoch, which is what
        // ChartDay carries.
        days.push_back({day.day.startOfDay().toMSecsSinceEpoch(), day.answers, day.right});
        total += day.answers;
        right += day.right;
    }
    if (m_drawChart)
        m_drawChart(m_chartWidget, days);
    m_chartWidget->setAccessibleDescription(chartText(m_figures.days));
    // Totals over the period, with the percent truncated: 45 right of 60 shows 75 %. A total of
    // zero gets its own text and no division.
    m_ui->Totals->setText(total == 0 ? QStringLiteral("この期間の解答はありません")
                                     : QStringLiteral("この期間: %1 問に解答、正解率 %2 %")
                                           .arg(total)
                                           .arg(100 * right / total));
}

void TProgressWindow::showTables()
{
    // An empty line list means no file is open, and the four counts are then not shown.
    m_ui->FileFigures->setText(m_fileLines.count() == 0
            ? QStringLiteral("問題ファイルを開くと、その問題の覚え具合が表示されます。")
            : QStringLiteral(
                "開いているファイル: 未学習 %1 ・ 学習中 %2 ・ 今日の復習 %3 ・ 覚えた %4")
                  .arg(m_figures.fresh)
                  .arg(m_figures.learning)
                  .arg(m_figures.dueToday)
                  .arg(m_figures.known));
    QTableWidget *table = m_ui->WrongTable;
    // The row count follows the list, and every cell of each row is set anew, replacing the
    // earlier items.
    table->setRowCount(int(m_figures.mostWrong.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const ProgressFigures::WrongSentence &wrong = m_figures.mostWrong[row];
        // The whole text as a tooltip too: a long sentence does not fit its column.
        const auto text = [](const QString &shown) {
            auto *item = new QTableWidgetItem(shown);
            item->setToolTip(shown);
            return item;
        };
        table->setItem(row, WrongSentenceColumn, text(sentenceOf(wrong.japanese)));
        table->setItem(row, RightSentenceColumn, text(wrong.english));
        auto *times = new QTableWidgetItem;
        // Set as an int rather than as text, so the cell holds a number.
        times->setData(Qt::DisplayRole, wrong.wrongCount);
        times->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, WrongCountColumn, times);
        table->setItem(row, LastWrongAnswerColumn, text(wrong.lastWrongAnswer));
    }
}
