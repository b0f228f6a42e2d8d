// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "onelinevalidator.h"

#include <algorithm>

namespace {

bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::Null
        || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QValidator::State OneLineValidator::validate(QString &input, int &position) const
{
    // Text without any break is accepted unchanged, with the cursor left where it was.
    if (std::none_of(input.cbegin(), input.cend(), isBreak))
        return Acceptable;
    QString line;
    int newPosition = 0;
    for (qsizetype i = 0; i < input.size();) {
        if (!isBreak(input[i])) {
            line += input[i++];
        } else {
            const qsizetype runStart = i;
            while (i < input.size() && isBreak(input[i]))
                ++i;
            // A run of breaks becomes a space only with text on both sides. For example,
            // "\nab\r\ncd\n" becomes "ab cd".
            if (runStart > 0 && i < input.size())
                line += QLatin1Char(' ');
        }
        // The new cursor follows the built line until the scan passes the old cursor, so it stays
        // after the same surviving characters.
        if (i <= position)
            newPosition = static_cast<int>(line.size());
    }
    input = line;
    position = newPosition;
    return Acceptable;
}
