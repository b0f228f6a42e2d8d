// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/stringlist.h"
#include "study/historystore.h"

#include <QDate>
#include <QDateTime>
#include <vector>

/** @brief What the progress window shows, read through the history's queries. */
struct ProgressFigures
{
    struct Day
    {
        QDate day; // the learner's local date
        int answers = 0;
        int right = 0;
    };
    using WrongSentence = HistoryStore::WrongSentence;
    /** @brief Every day of the period, oldest first, days without answers included. */
    std::vector<Day> days;
    /** @brief The open file's records: never answered, learning, due today, known. */
    int fresh = 0;
    int learning = 0;
    int dueToday = 0;
    int known = 0; // stability over 21 days and not due
    /** @brief The sentences answered wrong most often, most first, at most 20. */
    std::vector<WrongSentence> mostWrong;
    /** @brief Whether the history holds no answer at all. */
    bool empty = true;
};

/** @brief Days of stability from which a record counts as known. */
inline constexpr double kKnownStabilityDays = 21;

/**
 * @brief The figures of @p store for the @p periodDays days up to @p now, with the records
 * of @p fileLines (a problem file's lines; empty when none is open).
 */
ProgressFigures progressFigures(
    const HistoryStore &store, const StringList &fileLines, const QDateTime &now, int periodDays);
