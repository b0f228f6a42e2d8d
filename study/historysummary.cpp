// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "historysummary.h"

#include <QMap>
#include <algorithm>

namespace {
struct FileTotals
{
    QString path;
    QString title;
    int answers = 0;
    int right = 0;
    QDateTime last;
};

// Integer division, so 2 right of 3 gives 66, not 67; no answers gives 0 rather than dividing by
// zero.
QString share(int right, int answers)
{
    // Whole percent, truncated as the drill shows it.
    return QString::number(answers == 0 ? 0 : 100 * right / answers);
}
} // namespace

QString historySummary(const std::vector<HistoryAnswer> &answers)
{
    if (answers.empty())
        return QStringLiteral("学習記録はまだありません。\n");
    QMap<QString, FileTotals> files;
    int right = 0;
    for (const HistoryAnswer &answer : answers) {
        // The map creates a file's totals the first time its path is seen; the title is
        // overwritten each time, so the last answer listed for that path gives it.
        FileTotals &file = files[answer.filePath];
        file.path = answer.filePath;
        file.title = answer.title;
        ++file.answers;
        // A right answer adds 1 and a wrong one 0, here and in the overall count below.
        file.right += answer.right;
        file.last = std::max(file.last, answer.answeredAt);
        right += answer.right;
    }
    // The map yields files in path order, so the stable sort leaves files with equal last times in
    // that order.
    std::vector<FileTotals> sorted(files.cbegin(), files.cend());
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const FileTotals &a, const FileTotals &b) { return a.last > b.last; });
    QString text = QStringLiteral("解答 %1 問、正解 %2 問（%3%）\n\n")
                       .arg(answers.size())
                       .arg(right)
                       .arg(share(right, int(answers.size())));
    for (const FileTotals &file : sorted) {
        // The date is the latest answer's local calendar date.
        text += QStringLiteral("%1  %2 問  正解 %3 問（%4%）  %5  %6\n")
                    .arg(file.last.toLocalTime().toString(QStringLiteral("yyyy/MM/dd")))
                    .arg(file.answers)
                    .arg(file.right)
                    .arg(share(file.right, file.answers))
                    .arg(file.title, file.path);
    }
    return text;
}
