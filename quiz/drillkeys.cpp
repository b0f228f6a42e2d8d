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
    const auto buttons = m_form.readingOrder();
    for (std::size_t k = 0; k < buttons.size(); ++k)
        buttons[k]->setKeyMark(QString::number(k + 1));
}

bool DrillKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const QWidget *countBox = m_form.ComboBox1.widget();
    const QWidget *focus = QApplication::focusWidget();
    // Not for other windows, nor for the menu bar while it has the keyboard (Escape and Enter
    // are the menu's there), nor once the drill is gone at close.
    if (widget->window() != m_form.window() || qobject_cast<QMenuBar *>(widget) || !m_form.drill())
        return false;
    if (widget == countBox || countBox->isAncestorOf(widget)) {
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
    const auto buttons = m_form.readingOrder();
    const bool drillKey = (digit >= 0 && digit < int(buttons.size()))
        || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Escape
        || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // A held key repeats while the sound of the scoring plays; the repeats, held back until it
    // ends, must not press NEXT over the feedback of the answer just scored.
    if (!drillKey || key.isAutoRepeat())
        return drillKey;
    if (digit >= 0 && digit < int(buttons.size())) {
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
