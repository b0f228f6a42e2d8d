// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"
#include "tcontrol.h"

#include <QString>
#include <vector>

class QPlainTextEdit;

/**
 * A multi-line text box holding CP932 text whose lines end in CR LF. The bytes it was given
 * come back exactly, also bytes that do not decode, except where the user has edited the
 * text: that part comes back as CP932.
 */
class TMemo : public TControl
{
public:
    explicit TMemo(QPlainTextEdit *edit);

    Cp932String text() const;
    void setText(const Cp932String &text);
    /** Adds @p line as the new last line; also after the user removed the final line break. */
    void addLine(const Cp932String &line);

private:
    QPlainTextEdit *edit() const;
    void showMore(const Cp932String &bytes);
    void takeUserEdits() const;

    // What the box showed when it last matched m_bytes, and the bytes behind each character.
    mutable Cp932String m_bytes;
    mutable QString m_shown;
    mutable std::vector<unsigned char> m_byteLengths;
};
