// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "URLLabel.h"

#include "problem/cp932codec.h"
#include "platform/screencursors.h"
#include "platform/services.h"

#include <QLabel>

namespace {

// Every label loads the hand again, so the table keeps one, as the last label left it.
void installHandCursor()
{
    if (const auto hand = loadCursorResource(QStringLiteral(":/cursors/HANDPOINT")))
        setScreenCursor(kHandPointCursor, *hand);
    else
        removeScreenCursor(kHandPointCursor);
}

} // namespace

TURLLabel::TURLLabel(QLabel *label)
    : TLabel(label)
    , executable(label->property("executable").toBool())
    , m_hotColor(0, 255, 255)
    , m_pushedColor(255, 0, 0)
    , m_savedColor(font().color)
    , m_mouse(*label)
{
    installHandCursor();
    setCursor(kHandPointCursor);
    m_mouse.onEnter = [this] { mouseEnter(); };
    m_mouse.onLeave = [this] { mouseLeave(); };
    m_mouse.onPress = [this] { mouseDown(); };
    m_mouse.onRelease = [this](QPoint at) { mouseUp(at); };
}

void TURLLabel::setHotTrack(bool hotTrack)
{
    if (hotTrack == m_hotTrack)
        return;
    m_hotTrack = hotTrack;
    // Turned off while hot or pushed, the text would keep that colour for good.
    if (!hotTrack && m_look != Look::Normal)
        showLook(Look::Normal);
    else
        repaint();
}

void TURLLabel::setHotColor(const QColor &color)
{
    change(m_hotColor, color);
}

void TURLLabel::setPushedColor(const QColor &color)
{
    change(m_pushedColor, color);
}

template<class T> void TURLLabel::change(T &setting, const T &value)
{
    if (setting == value)
        return;
    setting = value;
    repaint();
}

void TURLLabel::setCursor(int number)
{
    m_cursor = number;
    widget()->setCursor(screenCursor(number));
}

void TURLLabel::mouseEnter()
{
    if (!m_hotTrack)
        return;
    m_savedColor = font().color;
    showLook(Look::Hot);
}

void TURLLabel::mouseLeave()
{
    if (m_hotTrack)
        showLook(Look::Normal);
}

void TURLLabel::mouseDown()
{
    if (m_hotTrack)
        showLook(Look::Pushed);
    // Handed over on every press; whatever the desktop makes of it is its own affair.
    if (executable)
        shellOpen(decodeCp932(caption()));
}

void TURLLabel::mouseUp(QPoint at)
{
    if (m_hotTrack)
        showLook(widget()->rect().contains(at) ? Look::Hot : Look::Normal);
}

void TURLLabel::showLook(Look look)
{
    m_look = look;
    switch (look) {
    case Look::Normal:
        setFontColor(m_savedColor);
        break;
    case Look::Hot:
        setFontColor(m_hotColor);
        break;
    case Look::Pushed:
        setFontColor(m_pushedColor);
        break;
    }
    repaint();
}
