// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/stringlist.h"

#include <QString>

// What the Study menu's commands need from the window that runs the drill. The main window
// implements it, so that the commands never include that window.
class StudyHost
{
public:
    /** The path of the problem file the drill has open; empty when none is. */
    virtual QString openFileName() const = 0;
    /** How many questions one drill asks, as the learner typed it in the 出題 box. */
    virtual int drillSize() const = 0;
    /**
     * Opens a drill of @p lines, made in memory from the file at @p path, named @p name while it
     * runs; its answers count for the file's records.
     */
    virtual void openDrillList(const QString &path, const StringList &lines, const QString &name)
        = 0;

protected:
    ~StudyHost() = default;
};
