// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QPlainTextEdit>

/**
 * A multi-line text box that takes in only text CP932 can hold. Typed, committed (input
 * method), pasted or dropped text that has a character outside CP932 is refused with a message
 * naming it, so that nothing is ever saved as "?". Text cut, copied or dragged from the box
 * takes the bytes of its characters along, so that moving it never refuses or changes them.
 */
class Cp932TextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Cp932TextEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    static bool accepts(const QString &text);
};
