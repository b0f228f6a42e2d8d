// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QValidator>

/**
 * Keeps a one-line edit box to one line. A line of a problem file ends at CR, LF or NUL, yet a
 * one-line box takes them in from the clipboard (a copied sentence often ends with its line
 * break). Breaks at either end of the text are dropped and a run of them inside becomes one
 * space, so what is written stays one line and reads back as it was written.
 */
class OneLineValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
