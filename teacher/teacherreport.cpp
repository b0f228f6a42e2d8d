// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "teacherreport.h"

#include "problem/wholefile.h"
#include "ui_teacherreport.h"

TTeacherReport::TTeacherReport()
    : m_ui(buildDesign<Ui::TTeacherReport>())
    , SaveButton(m_ui->SaveButton)
    , CloseButton(m_ui->CloseButton)
    , SaveDialog1(TFileDialog::Kind::Save, *this)
{
    SaveDialog1.filter = QStringLiteral("CSV ファイル (*.csv)|*.csv|すべて|*.*");
    SaveDialog1.defaultExt = QStringLiteral("csv");
    SaveDialog1.confirmOverwrite = true;
    SaveButton.onClick = [this] { SaveButtonClick(); };
    CloseButton.onClick = [this] { hide(); };
}

TTeacherReport::~TTeacherReport() = default;

void TTeacherReport::showReport(const QString &heading, const QString &text, const QByteArray &csv)
{
    m_ui->Label1->setText(heading);
    m_ui->Memo1->setPlainText(text);
    m_csv = csv;
    SaveButton.setVisible(!csv.isEmpty());
    show();
}

QString TTeacherReport::text() const
{
    return m_ui->Memo1->toPlainText();
}

void TTeacherReport::SaveButtonClick()
{
    if (!SaveDialog1.execute())
        return;
    WholeFile::write(SaveDialog1.fileName, m_csv.toStdString());
}
