// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QObject>

class TForm1;
class QKeyEvent;

// The drill from the keyboard, wherever the focus is in the main window: 1 to 7 press the choice
// buttons in reading order, Backspace takes back the last group, Enter is the next step and
// Escape is CLEAR. Only the question-count box keeps its keys while it has the focus; Enter
// there ends the number and leaves the box.
class DrillKeys : public QObject
{
public:
    explicit DrillKeys(TForm1 &form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool press(const QKeyEvent &key);

    TForm1 &m_form;
};
