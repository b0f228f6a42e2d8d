// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "unit1.h"

#include "ui_unit1.h"

// Builds the version window from its design, binds each named control to its designed widget, and
// makes the OK button hide the window when clicked.
FormRef<TAboutBox> AboutBox;

TAboutBox::TAboutBox()
    : m_ui(buildDesign<Ui::TAboutBox>())
    , ProductName(m_ui->ProductName)
    , Version(m_ui->Version)
    , Copyright(m_ui->Copyright)
    , OKButton(m_ui->OKButton)
    , URLLabel1(m_ui->URLLabel1)
    , URLLabel2(m_ui->URLLabel2)
{
    OKButton.onClick = [this] { OKButtonClick(); };
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::OKButtonClick()
{
    hide();
}
