// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QObject>

class TForm1;
class QFocusEvent;
class QKeyEvent;
class QWidget;

// The drill from the keyboard, wherever the focus is in the main window: 1 to 7 press the choice
// buttons that hold a group, in reading order, Backspace takes back the last group, Enter is the
// next step and Escape is CLEAR. Only the question-count box keeps its keys while it has the focus
// the learner gave it by a click or Tab; Enter there ends the number and leaves the box.
class DrillKeys : public QObject
{
public:
    explicit DrillKeys(TForm1 &form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool press(const QKeyEvent &key);
    bool inCountBox(const QWidget *widget) const;
    void trackCountBoxFocus(const QFocusEvent &focus);
    void giveFocusToTheWindow();

    TForm1 &m_form;
    bool m_countBoxChosen = false;
};
