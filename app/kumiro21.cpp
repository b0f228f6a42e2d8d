// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "about/unit1.h"
#include "editor/kumedit.h"
#include "platform/dispatch.h"
#include "platform/tapplication.h"
#include "problem/cp932string.h"
#include "quiz/kumiro22.h"
#include "results/unit2.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <exception>

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    try {
        application.setTitle(Cp932String::fromAscii("kumiro21"));
        application.setHelpFile(Cp932String::fromAscii("Kumihelp.hlp"));
        application.createForm(Form1);
        application.createForm(AboutBox);
        application.createForm(Form2);
        application.createForm(KumiEdit);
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
