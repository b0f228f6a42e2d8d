// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tbutton.h"
#include "platform/tform.h"
#include "report/lrsclass.h"

#include <functional>
#include <memory>

namespace Ui {
class TLrsClassForm;
}

// Where the class summary reads a class from the school's record store: the endpoint and the
// teacher's key (remembered), the secret (never kept), a problem file or all, and a range of
// days.
class TLrsClassForm : public TForm
{
public:
    TLrsClassForm();
    ~TLrsClassForm() override;

private:
    std::unique_ptr<Ui::TLrsClassForm> m_ui; // built first: the controls below bind to it

public:
    TButton ReadButton;
    TButton CloseButton;

    /** Called with what the teacher asked for, once they click 集計. */
    std::function<void(const LrsClassSource &)> onRead;

    /** Shows the form with what was used last time. */
    void showForm();
    /** What the form asks for now. */
    LrsClassSource source() const;
};
