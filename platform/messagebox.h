// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/seam.h"

#include <QString>
#include <functional>

enum class MessageIcon { None, Information, Warning, Question, Error };
enum class MessageButtons { Ok, OkCancel, SaveDiscardCancel };
enum class MessageAnswer { Ok, Save, Discard, Cancel };

/** A modal message box. Its text is shown as plain text. */
struct MessageRequest
{
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

/** Shows the box and waits for the user's answer; closing a question box counts as Cancel. */
MessageAnswer showMessageBox(const MessageRequest &request);

/**
 * Asks 保存／保存しない／キャンセル with @p text before unsaved work is lost. Save runs @p save,
 * whose failure is shown here; true when the caller may go on (saved or given up), false when
 * the user cancelled or the save did not happen.
 */
bool askToSave(const QString &caption, const QString &text, const std::function<bool()> &save);

/** Tests answer message boxes here instead of a person, until the restorer goes. */
SeamRestorer setMessageBoxHandler(std::function<MessageAnswer(const MessageRequest &)> handler);
