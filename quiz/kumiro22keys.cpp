// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The main window's drill keys: what Backspace and Enter do, and the order of 1 to 7.
#include "kumiro22.h"

#include "platform/services.h"

#include <QApplication>
#include <QMainWindow>
#include <algorithm>

std::array<TButton *, 7> TForm1::readingOrder()
{
    return {&Btn8, &Btn2, &Btn3, &Btn1, &Btn5, &Btn6, &Btn4};
}

std::vector<TButton *> TForm1::keyedChoices()
{
    std::vector<TButton *> keyed;
    for (TButton *button : readingOrder()) {
        if (!button->caption().empty())
            keyed.push_back(button);
    }
    return keyed;
}

void TForm1::numberChoiceKeys()
{
    const std::vector<TButton *> keyed = keyedChoices();
    for (TButton *button : readingOrder()) {
        const auto at = std::find(keyed.begin(), keyed.end(), button);
        const bool holdsGroup = at != keyed.end();
        button->setKeyMark(holdsGroup ? QString::number(at - keyed.begin() + 1) : QString());
        button->setTakesFocus(holdsGroup);
    }
}

void TForm1::takeBack()
{
    // Only while the answer is being built: CLEAR is enabled exactly then.
    if (!Clear.enabled())
        return;
    const int choice = session->takeBackWordGroup();
    if (choice < 0)
        return;
    Label2.setCaption(session->answer());
    choiceButtons()[choice]->setEnabled(true);
}

void TForm1::nextStep()
{
    if (Btn7.enabled())
        Btn7.click();
    else if (NEXT.enabled() && !verdictJustShown())
        NEXT.click();
}

bool TForm1::verdictJustShown() const
{
    // Keys only: a click on NEXT is a choice the learner made looking at the screen.
    constexpr qint64 kKeysHeldMs = 500;
    return m_verdictShownAt && elapsedMilliseconds() - *m_verdictShownAt < kKeysHeldMs;
}

void TForm1::leaveCountBox()
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == ComboBox1.widget() || ComboBox1.widget()->isAncestorOf(focus)))
        window()->setFocus();
}
