// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "keptbytes.h"
#include "problem/cp932string.h"
#include "tcontrol.h"

#include <QMetaObject>
#include <functional>

class Cp932Validator;
class QComboBox;

/**
 * An editable drop-down box. onChange runs when the user picks an entry or edits the text,
 * never when code sets the text. Text set from code keeps its bytes except the stretch the user
 * changed; what the user brings in is kept to what CP932 can hold.
 */
class TComboBox : public TControl
{
public:
    explicit TComboBox(QComboBox *comboBox);
    ~TComboBox() override;

    /** The text as CP932 bytes. */
    Cp932String text() const;
    void setText(const Cp932String &text);

    std::function<void()> onChange;

private:
    QComboBox *comboBox() const;
    void showText();

    KeptBytes m_kept;
    bool m_showing = false; // the program, not the user, is changing the text
    QMetaObject::Connection m_changes;
    Cp932Validator *m_validator = nullptr; // only for an editable box; reads m_kept
};
