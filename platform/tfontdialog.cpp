// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tfontdialog.h"

#include "tform.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QMainWindow>

namespace {

std::function<bool(TFontDialog &)> &runner()
{
    static std::function<bool(TFontDialog &)> instance;
    return instance;
}

} // namespace

TFontDialog::TFontDialog(const TFont &initial, TForm &owner)
    : font(initial)
    , m_owner(owner)
{
}

bool TFontDialog::execute()
{
    // A test runner, when set, answers in place of the Qt dialog and edits this object's font
    // itself.
    if (runner())
        return runner()(*this);

    QFont start(font.name);
    // Set in pixels because TFont keeps its height in pixels, not points.
    start.setPixelSize(font.height);
    start.setBold(font.bold);
    start.setItalic(font.italic);
    start.setUnderline(font.underline);
    start.setStrikeOut(font.strikeOut);
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, start, m_owner.window());
    if (!accepted)
        return false;
    font.name = chosen.family();
    // pixelSize() is -1 when the chosen font was sized in points; QFontInfo then gives the pixel
    // height actually resolved.
    font.height = chosen.pixelSize() > 0 ? chosen.pixelSize() : QFontInfo(chosen).pixelSize();
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    return true;
}

SeamRestorer TFontDialog::setRunner(std::function<bool(TFontDialog &)> newRunner)
{
    return SeamRestorer::replace(runner(), std::move(newRunner));
}
