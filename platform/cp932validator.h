// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QValidator>

class KeptBytes;

/**
 * Keeps a one-line edit box to text CP932 can hold. A change the user makes (typing, an input
 * method, pasting, dropping) that brings in a character outside CP932 is undone, and a message
 * naming the character follows once the edit box has finished with the change. Only what the
 * change brings in is judged: the text around it keeps its bytes, even bytes that do not decode.
 */
class Cp932Validator : public QValidator
{
    Q_OBJECT
public:
    Cp932Validator(const KeptBytes &kept, QObject *parent);

    State validate(QString &input, int &position) const override;

private:
    const KeptBytes &m_kept;
};
