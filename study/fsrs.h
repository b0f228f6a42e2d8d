// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

/**
 * @brief The FSRS-6 memory model with its published default parameters, scheduled by whole
 * learning days as ts-fsrs's long-term scheduler does (no short-term steps, no fuzz): each
 * review updates an item's difficulty and stability, and the stability gives the next interval
 * at 90 % retention.
 */
namespace Fsrs {

enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

/** @brief What is known of an item's memory; a new item has none (stability 0). */
struct Memory
{
    double difficulty = 0;
    double stability = 0;
    bool isNew() const { return stability <= 0; }
};

/** @brief The probability of recall @p elapsedDays after a review that left @p stability. */
double retrievability(double elapsedDays, double stability);

/** @brief The memory after a review graded @p grade, @p elapsedDays after the last one. */
Memory review(const Memory &memory, int elapsedDays, Grade grade);

/** @brief Whole days to the next review for @p stability (at least 1, at most 36,500). */
int intervalDays(double stability);

/** @brief A review's outcome: the new memory and the learning days to the next review. */
struct Step
{
    Memory memory;
    int intervalDays = 0;
};

/**
 * @brief The outcome of a review graded @p grade, @p elapsedDays learning days after the last
 * one (0 on the same day). The interval is the one the scheduler would offer for this grade
 * beside the other three: Again's no longer than Hard's, and Hard, Good and Easy each at least
 * a day longer than the grade below, so that a better answer never comes back sooner.
 */
Step next(const Memory &memory, int elapsedDays, Grade grade);

/** @brief How an answer is graded: wrong, right after the hint, right, right typed. */
Grade gradeAnswer(bool right, bool hintUsed, bool typingMode);

} // namespace Fsrs
