// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "programwindows.h"

#include "about/unit1.h"
#include "editor/kumedit.h"
#include "platform/tapplication.h"
#include "problem/cp932string.h"
#include "quiz/kumiro22.h"
#include "results/unit2.h"

void createProgramWindows(TApplication &application)
{
    application.setTitle(Cp932String::fromAscii("kumiro21"));
    application.setHelpFile(Cp932String::fromAscii("Kumihelp.hlp"));
    application.createForm(Form1);
    // The other windows are built at their first use, so the main window shows sooner. The
    // results window's first use is the drill's first log line at the latest (writeLog reaches
    // it), so the log keeps every line of the run, and its clock ticks as it is built.
    application.deferForm(AboutBox);
    application.deferForm(Form2);
    application.deferForm(KumiEdit);
    // The editor seeds the generator when it is created; it does so at start-up still, so that
    // the draws do not depend on when the editor is first opened.
    TKumiEdit::seedGenerator();
}
