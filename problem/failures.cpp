// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "failures.h"

// The messages keep their half-width katakana.

Failure::Failure(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

// Concatenated rather than arg()'d so that a path is always shown exactly as given.
FileOpenError::FileOpenError(const QString &path)
    : Failure(QStringLiteral("ﾌｧｲﾙ ") + path + QStringLiteral(" は開けません"))
{
}

FileCreateError::FileCreateError(const QString &path)
    : Failure(QStringLiteral("ﾌｧｲﾙ ") + path + QStringLiteral(" を作成できません"))
{
}

WriteError::WriteError()
    : Failure(QStringLiteral("ｽﾄﾘｰﾑへの書き込みｴﾗｰ"))
{
}

ListIndexError::ListIndexError(int index)
    : Failure(QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (%1)").arg(index))
{
}
