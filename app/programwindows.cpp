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
    application.createForm(AboutBox);
    application.createForm(Form2);
    application.createForm(KumiEdit);
}
