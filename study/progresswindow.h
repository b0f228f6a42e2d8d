// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tbutton.h"
#include "platform/tform.h"
#include "problem/stringlist.h"
#include "study/progresschart.h"
#include "study/progressfigures.h"

#include <QDateTime>
#include <memory>

namespace Ui {
class TProgressWindow;
}
class HistoryStore;

// The learner's progress: answers and the share right per day over 30, 90 or 365 days, the
// open file's records by how well they are known, and the sentences most often wrong.
class TProgressWindow : public TForm
{
public:
    TProgressWindow();
    ~TProgressWindow() override;

private:
    std::unique_ptr<Ui::TProgressWindow> m_ui; // built first: the controls below bind to it

public:
    TButton CloseButton;

    /** Reads the figures of @p store for the file of @p fileLines at @p now and shows them. */
    void showFigures(const HistoryStore &store, const StringList &fileLines, const QDateTime &now);
    const ProgressFigures &figures() const { return m_figures; }
    /** The columns of the table of the sentences most often wrong. */
    enum WrongTableColumn {
        WrongSentenceColumn, // the Japanese sentence
        RightSentenceColumn, // the English sentence, the right answer
        WrongCountColumn,
        LastWrongAnswerColumn,
    };
    /** The period chosen, in days. */
    int periodDays() const;
    /**
     * The chart's view, or without the chart module the message in its place; for the tests
     * and the screenshots.
     */
    QWidget *chartWidget() const { return m_chartWidget; }

private:
    void refresh();
    void showChart();
    void showTables();

    void buildChart();

    QWidget *m_chartWidget = nullptr;
    DrawProgressChart m_drawChart = nullptr; // null without the chart module
    const HistoryStore *m_store = nullptr;
    StringList m_fileLines;
    QDateTime m_now;
    ProgressFigures m_figures;
};
