// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "cp932validator.h"

#include "keptbytes.h"
#include "problem/cp932codec.h"
#include "tapplication.h"

#include <QMetaObject>

Cp932Validator::Cp932Validator(const KeptBytes &kept, QObject *parent)
    : QValidator(parent)
    , m_kept(kept)
{
}

QValidator::State Cp932Validator::validate(QString &input, int &) const
{
    try {
        encodeCp932(m_kept.changedPart(input).toString());
        return Acceptable;
    } catch (const Cp932EncodeError &error) {
        // A message box now would run while the edit box is in the middle of the change.
        QMetaObject::invokeMethod(
            const_cast<Cp932Validator *>(this), [error] { TApplication::showException(error); },
            Qt::QueuedConnection);
        return Invalid;
    }
}
