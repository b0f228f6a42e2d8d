// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tedit.h"

#include "onelinevalidator.h"
#include "problem/cp932codec.h"

#include <QLineEdit>
#include <limits>

TEdit::TEdit(QLineEdit *edit)
    : TControl(edit)
{
    m_kept.setBytes(encodeCp932(edit->text()));
    // Problem-file lines have no length limit; Qt's default would cut them at 32767.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new OneLineValidator(edit));
    // Each change is taken as it happens, so that its stretch holds only what the user changed.
    // A character without a CP932 form keeps the last good state, for text() to report.
    m_changes = QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString &now) {
        try {
            m_kept.take(now);
        } catch (const Cp932EncodeError &) {
        }
    });
    m_edits = QObject::connect(edit, &QLineEdit::textEdited, edit, [this] {
        if (onChange)
            onChange();
    });
}

TEdit::~TEdit()
{
    QObject::disconnect(m_changes);
    QObject::disconnect(m_edits);
}

QLineEdit *TEdit::edit() const
{
    return static_cast<QLineEdit *>(widget());
}

Cp932String TEdit::text() const
{
    return m_kept.bytesFor(edit()->text());
}

void TEdit::setText(const Cp932String &text)
{
    m_kept.setBytes(text);
    edit()->setText(m_kept.shown());
}
