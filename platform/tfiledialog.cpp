// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tfiledialog.h"

#include "filefilter.h"
#include "tform.h"

#include <QFileDialog>
#include <QMainWindow>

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

TFileDialog::~TFileDialog() = default;

bool TFileDialog::execute()
{
    return runner() ? runner()(*this) : runQtDialog();
}

SeamRestorer TFileDialog::setRunner(std::function<bool(TFileDialog &)> newRunner)
{
    return SeamRestorer::replace(runner(), std::move(newRunner));
}

bool TFileDialog::runQtDialog()
{
    if (!m_dialog) {
        m_dialog = std::make_unique<QFileDialog>(m_owner.window());
        m_dialog->setAcceptMode(
            m_kind == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        m_dialog->setFileMode(QFileDialog::AnyFile);
        m_dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    const QStringList filters = qtNameFilters(filter);
    m_dialog->setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        m_dialog->selectNameFilter(filters[filterIndex - 1]);
    m_dialog->setDefaultSuffix(defaultExt);
    m_dialog->selectFile(fileName);

    if (m_dialog->exec() != QDialog::Accepted || m_dialog->selectedFiles().isEmpty())
        return false;
    fileName = m_dialog->selectedFiles().constFirst();
    filterIndex = filters.indexOf(m_dialog->selectedNameFilter()) + 1;
    return true;
}
