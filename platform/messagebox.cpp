// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "messagebox.h"

#include "dispatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

std::function<MessageAnswer(const MessageRequest &)> &handler()
{
    // A function-local static exists before its first use. While it is empty, real boxes are
    // shown.
    static std::function<MessageAnswer(const MessageRequest &)> instance;
    return instance;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    }
    // Reached only for a value outside the listed enumerators.
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer showMessageBox(const MessageRequest &request)
{
    // A set handler answers in place of a box, so a test never blocks in exec().
    if (handler())
        return handler()(request);
    const bool question = request.buttons == MessageButtons::SaveDiscardCancel;
    const bool okCancel = request.buttons == MessageButtons::OkCancel;
    QMessageBox box(qtIcon(request.icon), request.caption, request.text,
        question       ? QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel
            : okCancel ? QMessageBox::Ok | QMessageBox::Cancel
                       : QMessageBox::Ok,
        QApplication::activeWindow());
    // Plain text shows a caption or message that holds markup-like characters exactly as written.
    box.setTextFormat(Qt::PlainText);
    if (question) {
        // Enter picks Save, and Escape or closing the window picks Cancel.
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        // Qt's own Japanese word for Discard is 「変更を破棄」; the question is whether to save.
        box.button(QMessageBox::Discard)->setText(QStringLiteral("保存しない"));
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Save:
        return MessageAnswer::Save;
    case QMessageBox::Discard:
        return MessageAnswer::Discard;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // Any other result code maps to Cancel when the box offered Cancel, and to Ok when Ok was
        // its only button.
        return question || okCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
    }
}

bool askToSave(const QString &caption, const QString &text, const std::function<bool()> &save)
{
    switch (
        showMessageBox({caption, text, MessageIcon::Warning, MessageButtons::SaveDiscardCancel})) {
    case MessageAnswer::Save: {
        // A failed save is reported here, so that the caller keeps everything as it was.
        bool saved = false;
        // The flag is captured by reference and starts false, so the answer is true only when save
        // runs and returns true.
        dispatchEvent([&] { saved = save(); });
        return saved;
    }
    case MessageAnswer::Discard:
        return true;
    default:
        // Cancel, and any other answer, tells the caller to keep everything as it was.
        return false;
    }
}

SeamRestorer setMessageBoxHandler(std::function<MessageAnswer(const MessageRequest &)> newHandler)
{
    return SeamRestorer::replace(handler(), std::move(newHandler));
}
