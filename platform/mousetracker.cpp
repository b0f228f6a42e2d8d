// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "mousetracker.h"

#include "dispatch.h"

#include <QMouseEvent>
#include <QWidget>

MouseTracker::MouseTracker(QWidget &widget)
    : m_widget(widget)
{
    // The tracker filters events only and takes no part in who owns the widget.
    widget.installEventFilter(this);
}

bool MouseTracker::eventFilter(QObject *watched, QEvent *event)
{
    // Events of any other object that this filter might see are ignored.
    if (watched != &m_widget)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        moveTo(true);
        break;
    case QEvent::Leave:
        moveTo(false);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press first counts as an enter, so onEnter always comes before onPress.
        moveTo(true);
        run(onPress);
        break;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Inside or outside is only recomputed while a button is held; the point is tested against
        // the widget's own rect.
        if (mouse->buttons() != Qt::NoButton)
            moveTo(m_widget.rect().contains(mouse->position().toPoint()));
        break;
    }
    case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        moveTo(m_widget.rect().contains(at));
        if (onRelease)
            dispatchEvent([this, at] { onRelease(at); });
        break;
    }
    default:
        break;
    }
    // Always false, so the widget still receives every event itself.
    return false;
}

void MouseTracker::moveTo(bool inside)
{
    // Repeated enters or leaves are dropped, so onEnter and onLeave strictly alternate.
    if (inside == m_inside)
        return;
    m_inside = inside;
    run(inside ? onEnter : onLeave);
}

void MouseTracker::run(const std::function<void()> &handler)
{
    if (handler)
        dispatchEvent(handler);
}
