// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/mousetracker.h"
#include "platform/tlabel.h"

#include <QColor>

/** The program's pointing hand in the screen's table of cursors. */
inline constexpr int kHandPointCursor = 32761;

/**
 * A label that behaves like a link. Its text turns hotColor under the pointer and pushedColor
 * while it is pressed, the pointer shows the hand over it, and with executable on every press
 * hands the caption to the desktop's default handler. The design turns executable on with the
 * label's "executable" property; everything else starts at its default.
 */
class TURLLabel : public TLabel
{
public:
    explicit TURLLabel(QLabel *label);

    bool executable = false;

    bool hotTrack() const { return m_hotTrack; }
    void setHotTrack(bool hotTrack);
    const QColor &hotColor() const { return m_hotColor; }
    void setHotColor(const QColor &color);
    const QColor &pushedColor() const { return m_pushedColor; }
    void setPushedColor(const QColor &color);

    /** The number of the pointer's shape over the label in the screen's table of cursors. */
    int cursor() const { return m_cursor; }
    void setCursor(int number);

private:
    enum class Look { Normal, Hot, Pushed };

    void mouseEnter();
    void mouseLeave();
    void mouseDown();
    void mouseUp(QPoint at);
    void showLook(Look look);
    template<class T> void change(T &setting, const T &value);

    bool m_hotTrack = true;
    QColor m_hotColor;
    QColor m_pushedColor;
    int m_cursor = 0;
    Look m_look = Look::Normal;
    QColor m_savedColor; // the text's own colour, shown again when it is no longer hot
    MouseTracker m_mouse;
};
