// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "keymark.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

// The mark is parented to the widget, so it is deleted along with the widget. The update request
// makes a widget that is already visible show the mark without waiting for its next repaint.
KeyMark::KeyMark(QWidget *widget, const QString &mark)
    : QObject(widget)
    , m_widget(widget)
    , m_mark(mark)
{
    widget->installEventFilter(this);
    widget->update();
}

void KeyMark::setMark(const QString &mark)
{
    m_mark = mark;
    // Asking for a repaint makes a changed mark, or a mark cleared to empty, show at once.
    m_widget->update();
}

bool KeyMark::eventFilter(QObject *watched, QEvent *event)
{
    // Paint events of a disabled widget, or of one with an empty mark, pass to the widget
    // untouched, as do all other events.
    if (watched != m_widget || event->type() != QEvent::Paint || !m_widget->isEnabled()
        || m_mark.isEmpty())
        return false;
    // The widget paints first (event() bypasses the filters), the mark goes on top.
    static_cast<QObject *>(m_widget)->event(event);
    QPainter painter(m_widget);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(m_widget->palette().color(QPalette::Disabled, QPalette::ButtonText));
    // The mark is drawn in a 12 by 12 pixel box at (4, 2), in the disabled button text colour, on
    // top of what the widget just painted.
    painter.drawText(QRect(4, 2, 12, 12), Qt::AlignLeft | Qt::AlignTop, m_mark);
    // Returning true stops Qt from delivering this paint event a second time, since the widget has
    // already handled it.
    return true;
}
