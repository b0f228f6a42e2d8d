// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QPlainTextEdit>

/**
 * A multi-line text box that takes in only text CP932 can hold. Typed, committed (input
 * method), pasted or dropped text that has a character outside CP932 is refused with a message
 * naming it, so that nothing is ever saved as "?".
 */
class Cp932TextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Cp932TextEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    static bool accepts(const QString &text);
};
