// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "itemschedule.h"

#include "study/learningday.h"

#include <algorithm>

ItemSchedule afterAnswer(
    const ItemSchedule &schedule, const QDateTime &answeredAt, Fsrs::Grade grade, int dayStartHour)
{
    const QDate today = LearningDay::of(answeredAt, dayStartHour);
    const int elapsed = schedule.memory.isNew() || !schedule.lastReview.isValid()
        ? 0
        // A clock set back never makes the elapsed time negative.
        : int(
            std::max<qint64>(0, LearningDay::of(schedule.lastReview, dayStartHour).daysTo(today)));
    const Fsrs::Step step = Fsrs::next(schedule.memory, elapsed, grade);
    return {schedule.item, step.memory, answeredAt, today.addDays(step.intervalDays)};
}
