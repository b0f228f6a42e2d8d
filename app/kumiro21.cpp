// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "check/librarysearch.h"
#include "commandline.h"
#include "platform/dispatch.h"
#include "platform/tapplication.h"
#include "programwindows.h"
#include "quiz/kumiro22.h"

#include <QFileInfo>
#include <exception>

int main(int argc, char **argv)
{
    LibrarySearch::limitToProgramAndSystem();
    // Answered before Qt starts: --help and --version need no display.
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.request != CommandLine::Request::Run)
        return answerCommandLine(commandLine);

    TApplication application(argc, argv);
    try {
        createProgramWindows(application);
        // A problem file named on the command line (as the desktop does) is opened at once.
        if (commandLine.problemFile) {
            const QString path = QFileInfo(*commandLine.problemFile).absoluteFilePath();
            dispatchEvent([&] { Form1->openProblemFile(path); });
        }
        application.run();
    } catch (const std::exception &error) {
        TApplication::showException(error);
    }
    return 0;
}
