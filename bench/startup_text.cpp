// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// A start-up baseline with text: Qt's start with one window showing Japanese, which also starts
// the font system and loads a Japanese face. Built twice, the second time linked to Qt Multimedia.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("正しい順に並べなさい。 Put the words in order."));
    reportFirstPaint(window);
    window.show();
    return QApplication::exec();
}
