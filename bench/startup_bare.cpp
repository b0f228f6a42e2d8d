// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The start-up baseline: Qt's own start with one bare window, up to its first paint.
#include "firstpaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    reportFirstPaint(window);
    window.show();
    return QApplication::exec();
}
