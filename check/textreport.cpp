// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "textreport.h"

#include "console.h"

namespace TextReport {

namespace {

using Console::visible;

QString place(int line, int record)
{
    if (line == 0)
        return QString();
    if (record == 0)
        return QStringLiteral("%1 行目: ").arg(line);
    return QStringLiteral("%1 行目（問題 %2）: ").arg(line).arg(record);
}

} // namespace

// The report is built by appending lines. The path is unindented, headings are indented two
// spaces, each record four, and its details six. Every text taken from the file passes through
// visible before it is added.
QString format(const QString &path, const FileReport &report)
{
    QString text = visible(path) + QLatin1Char('\n');
    text += QStringLiteral("  タイトル: %1\n").arg(visible(report.title));
    text += QStringLiteral("  問題数: クイズ %1 問、エディタ %2 問\n")
                .arg(report.quizRecords)
                .arg(report.editorRecords);

    // The unanswerable heading is always written, with "なし" when the list is empty, so a clean
    // file still shows the check was made.
    if (report.unanswerable.empty()) {
        text += QStringLiteral("  答えられない問題: なし\n");
    } else {
        text += QStringLiteral("  答えられない問題: %1 問\n").arg(report.unanswerable.size());
        for (const UnanswerableRecord &record : report.unanswerable) {
            text += QStringLiteral("    問題 %1（%2 行目）: %3\n")
                        .arg(record.record)
                        .arg(record.line)
                        .arg(visible(record.japanese));
            text += QStringLiteral("      英文: 「%1」\n").arg(visible(record.english));
            text += QStringLiteral("      理由: %1\n").arg(visible(record.reason));
        }
    }

    // Only files with a companion file can have these, so the others keep their short report.
    if (!report.unbuildableAlternatives.empty()) {
        text += QStringLiteral("  組み立てられない別解: %1 件\n")
                    .arg(report.unbuildableAlternatives.size());
        for (const UnbuildableAlternative &alternative : report.unbuildableAlternatives) {
            text += QStringLiteral("    問題 %1（%2 行目）: %3\n")
                        .arg(alternative.record)
                        .arg(alternative.line)
                        .arg(visible(alternative.japanese));
            text += QStringLiteral("      別解: 「%1」\n").arg(visible(alternative.sentence));
            text += QStringLiteral("      理由: %1\n").arg(visible(alternative.reason));
        }
    }

    // Warnings likewise always get a heading line, even when there are none.
    if (report.warnings.empty()) {
        text += QStringLiteral("  注意: なし\n");
    } else {
        text += QStringLiteral("  注意: %1 件\n").arg(report.warnings.size());
        // A warning whose line is 0 shows only its message, because place then gives an empty
        // prefix.
        for (const CheckWarning &warning : report.warnings)
            text += QStringLiteral("    %1%2\n")
                        .arg(place(warning.line, warning.record), visible(warning.message));
    }
    return text;
}

} // namespace TextReport
