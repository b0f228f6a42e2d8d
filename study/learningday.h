// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QDate>
#include <QDateTime>

/**
 * @brief Learning days: a learner's day starts at a set hour of local time (4:00 unless chosen
 * otherwise), so that a late-night drill still counts for the day it belongs to. Reviews fall
 * due on a learning day, all of it.
 */
namespace LearningDay {

inline constexpr int kDefaultStartHour = 4;
inline constexpr int kEarliestStartHour = 0;
inline constexpr int kLatestStartHour = 6;

/** @brief @p hour when it is a start the setting offers, the default otherwise. */
int validStartHour(int hour);

/** @brief The learning day @p time falls on, its local date if at or after @p startHour. */
QDate of(const QDateTime &time, int startHour);

} // namespace LearningDay
