// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "platform/dispatch.h"
#include "platform/tapplication.h"
#include "programwindows.h"
#include "quiz/kumiro22.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <exception>

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    try {
        createProgramWindows(application);
        // A problem file named on the command line (as the desktop does) is opened at once.
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() > 1)
            dispatchEvent(
                [&] { Form1->openProblemFile(QFileInfo(arguments.at(1)).absoluteFilePath()); });
        application.run();
    } catch (const std::exception &error) {
        TApplication::showException(error);
    }
    return 0;
}
