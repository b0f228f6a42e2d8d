// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/formref.h"
#include "platform/tbutton.h"
#include "platform/tfiledialog.h"
#include "platform/tform.h"
#include "platform/tlabel.h"
#include "platform/tmemo.h"
#include "platform/ttimer.h"

#include <memory>

namespace Ui {
class TForm2;
}

// The results window: the log of the drill, a clock, and saving the log.
class TForm2 : public TForm
{
public:
    TForm2();
    ~TForm2() override;

private:
    std::unique_ptr<Ui::TForm2> m_ui; // built first: the controls below bind to it

public:
    TMemo Memo1; // the log
    TTimer Timer1;
    TFileDialog SaveDialog1;
    TLabel Label1;
    TLabel Label2; // the date
    TButton BitBtn2; // save
    TButton BitBtn1; // close
    TLabel Label3; // the time

    void Timer1Timer();
    void BitBtn2Click();

    /**
     * Before the log's lines can be lost: when it holds lines not saved, asks whether to save
     * them. False when the learner cancels or the save fails (the log is then kept).
     */
    bool maybeSave();
    /** 結果をクリア: a clean log, once unsaved lines are saved or given up. */
    void clearLog();

private:
    /** Saves the log to a file the learner chooses; false when the dialog is cancelled. */
    bool saveToChosenFile();
};

extern FormRef<TForm2> Form2;
