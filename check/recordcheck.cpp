// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "recordcheck.h"

#include "filecheck.h"
#include "problem/stringlist.h"

namespace RecordCheck {

QString verdict(const RecordLines &record)
{
    // The record checked as the only one of a file, so that the checker's rules stay in one place.
    StringList lines;
    lines.add(Cp932String());
    for (const Cp932String &line : record)
        lines.add(line);
    const FileReport report = FileCheck::check(lines);
    QString text = report.unanswerable.empty()
        ? QStringLiteral("答えられます。")
        : QStringLiteral("答えられません: %1").arg(report.unanswerable.front().reason);
    for (const CheckWarning &warning : report.warnings) {
        if (warning.record == 1)
            text += QStringLiteral("　注意: ") + warning.message;
    }
    return text;
}

} // namespace RecordCheck
