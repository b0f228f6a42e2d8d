// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"
#include "tcontrol.h"

#include <functional>

class Cp932Validator;
class QComboBox;

/**
 * An editable drop-down box. onChange runs when the user picks an entry or edits the text,
 * never when code sets the text. Typed text is kept to what CP932 can hold.
 */
class TComboBox : public TControl
{
public:
    explicit TComboBox(QComboBox *comboBox);

    /** The text as CP932 bytes. */
    Cp932String text() const;
    void setText(const Cp932String &text);

    std::function<void()> onChange;

private:
    QComboBox *comboBox() const;
    void showText();

    Cp932String m_text; // the bytes behind m_shown, while the user has not changed the text
    QString m_shown;
    Cp932Validator *m_validator = nullptr; // only for an editable box; owned by it
};
