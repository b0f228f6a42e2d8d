// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "drillkeys.h"

#include "kumiro22.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

DrillKeys::DrillKeys(TForm1 &form)
    : m_form(form)
{
    // Filtered at the application, so that the keys reach the drill from any control.
    qApp->installEventFilter(this);
    // A control disabled while it holds the focus hands it on to the next one; the count box
    // must not take it that way, or the next digits would be typed into it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old && now && !old->isEnabled() && inCountBox(now))
            giveFocusToTheWindow();
    });
}

void DrillKeys::giveFocusToTheWindow()
{
    m_form.window()->setFocus(Qt::OtherFocusReason);
}

// While a question is answered, the count box keeps its keys only once the learner has chosen it,
// by a click or Tab; the focus that comes to it otherwise (the window activated, a control
// disabled) goes back to the window.
void DrillKeys::trackCountBoxFocus(const QFocusEvent &focus)
{
    const Qt::FocusReason reason = focus.reason();
    const bool chosen = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
        || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if (focus.gotFocus()) {
        if (chosen)
            m_countBoxChosen = true;
        else if (!m_countBoxChosen)
            QTimer::singleShot(0, this, [this] {
                if (!m_countBoxChosen && m_form.Clear.enabled()
                    && inCountBox(QApplication::focusWidget()))
                    giveFocusToTheWindow();
            });
    } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        m_countBoxChosen = false;
    }
}

bool DrillKeys::inCountBox(const QWidget *widget) const
{
    const QWidget *countBox = m_form.ComboBox1.widget();
    return widget == countBox || countBox->isAncestorOf(widget);
}

bool DrillKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && inCountBox(static_cast<QWidget *>(watched))) {
        trackCountBoxFocus(*static_cast<QFocusEvent *>(event));
        return false;
    }
    // Space presses a focused NEXT: held back, as Enter is, right after a verdict.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && watched == m_form.NEXT.widget()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && m_form.verdictJustShown())
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const QWidget *focus = QApplication::focusWidget();
    // Not for other windows, nor for the menu bar while it has the keyboard (Escape and Enter
    // are the menu's there), nor once the drill is gone at close.
    if (widget->window() != m_form.window() || qobject_cast<QMenuBar *>(widget) || !m_form.drill())
        return false;
    if (inCountBox(widget) && !m_countBoxChosen && m_form.Clear.enabled()) {
        // While a question is answered the box keeps no keys the learner did not give it.
        return press(*static_cast<QKeyEvent *>(event));
    }
    if (inCountBox(widget)) {
        // Enter ends the number typed: the box takes it, the next Enter is the drill's.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            QTimer::singleShot(0, m_form.window(), [this] { m_form.window()->setFocus(); });
        return false;
    }
    // The typing line keeps its keys but Enter and Escape, which are the drill's.
    if (widget == m_form.TypeEdit1.widget()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
            return false;
    }
    // A key the focus ignored goes on to its parents: only its first receiver counts.
    if (focus && widget != focus)
        return false;
    return press(*static_cast<QKeyEvent *>(event));
}

bool DrillKeys::press(const QKeyEvent &key)
{
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    const int digit = key.key() - Qt::Key_1;
    const auto buttons = m_form.keyedChoices();
    const bool digitKey = digit >= 0 && digit < int(m_form.readingOrder().size());
    const bool drillKey = digitKey || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Escape
        || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // A held key repeats while the sound of the scoring plays; the repeats, held back until it
    // ends, must not press NEXT over the feedback of the answer just scored.
    if (!drillKey || key.isAutoRepeat())
        return drillKey;
    if (digitKey) {
        if (digit < int(buttons.size()))
            buttons[digit]->click();
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Backspace:
        m_form.takeBack();
        return true;
    case Qt::Key_Escape:
        m_form.Clear.click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_form.nextStep();
        return true;
    default:
        return false;
    }
}
