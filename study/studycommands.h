// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tfiledialog.h"
#include "problem/stringlist.h"
#include "report/schoolreport.h"
#include "study/historyrecorder.h"
#include "study/statementrecorder.h"
#include "study/studyhost.h"

#include <QString>
#include <memory>
#include <vector>

class TForm;
class TProgressWindow;

// The learner's commands of the main window's Study menu, and the history the drill writes:
// drills of review made in memory from the open file, the progress window and the export.
class StudyCommands
{
public:
    /** Dialogs open over @p owner; the drill and its file are @p host's. */
    StudyCommands(TForm &owner, StudyHost &host);
    ~StudyCommands();
    StudyCommands(const StudyCommands &) = delete;
    StudyCommands &operator=(const StudyCommands &) = delete;

    TFileDialog ExportDialog; // where the history's CSV goes

    HistoryRecorder &recorder() { return m_recorder; }
    /** The statements for the school's record store, once a teacher set one up. */
    StatementRecorder &statements() { return m_statements; }
    SchoolReport &schoolReport() { return m_schoolReport; }
    /** Tells the history's failure of this answer, if any, once the window shows the score. */
    void tellPendingFault();

    /** A drill of the open file's records that are due, most overdue first. */
    void reviewDue();
    /** A drill of the open file's records answered wrong in its last drill. */
    void reviewWrong();
    void showProgress();
    void exportHistory();

    /** The progress window, made on first use. */
    TProgressWindow &progress();

private:
    /** The open file's lines as the file holds them now. */
    StringList fileLines() const;
    void startDrill(const StringList &lines, const std::vector<int> &records, const QString &name);
    void tell(const QString &text);

    StudyHost &m_host;
    HistoryRecorder m_recorder;
    StatementRecorder m_statements;
    SchoolReport m_schoolReport;
    QString m_pendingFault;
    std::unique_ptr<TProgressWindow> m_progress;
};
