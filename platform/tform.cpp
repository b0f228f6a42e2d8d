// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tform.h"

#include "problem/cp932codec.h"
#include "dispatch.h"
#include "formwindow.h"
#include "literaltitle.h"
#include "tapplication.h"
#include "widgetfont.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>

namespace {

// A colour of the design: a name or #rrggbb, or the system's "windowText"; none keeps the inherited
// one.
QColor designColor(const QString &name)
{
    if (name.isEmpty())
        return {};
    if (name == QLatin1String("windowText"))
        return QApplication::palette().color(QPalette::WindowText);
    return QColor(name);
}

void applyFontProperties(QWidget &widget)
{
    const QVariant pixels = widget.property("fontPixels");
    const QColor color = designColor(widget.property("fontColor").toString());
    if (pixels.isValid()) {
        // The design gives the height: measuring the font it replaces would make Qt load a font
        // for a height that is never shown.
        TFont font = widgetFont(widget, pixels.toInt());
        font.color = color;
        applyWidgetFont(widget, font);
    } else if (color.isValid()) {
        applyTextColor(widget, color);
    }
    const QVariant background = widget.property("background");
    if (background.isValid()) {
        QPalette palette = widget.palette();
        if (background.toString() != QLatin1String("buttonFace"))
            palette.setColor(QPalette::Window, QColor(background.toString()));
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
    }
}

} // namespace

TForm::TForm()
    : m_window(std::make_unique<FormWindow>(*this))
{
}

TForm::~TForm() = default;

QMainWindow *TForm::window() const
{
    return m_window.get();
}

void TForm::applyDesign()
{
    QMainWindow &window = *m_window;
    setCaption(encodeCp932(window.windowTitle()));

    // Children first (the list is in pre-order): a control has its own font before its parent's
    // reaches it, so that no font is made for the parent's height in a control that never shows
    // it. A control's own font and colour win over inherited ones in either order.
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        applyFontProperties(**child);
    applyFontProperties(window);

    const QSize client(
        window.property("clientWidth").toInt(), window.property("clientHeight").toInt());
    QWidget *central = window.centralWidget();
    if (central && client.isValid()) {
        if (window.property("borderStyle").toString() == QLatin1String("sizeable")) {
            window.resize(client);
        } else {
            central->setFixedSize(client);
            window.layout()->setSizeConstraint(QLayout::SetFixedSize);
            window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
        }
    }
    if (window.property("borderStyle").toString() == QLatin1String("dialog"))
        window.setWindowFlags(
            Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QString position = window.property("position").toString();
    m_centreOnFirstShow = position == QLatin1String("screenCenter");
    if (position == QLatin1String("designed"))
        window.move(window.property("left").toInt(), window.property("top").toInt());
}

void TForm::setCaption(const Cp932String &caption)
{
    m_caption = caption;
    m_window->setWindowTitle(literalTitle(decodeCp932(caption)));
}

bool TForm::visible() const
{
    return m_window->isVisible();
}

void TForm::show()
{
    const bool centre = m_centreOnFirstShow && !m_shownBefore;
    m_shownBefore = true;
    m_window->show();
    // Centred once the window is shown, when its frame is known.
    if (centre) {
        if (const QScreen *screen = m_window->screen()) {
            QRect frame = m_window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_window->move(frame.topLeft());
        }
    }
    m_window->raise();
    m_window->activateWindow();
}

void TForm::hide()
{
    m_window->hide();
}

void TForm::close()
{
    m_window->close();
}

int TForm::clientWidth() const
{
    return m_window->centralWidget() ? m_window->centralWidget()->width() : m_window->width();
}

int TForm::clientHeight() const
{
    return m_window->centralWidget() ? m_window->centralWidget()->height() : m_window->height();
}

void TForm::handleClose(bool &accept)
{
    const bool isMainForm
        = TApplication::instance() && TApplication::instance()->mainForm() == this;
    TCloseAction action = isMainForm ? TCloseAction::Free : TCloseAction::Hide;
    if (onClose)
        dispatchEvent([&] { onClose(action); });
    accept = action != TCloseAction::None;
    if (action == TCloseAction::Free && isMainForm)
        TApplication::instance()->terminate();
}

void TForm::handleShow()
{
    if (onShow)
        dispatchEvent(onShow);
}
