// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "URLLabel.h"
#include "platform/formref.h"
#include "platform/tbutton.h"
#include "platform/tform.h"
#include "platform/tlabel.h"

#include <memory>

namespace Ui {
class TAboutBox;
}

// The version window: the product, its version, the copyright line and two links.
class TAboutBox : public TForm
{
public:
    TAboutBox();
    ~TAboutBox() override;

private:
    std::unique_ptr<Ui::TAboutBox> m_ui; // built first: the controls below bind to it

public:
    TLabel ProductName;
    TLabel Version;
    TLabel Copyright;
    TButton OKButton;
    TURLLabel URLLabel1; // the home page
    TURLLabel URLLabel2; // the mail address

    void OKButtonClick();

private:
};

extern FormRef<TAboutBox> AboutBox;
