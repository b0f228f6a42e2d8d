// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>
#include <QStringList>

/**
 * Where a save dialog starts. The program's own folder is no place for a learner's files: its
 * uninstaller removes it, and the start menu's shortcut makes it the working folder, where a
 * dialog that proposes a bare name would otherwise start. A save dialog starts beside the file
 * it proposes when that is in a folder outside the program's folders (a file the user opened
 * from there keeps saving beside itself); else in the last folder the user saved to outside
 * them; else in Documents (or home, where there is no Documents folder). A folder that no longer
 * exists is passed over.
 */
namespace SaveFolder {

/** Where the rule looks. */
struct Places
{
    QString lastSaved;
    /** Documents, then home: the first that exists and is not the program's is taken. */
    QStringList fallbacks;
    QStringList program;
};

/** A save dialog's start: its folder, and the proposed file's name, in that folder or not. */
struct Start
{
    QString folder;
    QString fileName;
};

/** Where a save dialog that proposes @p suggested starts among @p places. A suggested file
 * keeps its name; it loses its folder when that is relative, gone or the program's. */
Start startOf(const QString &suggested, const Places &places);

/** The same among this program's folders, the user's and the last save folder kept in the
 * settings. */
Start startOf(const QString &suggested);

/** Keeps @p savedFile's folder as where the next save dialog starts, unless it is the
 * program's. */
void rememberSaved(const QString &savedFile);

/** Whether @p path is one of @p folders or lies inside one. Letter case is ignored: Windows
 * ignores it in names, and elsewhere a wrong match only starts a dialog in Documents. */
bool isInside(const QString &path, const QStringList &folders);

} // namespace SaveFolder
