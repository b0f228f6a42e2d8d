// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "progressfigures.h"

#include "study/learningday.h"
#include "study/reviewlist.h"

#include <QHash>

namespace {
// The cap on the most-wrong list: at most 20 sentences, most first.
constexpr int kMostWrong = 20;
} // namespace

ProgressFigures progressFigures(
    const HistoryStore &store, const StringList &fileLines, const QDateTime &now, int periodDays)
{
    ProgressFigures figures;
    const QDate today = now.toLocalTime().date();
    // With periodDays 30 and today the 30th, first is the 1st. The period holds today and the 29
    // days before it, one Day each, all at zero until the counts fill them.
    const QDate first = today.addDays(1 - periodDays);
    for (QDate day = first; day <= today; day = day.addDays(1))
        figures.days.push_back({day, 0, 0});

    figures.empty = !store.hasAnswers();
    // With no answer in the history and no open file there is nothing to read, so the days and the
    // four record counts stay at zero.
    if (figures.empty && fileLines.count() == 0)
        return figures;
    const std::vector<HistoryStore::AnswerCount> counts = store.answersPerDay(first, today);
    // Each count is written to the day at the same index, so the counts are taken as running from
    // first, one per day.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        figures.days[i].answers = counts[i].answers;
        figures.days[i].right = counts[i].right;
    }

    const QStringList items = ReviewList::recordItems(fileLines);
    const std::vector<ItemSchedule> schedules = store.schedules(items);
    // Due today is what the review drill would take with no limit, by the same rule.
    const QDate learningDay = LearningDay::of(now, store.dayStartHour());
    const std::vector<int> due = ReviewList::dueRecords(fileLines, schedules, learningDay, 0);
    figures.dueToday = int(due.size());
    QHash<QString, const ItemSchedule *> answered;
    for (const ItemSchedule &schedule : schedules)
        answered.insert(schedule.item, &schedule);
    std::vector<bool> isDue(items.size(), false);
    for (int record : due)
        isDue[record] = true;
    // Each record falls in one group. A record never scheduled is fresh. A due one is skipped
    // here, being counted in dueToday. Otherwise a stability strictly above 21 days is known, and
    // the rest is learning.
    for (int record = 0; record < items.size(); ++record) {
        const auto found = answered.constFind(items[record]);
        if (found == answered.cend())
            ++figures.fresh;
        else if (isDue[record])
            continue;
        else if ((*found)->memory.stability > kKnownStabilityDays)
            ++figures.known;
        else
            ++figures.learning;
    }

    figures.mostWrong = store.mostWrong(kMostWrong);
    return figures;
}
