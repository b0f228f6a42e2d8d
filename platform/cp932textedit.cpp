// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "cp932textedit.h"

#include "carriedbytes.h"
#include "problem/cp932codec.h"
#include "tapplication.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <memory>

namespace {
// Our own clipboard format: the selection's CP932 bytes, for this program's text boxes.
const QString kCp932Mime = QStringLiteral("application/x-kumiro-cp932");
} // namespace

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
    // Every character a key brings is judged, not only printable ones: Qt also inserts emoji
    // and format characters. Control keys (Return, Backspace, Tab) carry a control character.
    const QString text = event->text();
    const bool control = text.size() == 1 && text.at(0).category() == QChar::Other_Control;
    if (text.isEmpty() || control || accepts(text))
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

QMimeData *Cp932TextEdit::createMimeDataFromSelection() const
{
    // Qt's own data of a selection lists a fixed set of formats; ours goes in a plain one.
    const std::unique_ptr<QMimeData> qtData(QPlainTextEdit::createMimeDataFromSelection());
    auto *data = new QMimeData;
    data->setText(qtData->text());
    try {
        data->setData(kCp932Mime, QByteArray::fromStdString(selectedCp932(textCursor()).bytes()));
    } catch (const Cp932EncodeError &) {
        // Then the text alone goes, and comes back in as text typed.
    }
    return data;
}

void Cp932TextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasFormat(kCp932Mime)) {
        QTextCursor cursor = textCursor();
        insertCp932(cursor, Cp932String::fromBytes(source->data(kCp932Mime).toStdString()));
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    if (source->hasText() && accepts(source->text()))
        QPlainTextEdit::insertFromMimeData(source);
}
