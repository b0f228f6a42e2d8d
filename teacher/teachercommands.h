// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tfiledialog.h"
#include "teacher/teacherhost.h"

#include <memory>

class TForm;
class TClassSummary;
class TLrsClassForm;
class TTeacherReport;

// The teacher's commands of the main window's File menu: a problem file from a table, a table
// from a problem file, a printable worksheet and a class's summary. Each asks for its files,
// runs the conversion that kumiro-convert and kumiro-results run, and shows what came of it.
class TeacherCommands
{
public:
    /** Dialogs and the windows of reports open over @p owner; @p host edits new files. */
    TeacherCommands(TForm &owner, TeacherHost &host);
    ~TeacherCommands();
    TeacherCommands(const TeacherCommands &) = delete;
    TeacherCommands &operator=(const TeacherCommands &) = delete;

    TFileDialog TableDialog; // the table to import
    TFileDialog ProblemDialog; // the problem file to export or print
    TFileDialog SaveProblemDialog; // where an import writes its problem file
    TFileDialog SaveTableDialog; // where an export writes its table
    TFileDialog SavePdfDialog; // where the worksheet goes
    TFileDialog LogsDialog; // several results logs at once

    /** Imports a table; the new problem file then opens in the editor. Errors are listed. */
    void importTable();
    void exportTable();
    void makeWorksheet();
    void summariseClass();
    /** The class's summary read from the school's learning record store. */
    void summariseClassFromLrs();
    TLrsClassForm &lrsForm();

    /** The window that lists import errors and the records an export did not cut. */
    TTeacherReport &report();
    /** The window that shows a class's summary. */
    TClassSummary &summary();

private:
    TForm &m_owner;
    TeacherHost &m_host;
    std::unique_ptr<TTeacherReport> m_report;
    std::unique_ptr<TClassSummary> m_summary;
    std::unique_ptr<TLrsClassForm> m_lrsForm;
};
