// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "filefilter.h"

QStringList qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        const QString wanted = patterns.join(QLatin1Char(' '));
        const QString description = parts[i].trimmed();
        // Qt reads the patterns from the last brackets; a description that already ends
        // in them is kept as it stands.
        if (description.endsWith(QLatin1Char('(') + wanted + QLatin1Char(')')))
            result << description;
        else
            result << description + QStringLiteral(" (") + wanted + QLatin1Char(')');
    }
    return result;
}
