// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tcombobox.h"

#include "cp932codec.h"
#include "dispatch.h"

#include <QComboBox>
#include <QLineEdit>

TComboBox::TComboBox(QComboBox *comboBox)
    : TControl(comboBox)
    , m_text(encodeCp932(comboBox->currentText()))
    , m_shown(comboBox->currentText())
{
    auto changed = [this] {
        if (onChange)
            dispatchEvent(onChange);
    };
    // activated and textEdited come only from the user, unlike currentTextChanged.
    QObject::connect(comboBox, &QComboBox::activated, comboBox, changed);
    if (comboBox->lineEdit())
        QObject::connect(comboBox->lineEdit(), &QLineEdit::textEdited, comboBox, changed);
}

QComboBox *TComboBox::comboBox() const
{
    return static_cast<QComboBox *>(widget());
}

Cp932String TComboBox::text() const
{
    const QString current = comboBox()->currentText();
    return current == m_shown ? m_text : encodeCp932(current);
}

void TComboBox::setText(const Cp932String &text)
{
    m_text = text;
    m_shown = decodeCp932(text);
    comboBox()->setEditText(m_shown);
}
