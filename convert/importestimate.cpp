// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "importestimate.h"

#include <algorithm>

namespace {

// Less than this tells more of the start (the dictionary loading) than of the pace.
constexpr qint64 firstEstimateMs = 2000;

} // namespace

QString ImportEstimate::text(qint64 elapsedMs, qsizetype done, qsizetype total)
{
    const QString rows = QStringLiteral("%1 / %2 行").arg(done).arg(total);
    if (done >= total)
        return rows;
    if (elapsedMs < firstEstimateMs || done <= 0)
        return rows + QStringLiteral("（残り時間を見積もっています）");
    const qint64 seconds = (elapsedMs * qint64(total - done) / qint64(done) + 999) / 1000;
    const qint64 fives = std::max<qint64>(5, (seconds + 4) / 5 * 5);
    if (fives < 60)
        return rows + QStringLiteral("（残り約 %1 秒）").arg(fives);
    return rows + QStringLiteral("（残り約 %1 分）").arg((seconds + 59) / 60);
}
