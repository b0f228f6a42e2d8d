// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The program's start as app/kumiro21.cpp does it: the four windows, then the main window shown,
// up to its first paint.
#include "app/programwindows.h"
#include "firstpaint.h"
#include "platform/tapplication.h"
#include "platform/tform.h"
#include "quiz/kumiro22.h"

#include <QMainWindow>
#include <QStandardPaths>

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    // The windows as a first start shows them, whatever the user running the benchmark chose.
    QStandardPaths::setTestModeEnabled(true);
    createProgramWindows(application);
    reportFirstPaint(*Form1->window());
    return application.run();
}
