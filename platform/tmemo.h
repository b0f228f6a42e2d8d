// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "keptbytes.h"
#include "problem/cp932string.h"
#include "tcontrol.h"

#include <QString>
#include <functional>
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

    /** Throws Cp932EncodeError when the user brought in a character without a CP932 form. */
    Cp932String text();
    void setText(const Cp932String &text);
    /** Adds @p line as the new last line; also after the user removed the final line break. */
    void addLine(const Cp932String &line);
    /** Whether the text changed, by the program or the user, since setModified(false). */
    bool modified() const;
    bool isEmpty() const;
    void setModified(bool modified);
    /** Runs after each change the user makes, not after setText or addLine. */
    std::function<void()> onChange;
    /** Adds a command below the standard ones of the box's context menu. */
    void addContextCommand(const QString &caption, std::function<void()> command);

private:
    QPlainTextEdit *edit() const;
    void showMore(const Cp932String &bytes);
    void takeUserEdit();

    struct ContextCommand
    {
        QString caption;
        std::function<void()> command;
    };
    std::vector<ContextCommand> m_contextCommands;
    KeptBytes m_kept {KeptBytes::LineBreaks::OneCharacter};
    bool m_showing = false; // the program, not the user, is changing the text
    bool m_untaken = false; // an edit of the user's could not be taken yet (text() reports why)
};
