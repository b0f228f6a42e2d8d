// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tmemo.h"

#include "carriedbytes.h"
#include "problem/cp932codec.h"

#include "dispatch.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace {
// Added after the line when the kept text already ends at a line start, or before it otherwise, so
// that addLine never joins a new line onto the last one.
const Cp932String kLineBreak = Cp932String::fromAscii("\r\n");
} // namespace

TMemo::TMemo(QPlainTextEdit *edit)
    : TControl(edit)
{
    // Tab moves on to the next control, as everywhere else in the program; no tab enters the text.
    edit->setTabChangesFocus(true);
    // The designed text comes back with LF between lines; each LF becomes CR LF before encoding,
    // so that the kept bytes have the line ends the memo holds everywhere else.
    QString designed = edit->toPlainText();
    setText(encodeCp932(designed.replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    // Each edit is taken as it happens, so that its stretch holds only what the user changed.
    QObject::connect(edit->document(), &QTextDocument::contentsChanged, edit, [this] {
        // setText and showMore set m_showing around their own changes, so only the user's typing
        // passes here. Without this, each program change would be taken as a user edit and would
        // raise onChange.
        if (m_showing)
            return;
        // Set before the take, so that if encoding throws, the flag stays set and text() or
        // addLine retries the take, letting the error reach its caller.
        m_untaken = true;
        try {
            takeUserEdit();
        } catch (const Cp932EncodeError &) {
            // Left for text() to report; the edit stays on screen.
        }
        if (onChange)
            onChange();
    });
}

QPlainTextEdit *TMemo::edit() const
{
    return static_cast<QPlainTextEdit *>(widget());
}

Cp932String TMemo::text()
{
    // A pending user edit is taken first, so the bytes returned match the screen. A
    // Cp932EncodeError from the take goes out to the caller.
    if (m_untaken)
        takeUserEdit();
    return m_kept.bytes();
}

void TMemo::setText(const Cp932String &text)
{
    // clear() runs with m_showing set, so the edit handler ignores it. The kept bytes and any
    // pending edit are then dropped, because the new text replaces everything.
    m_showing = true;
    edit()->clear();
    m_showing = false;
    m_kept.setBytes(Cp932String());
    m_untaken = false;
    showMore(text);
}

void TMemo::addLine(const Cp932String &line)
{
    if (m_untaken)
        takeUserEdit();
    const std::string &bytes = m_kept.bytes().bytes();
    // The check uses the kept bytes, not the screen; empty text counts as a line start. Example:
    // kept "ab\r\n" and line "cd" give "ab\r\ncd\r\n"; kept "ab", where the user removed the
    // break, gives "ab\r\ncd".
    const bool atLineStart = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
    showMore(atLineStart ? line + kLineBreak : kLineBreak + line);
}

bool TMemo::modified() const
{
    return edit()->document()->isModified();
}

bool TMemo::isEmpty() const
{
    return edit()->document()->isEmpty();
}

void TMemo::setModified(bool modified)
{
    edit()->document()->setModified(modified);
}

void TMemo::addContextCommand(const QString &caption, std::function<void()> command)
{
    m_contextCommands.push_back({caption, std::move(command)});
    QPlainTextEdit *box = edit();
    // The menu handler is connected only for the first command. Later commands join
    // m_contextCommands, which the handler reads each time the menu opens.
    if (box->contextMenuPolicy() == Qt::CustomContextMenu)
        return;
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, box, [this, box](const QPoint &at) {
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu(at));
        menu->addSeparator();
        std::vector<QAction *> actions;
        for (const ContextCommand &command : m_contextCommands)
            actions.push_back(menu->addAction(command.caption));
        QAction *chosen = menu->exec(box->viewport()->mapToGlobal(at));
        // The actions were added in the order of m_contextCommands, so index k links them. chosen
        // is null when the menu is dismissed, and it can be a standard action, which runs nothing
        // here.
        for (std::size_t k = 0; k < actions.size(); ++k) {
            if (chosen && chosen == actions[k])
                dispatchEvent(m_contextCommands[k].command);
        }
    });
}

void TMemo::showMore(const Cp932String &bytes)
{
    m_showing = true;
    // The bytes go into m_kept and onto the screen together while m_showing is set, so the edit
    // handler does not take them back as the user's.
    m_kept.append(bytes);
    QTextCursor end(edit()->document());
    end.movePosition(QTextCursor::End);
    insertCp932(end, bytes);
    m_showing = false;
    // Scrolls to the bottom so the newest text is in view.
    edit()->verticalScrollBar()->setValue(edit()->verticalScrollBar()->maximum());
}

void TMemo::takeUserEdit()
{
    const QTextDocument &document = *edit()->document();
    // m_kept receives the whole shown text and a lookup that gives carriedBytes for a document
    // range. m_untaken is cleared only after take returns, so a throw leaves it set.
    m_kept.take(edit()->toPlainText(),
        [&document](qsizetype from, qsizetype to) { return carriedBytes(document, from, to); });
    m_untaken = false;
}
