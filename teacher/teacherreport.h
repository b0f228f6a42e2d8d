// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tbutton.h"
#include "platform/tfiledialog.h"
#include "platform/tform.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace Ui {
class TTeacherReport;
}
class QPlainTextEdit;

// A window that shows a teacher's tool's report: an import's errors with their rows, or a
// class's summary, which can be saved as CSV.
class TTeacherReport : public TForm
{
public:
    TTeacherReport();
    ~TTeacherReport() override;

private:
    std::unique_ptr<Ui::TTeacherReport> m_ui; // built first: the controls below bind to it

public:
    TButton SaveButton; // shown only when there is a CSV to save
    TButton CloseButton;
    TFileDialog SaveDialog1;

    /** Shows @p text under @p heading; with a non-empty @p csv the save button saves it. */
    void showReport(const QString &heading, const QString &text, const QByteArray &csv = {});
    QString text() const;

    void SaveButtonClick();

private:
    QByteArray m_csv;
};
