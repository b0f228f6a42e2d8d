// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"
#include "tcontrol.h"

class QLineEdit;

/**
 * A one-line edit box. Text set from code comes back byte for byte while the user leaves it
 * alone, even bytes that do not decode; text the user typed is converted to CP932. What the
 * user types or pastes stays one line.
 */
class TEdit : public TControl
{
public:
    explicit TEdit(QLineEdit *edit);

    /** Throws Cp932EncodeError when the typed text has a character CP932 cannot hold. */
    Cp932String text() const;
    void setText(const Cp932String &text);

private:
    QLineEdit *edit() const;

    Cp932String m_text;
    QString m_shown;
};
