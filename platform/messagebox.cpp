// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

std::function<void(const MessageRequest &)> &handler()
{
    static std::function<void(const MessageRequest &)> instance;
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
    case MessageIcon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void showMessageBox(const MessageRequest &request)
{
    if (handler()) {
        handler()(request);
        return;
    }
    QMessageBox box(qtIcon(request.icon), request.caption, request.text, QMessageBox::Ok,
        QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void setMessageBoxHandler(std::function<void(const MessageRequest &)> newHandler)
{
    handler() = std::move(newHandler);
}
