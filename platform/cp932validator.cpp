// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "cp932validator.h"

#include "problem/cp932codec.h"
#include "tapplication.h"

#include <QMetaObject>

QValidator::State Cp932Validator::validate(QString &input, int &) const
{
    if (quiet)
        return Acceptable;
    try {
        encodeCp932(input);
        return Acceptable;
    } catch (const Cp932EncodeError &error) {
        // A message box now would run while the edit box is in the middle of the change.
        QMetaObject::invokeMethod(
            const_cast<Cp932Validator *>(this), [error] { TApplication::showException(error); },
            Qt::QueuedConnection);
        return Invalid;
    }
}
