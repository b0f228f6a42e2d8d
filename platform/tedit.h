// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "keptbytes.h"
#include "problem/cp932string.h"
#include "tcontrol.h"

#include <QMetaObject>
#include <functional>

class QLineEdit;

/**
 * A one-line edit box. Text set from code comes back byte for byte, even bytes that do not
 * decode, except the stretch the user changed, which is converted to CP932. What the user types
 * or pastes stays one line.
 */
class TEdit : public TControl
{
public:
    explicit TEdit(QLineEdit *edit);
    ~TEdit() override;

    /** Throws Cp932EncodeError when the typed text has a character CP932 cannot hold. */
    Cp932String text() const;
    void setText(const Cp932String &text);

    /** Runs after each change the user makes (typing, pasting, undoing), not after setText. */
    std::function<void()> onChange;

private:
    QLineEdit *edit() const;

    KeptBytes m_kept;
    QMetaObject::Connection m_changes;
    QMetaObject::Connection m_edits;
};
