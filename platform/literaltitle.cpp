// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "literaltitle.h"

QString literalTitle(const QString &caption)
{
    // Qt shows "[*][*]" as one literal "[*]".
    QString title = caption;
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
