// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "desktopcolours.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *kFollows = "followsDesktopColours"; // on the window
constexpr const char *kDesign = "designPalette"; // on each control, while the window follows

bool follows(const QWidget &widget)
{
    return widget.window()->property(kFollows).toBool();
}
} // namespace

namespace DesktopColours {

void follow(QWidget &window, bool desktop)
{
    if (follows(window) == desktop)
        return;
    window.setProperty(kFollows, desktop);
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.prepend(&window);
    for (QWidget *widget : widgets) {
        if (desktop) {
            if (!widget->testAttribute(Qt::WA_SetPalette))
                continue;
            widget->setProperty(kDesign, QVariant::fromValue(widget->palette()));
            widget->setPalette(QPalette()); // nothing of its own: the desktop's, inherited
        } else if (const QVariant design = widget->property(kDesign); design.isValid()) {
            widget->setPalette(design.value<QPalette>());
            widget->setProperty(kDesign, QVariant());
        }
    }
}

QPalette designPalette(const QWidget &widget)
{
    const QVariant design = widget.property(kDesign);
    return design.isValid() ? design.value<QPalette>() : widget.palette();
}

void setDesignPalette(QWidget &widget, const QPalette &palette)
{
    if (follows(widget))
        widget.setProperty(kDesign, QVariant::fromValue(palette));
    else
        widget.setPalette(palette);
}

} // namespace DesktopColours
