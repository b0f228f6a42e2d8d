// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Problem files for the tests: a title and records whose lines tell where they come from.
namespace ProblemFiles {

// A title line and `records` records of eleven lines each ("J1/hint1", "E1", "c1.1".. "c1.7",
// "end1", "head1" for the first), CR LF at every line end, plus `extraLines` lines after them.
inline QByteArray records(int records, int extraLines = 0, const QByteArray &title = "Test set")
{
    QByteArray text = title + "\r\n";
    for (int r = 1; r <= records; ++r) {
        const QByteArray n = QByteArray::number(r);
        text += "J" + n + "/hint" + n + "\r\nE" + n + "\r\n";
        for (int c = 1; c <= 7; ++c)
            text += "c" + n + "." + QByteArray::number(c) + "\r\n";
        text += "end" + n + "\r\nhead" + n + "\r\n";
    }
    for (int i = 1; i <= extraLines; ++i)
        text += "extra" + QByteArray::number(i) + "\r\n";
    return text;
}

// Records a student can answer: "Qn" asks for "I have a pen." from the head "I", the groups
// "have" and "a" (choice lines 1 and 2, the others empty) and the end " pen.".
inline QByteArray answerable(int records)
{
    QByteArray text = "Drill\r\n";
    for (int r = 1; r <= records; ++r) {
        text += "Q" + QByteArray::number(r) + "/hint\r\nI have a pen.\r\nhave\r\na\r\n";
        text += QByteArray("\r\n").repeated(5) + " pen.\r\nI\r\n";
    }
    return text;
}

inline void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
}

inline QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the test file %s", qPrintable(path));
    return file.readAll();
}

} // namespace ProblemFiles
