// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tbutton.h"
#include "platform/tform.h"
#include "problem/stringlist.h"
#include "study/progressfigures.h"

#include <QDateTime>
#include <memory>

namespace Ui {
class TProgressWindow;
}
class QChartView;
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
    /** The period chosen, in days. */
    int periodDays() const;
    /** The chart's view, for the tests and the screenshots. */
    QChartView *chartView() const { return m_chartView; }

private:
    void refresh();
    void showChart();
    void showTables();

    QChartView *m_chartView = nullptr;
    const HistoryStore *m_store = nullptr;
    StringList m_fileLines;
    QDateTime m_now;
    ProgressFigures m_figures;
};
