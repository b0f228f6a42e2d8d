// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// A start-up baseline with the main window's design and nothing of ours: the design file built by
// uic, each control's font set to its height in pixels and its colours, the window shown. It costs
// what Qt needs for this design (its ten sizes and weights of one face, its sixty controls drawn),
// so that the program's start can be told apart from the design's.
#include "firstpaint.h"
#include "ui_kumiro22.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>

namespace {

// The design's colours are names Qt knows, or "windowText" for the system's own.
void applyColour(QWidget &widget, QPalette::ColorRole role, const QVariant &name)
{
    if (!name.isValid() || name.toString() == QLatin1String("windowText"))
        return;
    QPalette palette = widget.palette();
    palette.setColor(role, QColor(name.toString()));
    widget.setPalette(palette);
}

void applyDesignedLook(QWidget &widget)
{
    const QVariant pixels = widget.property("fontPixels");
    if (pixels.isValid()) {
        QFont font = widget.font();
        font.setPixelSize(pixels.toInt());
        widget.setFont(font);
    }
    applyColour(widget,
        widget.inherits("QAbstractButton") ? QPalette::ButtonText : QPalette::WindowText,
        widget.property("fontColor"));
    const QVariant background = widget.property("background");
    if (background.isValid() && background.toString() != QLatin1String("buttonFace")) {
        applyColour(widget, QPalette::Window, background);
        widget.setAutoFillBackground(true);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The design's face, as the program finds it on Debian.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QMainWindow window;
    Ui::TForm1 design;
    design.setupUi(&window);
    // Children first: a control's own height is set before its parent's reaches it, so that no
    // font is made for a height that is never shown.
    const QList<QWidget *> controls = window.findChildren<QWidget *>();
    for (auto control = controls.rbegin(); control != controls.rend(); ++control)
        applyDesignedLook(**control);
    applyDesignedLook(window);
    window.centralWidget()->setFixedSize(
        window.property("clientWidth").toInt(), window.property("clientHeight").toInt());
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    reportFirstPaint(window);
    window.show();
    return QApplication::exec();
}
