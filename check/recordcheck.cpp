// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "recordcheck.h"

#include "filecheck.h"
#include "problem/alternatives.h"
#include "problem/stringlist.h"

namespace RecordCheck {

QString verdict(const RecordLines &record, const std::vector<Cp932String> &sentences)
{
    // The record checked as the only one of a file, so that the checker's rules stay in one place.
    StringList lines;
    lines.add(Cp932String());
    for (const Cp932String &line : record)
        lines.add(line);
    Alternatives alternatives;
    alternatives.set(record[Records::Japanese], record[Records::English], sentences);
    const FileReport report = FileCheck::check(lines, alternatives);
    QString text = report.unanswerable.empty()
        ? QStringLiteral("答えられます。")
        : QStringLiteral("答えられません: %1").arg(report.unanswerable.front().reason);
    for (const UnbuildableAlternative &sentence : report.unbuildableAlternatives)
        text += QStringLiteral("　別解「%1」は組み立てられません: %2")
                    .arg(sentence.sentence, sentence.reason);
    for (const CheckWarning &warning : report.warnings) {
        if (warning.record == 1)
            text += QStringLiteral("　注意: ") + warning.message;
    }
    return text;
}

} // namespace RecordCheck
