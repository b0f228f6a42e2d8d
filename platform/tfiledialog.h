// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/seam.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TForm;

/**
 * An open or save dialog kept by its window, so that it remembers the filter and the name
 * chosen last, and the folder it was left in. The filter is written "description|pattern|…";
 * filterIndex counts from 1. A typed name that does not exist is accepted, and the save dialog
 * replaces a file without asking unless confirmOverwrite is set. A save dialog starts where
 * SaveFolder says (savefolder.h), never in the program's own folder.
 */
class TFileDialog
{
public:
    /** OpenSeveral picks any number of existing files, into fileNames. */
    enum class Kind { Open, Save, OpenSeveral };
    TFileDialog(Kind kind, TForm &owner);
    TFileDialog(const TFileDialog &) = delete;
    TFileDialog &operator=(const TFileDialog &) = delete;

    Kind kind() const { return m_kind; }

    QString filter;
    QString defaultExt;
    QString fileName;
    /** Every file picked; fileName is the first of them. */
    QStringList fileNames;
    int filterIndex = 1;
    /** A save dialog asks before it replaces an existing file (the program's own dialogs do not).
     */
    bool confirmOverwrite = false;

    /** Runs the dialog modally; false when the user cancels. */
    bool execute();
    /** The folder of the file last picked in this window's open dialog for such files, in any
     * run. */
    QString rememberedFolder() const;
    /** The folder the save dialog starts in, set by execute() before it runs; empty for an open
     * dialog, which starts where it was left. */
    QString startFolder() const { return m_startFolder; }

    /** Tests answer the dialogs here: set fileName (and filterIndex) and return true, or return
     * false; until the restorer goes. */
    static SeamRestorer setRunner(std::function<bool(TFileDialog &)> runner);

private:
    bool runQtDialog();
    QString folderKey() const;

    Kind m_kind;
    TForm &m_owner;
    // Where the last run left the dialog: its folder, view and size.
    QByteArray m_state;
    QByteArray m_geometry;
    QString m_directory;
    QString m_startFolder;
};
