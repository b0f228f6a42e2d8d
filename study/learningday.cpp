// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "learningday.h"

namespace LearningDay {

int validStartHour(int hour)
{
    return hour >= kEarliestStartHour && hour <= kLatestStartHour ? hour : kDefaultStartHour;
}

QDate of(const QDateTime &time, int startHour)
{
    // By the clock on the wall, not by elapsed seconds: on a summer-time change the day still
    // starts at the set hour.
    const QDateTime local = time.toLocalTime();
    return local.time().hour() < startHour ? local.date().addDays(-1) : local.date();
}

} // namespace LearningDay
