// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tcombobox.h"

#include "problem/cp932codec.h"
#include "cp932validator.h"
#include "dispatch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

TComboBox::TComboBox(QComboBox *comboBox)
    : TControl(comboBox)
    , m_text(encodeCp932(comboBox->currentText()))
    , m_shown(comboBox->currentText())
{
    if (comboBox->lineEdit()) {
        // Inline completion would turn a typed "1" into "10" of the list while the change
        // event has already seen "1".
        comboBox->setCompleter(nullptr);
        m_validator = new Cp932Validator(comboBox);
        comboBox->setValidator(m_validator);
    }
    showText();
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
    showText();
}

// The list's selection follows the text: a text that is not an entry selects none, so that
// the arrow keys start from the top of the list.
void TComboBox::showText()
{
    QSignalBlocker quiet(comboBox());
    if (m_validator)
        m_validator->quiet = true;
    comboBox()->setCurrentIndex(comboBox()->findText(m_shown));
    comboBox()->setEditText(m_shown);
    if (m_validator)
        m_validator->quiet = false;
}
