// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "teacherreport.h"

#include "ui_teacherreport.h"

TTeacherReport::TTeacherReport()
    : m_ui(buildDesign<Ui::TTeacherReport>())
    , CloseButton(m_ui->CloseButton)
{
    CloseButton.onClick = [this] { hide(); };
}

TTeacherReport::~TTeacherReport() = default;

void TTeacherReport::showReport(const QString &heading, const QString &text)
{
    m_ui->Label1->setText(heading);
    m_ui->Memo1->setPlainText(text);
    m_ui->Memo1->setAccessibleName(heading); // what the text is, for a screen reader
    show();
}

QString TTeacherReport::text() const
{
    return m_ui->Memo1->toPlainText();
}
