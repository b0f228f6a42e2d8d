// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tbutton.h"
#include "platform/tform.h"

#include <QString>
#include <memory>

namespace Ui {
class TTeacherReport;
}

// A window that shows a teacher's tool's report as text: an import's errors with their rows,
// or the records an export wrote without cutting them. A class's summary has a window of its
// own (TClassSummary).
class TTeacherReport : public TForm
{
public:
    TTeacherReport();
    ~TTeacherReport() override;

private:
    std::unique_ptr<Ui::TTeacherReport> m_ui; // built first: the controls below bind to it

public:
    TButton CloseButton;

    /** Shows @p text under @p heading. */
    void showReport(const QString &heading, const QString &text);
    QString text() const;
};
