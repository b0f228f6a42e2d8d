// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "cp932textedit.h"

#include "problem/cp932codec.h"
#include "tapplication.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

Cp932TextEdit::Cp932TextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

bool Cp932TextEdit::accepts(const QString &text)
{
    try {
        encodeCp932(text);
        return true;
    } catch (const Cp932EncodeError &error) {
        TApplication::showException(error);
        return false;
    }
}

void Cp932TextEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (!printable || accepts(text))
        QPlainTextEdit::keyPressEvent(event);
}

void Cp932TextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (accepts(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Keep the composition going without the refused text.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
}

void Cp932TextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText() && accepts(source->text()))
        QPlainTextEdit::insertFromMimeData(source);
}
