// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

// What the teacher's commands need from the rest of the program. The main window implements
// it with the editor, so that the commands never include a window of their floor.
class TeacherHost
{
public:
    /** Opens the problem file at @p path in the editor and shows the editor. */
    virtual void editProblemFile(const QString &path) = 0;

protected:
    ~TeacherHost() = default;
};
