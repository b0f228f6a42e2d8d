// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tcontrol.h"

#include "spokennames.h"
#include "widgetfont.h"

#include <QWidget>

TControl::TControl(QWidget *widget)
    : m_widget(widget)
{
    Q_ASSERT(widget);
}

bool TControl::visible() const
{
    // isHidden reads the control's own flag, so a control on a window not yet shown still reports
    // true.
    return !m_widget->isHidden();
}

void TControl::setVisible(bool visible)
{
    m_widget->setVisible(visible);
}

bool TControl::enabled() const
{
    return m_widget->isEnabled();
}

void TControl::setEnabled(bool enabled)
{
    m_widget->setEnabled(enabled);
}

void TControl::setFocus()
{
    m_widget->setFocus(Qt::OtherFocusReason);
}

void TControl::setTakesFocus(bool takesFocus)
{
    // Focus goes to the window before the policy changes, so it lands there and not on the next
    // control in the tab chain.
    if (!takesFocus && m_widget->hasFocus())
        m_widget->window()->setFocus(Qt::OtherFocusReason);
    m_widget->setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::NoFocus);
}

void TControl::setSpokenName(const QString &name)
{
    m_widget->setAccessibleName(name);
}

void TControl::speakTextAs(const QString &what, const QString &unit)
{
    SpokenNames::nameByText(m_widget, what, unit);
}

void TControl::repaint()
{
    m_widget->repaint();
}

int TControl::left() const
{
    return m_widget->x();
}

void TControl::setLeft(int left)
{
    // Only the horizontal position changes; the control keeps its top.
    m_widget->move(left, m_widget->y());
}

int TControl::top() const
{
    return m_widget->y();
}

int TControl::width() const
{
    return m_widget->width();
}

int TControl::height() const
{
    return m_widget->height();
}

TFont TControl::font() const
{
    return widgetFont(*m_widget);
}

void TControl::setFont(const TFont &font)
{
    applyWidgetFont(*m_widget, font);
    // Runs after the widget has the new font, so a self-sizing control measures with it.
    fontChanged();
}

void TControl::setFontSize(int points)
{
    TFont changed = font();
    // Points become pixels at 96 per inch: 9 points is 12 pixels, 10 points rounds to 13; name,
    // style and colour stay.
    changed.setSize(points);
    setFont(changed);
}

void TControl::setFontColor(const QColor &color)
{
    TFont changed = font();
    changed.color = color;
    setFont(changed);
}
