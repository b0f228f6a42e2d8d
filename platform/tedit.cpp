// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tedit.h"

#include "problem/cp932codec.h"
#include "onelinevalidator.h"

#include <QLineEdit>
#include <limits>

TEdit::TEdit(QLineEdit *edit)
    : TControl(edit)
    , m_text(encodeCp932(edit->text()))
    , m_shown(edit->text())
{
    // Problem-file lines have no length limit; Qt's default would cut them at 32767.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new OneLineValidator(edit));
}

QLineEdit *TEdit::edit() const
{
    return static_cast<QLineEdit *>(widget());
}

Cp932String TEdit::text() const
{
    const QString current = edit()->text();
    return current == m_shown ? m_text : encodeCp932(current);
}

void TEdit::setText(const Cp932String &text)
{
    m_text = text;
    m_shown = decodeCp932(text);
    edit()->setText(m_shown);
}
