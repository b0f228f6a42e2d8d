// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
// A build without Qt Network reads no record store.
#include "lrsclass.h"

bool lrsAvailable()
{
    return false;
}

ClassLogs readClassFromLrs(const LrsClassSource &)
{
    throw Failure(QStringLiteral(
        "この版は学習記録ストアを読めません（ネットワーク機能なしで作られています）。"));
}
