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
{
    m_kept.setBytes(encodeCp932(comboBox->currentText()));
    if (QLineEdit *lineEdit = comboBox->lineEdit()) {
        // Inline completion would turn a typed "1" into "10" of the list while the change
        // event has already seen "1".
        comboBox->setCompleter(nullptr);
        m_validator = new Cp932Validator(m_kept, comboBox);
        comboBox->setValidator(m_validator);
        // Each change is taken as it happens, so that its stretch holds only what the user
        // changed; the validator has let in only what CP932 can hold.
        m_changes = QObject::connect(
            lineEdit, &QLineEdit::textChanged, comboBox, [this](const QString &now) {
                if (!m_showing)
                    m_kept.take(now);
            });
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

// The box may outlive this object; nothing of it may reach m_kept afterwards.
TComboBox::~TComboBox()
{
    QObject::disconnect(m_changes);
    if (m_validator) {
        comboBox()->setValidator(nullptr);
        delete m_validator;
    }
}

QComboBox *TComboBox::comboBox() const
{
    return static_cast<QComboBox *>(widget());
}

Cp932String TComboBox::text() const
{
    return m_kept.bytesFor(comboBox()->currentText());
}

void TComboBox::setText(const Cp932String &text)
{
    m_kept.setBytes(text);
    showText();
}

// The list's selection follows the text: a text that is not an entry selects none, so that
// the arrow keys start from the top of the list.
void TComboBox::showText()
{
    QSignalBlocker quiet(comboBox());
    m_showing = true;
    comboBox()->setCurrentIndex(comboBox()->findText(m_kept.shown()));
    comboBox()->setEditText(m_kept.shown());
    m_showing = false;
}
