// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The program's start as app/kumiro21.cpp does it: the four windows, then the main window shown,
// up to its first paint.
#include "about/unit1.h"
#include "editor/kumedit.h"
#include "firstpaint.h"
#include "platform/tapplication.h"
#include "platform/tform.h"
#include "quiz/kumiro22.h"
#include "results/unit2.h"

#include <QMainWindow>

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    application.setTitle(Cp932String::fromAscii("kumiro21"));
    application.setHelpFile(Cp932String::fromAscii("Kumihelp.hlp"));
    application.createForm(Form1);
    application.createForm(AboutBox);
    application.createForm(Form2);
    application.createForm(KumiEdit);
    reportFirstPaint(*Form1->window());
    return application.run();
}
