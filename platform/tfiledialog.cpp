// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tfiledialog.h"

#include "filefilter.h"
#include "savefolder.h"
#include "settings.h"
#include "tform.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QRegularExpression>

namespace {

std::function<bool(TFileDialog &)> &runner()
{
    static std::function<bool(TFileDialog &)> instance;
    return instance;
}

} // namespace

TFileDialog::TFileDialog(Kind kind, TForm &owner)
    : m_kind(kind)
    , m_owner(owner)
{
}

bool TFileDialog::execute()
{
    m_startFolder.clear();
    if (m_kind == Kind::Save) {
        SaveFolder::Start start = SaveFolder::startOf(fileName);
        m_startFolder = std::move(start.folder);
        fileName = std::move(start.fileName);
    }
    const bool accepted = runner() ? runner()(*this) : runQtDialog();
    if (!accepted || fileName.isEmpty())
        return accepted;
    if (m_kind == Kind::Save)
        SaveFolder::rememberSaved(fileName);
    else
        Settings::setValue(folderKey(), QFileInfo(fileName).absolutePath());
    return accepted;
}

QString TFileDialog::rememberedFolder() const
{
    return Settings::value(folderKey()).toString();
}

// One folder per window, kind of dialog and kind of file (the filter's first pattern), so that
// the tables a teacher imports and the problem files a learner opens keep their own folders.
QString TFileDialog::folderKey() const
{
    static const char *const kinds[] = {"open", "save", "openSeveral"};
    QString pattern = filter.section(QLatin1Char('|'), 1, 1);
    pattern.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return QStringLiteral("folders/%1-%2-%3")
        .arg(m_owner.window()->objectName(), QLatin1String(kinds[int(m_kind)]), pattern);
}

SeamRestorer TFileDialog::setRunner(std::function<bool(TFileDialog &)> newRunner)
{
    return SeamRestorer::replace(runner(), std::move(newRunner));
}

// A fresh dialog for every run, as QFileDialog's own static functions make: a dialog kept hidden
// after its run can leave its name-completion popup on screen, where it swallows the next click.
// What the user would expect the dialog to remember is carried over here instead.
bool TFileDialog::runQtDialog()
{
    QFileDialog dialog(m_owner.window());
    dialog.setAcceptMode(m_kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(
        m_kind == Kind::OpenSeveral ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    if (!m_state.isEmpty()) {
        dialog.restoreState(m_state);
        dialog.restoreGeometry(m_geometry);
    }
    if (m_kind == Kind::Save)
        dialog.setDirectory(m_startFolder);
    else if (!m_state.isEmpty())
        dialog.setDirectory(m_directory);
    else if (const QString folder = rememberedFolder(); !folder.isEmpty())
        dialog.setDirectory(folder);
    const QStringList filters = qtNameFilters(filter);
    dialog.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    dialog.setDefaultSuffix(defaultExt);
    dialog.selectFile(fileName);

    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    m_state = dialog.saveState();
    m_geometry = dialog.saveGeometry();
    m_directory = dialog.directory().absolutePath();
    if (!accepted)
        return false;
    fileNames = dialog.selectedFiles();
    fileName = fileNames.constFirst();
    filterIndex = filters.indexOf(dialog.selectedNameFilter()) + 1;
    return true;
}
