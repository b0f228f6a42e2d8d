// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>
#include <functional>

enum class MessageIcon { None, Information, Warning, Error };

/** A modal message box with only an OK button. Its text is shown as plain text. */
struct MessageRequest
{
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
};

/** Shows the box and waits until the user closes it. */
void showMessageBox(const MessageRequest &request);

/** Tests answer message boxes here instead of a person; an empty handler brings the real boxes
 * back. */
void setMessageBoxHandler(std::function<void(const MessageRequest &)> handler);
