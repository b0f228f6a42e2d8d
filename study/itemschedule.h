// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "study/fsrs.h"

#include <QDate>
#include <QDateTime>
#include <QString>

/** @brief An item's schedule: its memory, when it was last answered and the day it is due. */
struct ItemSchedule
{
    QString item;
    Fsrs::Memory memory;
    QDateTime lastReview; // invalid before the first answer
    QDate due; // a learning day
};

/**
 * @brief @p schedule after an answer graded @p grade at @p answeredAt, with learning days
 * starting at @p dayStartHour: the elapsed time is counted in learning days (0 on the same
 * day), and the item is due on the answer's learning day plus the interval.
 */
ItemSchedule afterAnswer(
    const ItemSchedule &schedule, const QDateTime &answeredAt, Fsrs::Grade grade, int dayStartHour);
