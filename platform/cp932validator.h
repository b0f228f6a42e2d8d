// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QValidator>

/**
 * Keeps a one-line edit box to text CP932 can hold. A change the user makes (typing, an input
 * method, pasting, dropping) that brings in a character outside CP932 is undone, and a message
 * naming the character follows once the edit box has finished with the change. Text set by the
 * program is not checked while quiet is set.
 */
class Cp932Validator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;

    bool quiet = false;
};
