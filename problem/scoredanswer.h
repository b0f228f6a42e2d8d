// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QString>
#include <vector>

/** @brief One answer as the drill scored it, with the record it answered. */
struct ScoredAnswer
{
    QString filePath;
    Cp932String title;
    /** @brief The record's Japanese line as the file holds it, hint included. */
    Cp932String japaneseLine;
    Cp932String englishLine;
    Cp932String answer;
    bool right = false;
    /** @brief 1 for the first question of a drill, then 2, 3 … */
    int questionNumber = 0;
    /** @brief After a wrong answer, its first word group that departs from the model answer. */
    Cp932String firstWrongGroup;
    /** @brief The record's head, its word groups in the file's order and its end group. */
    Cp932String head;
    std::vector<Cp932String> groups;
    Cp932String endGroup;
    /** @brief The other sentences the companion file accepts for the record. */
    std::vector<Cp932String> alsoAccepted;
};

/**
 * @brief Hears of each answer the drill scores, after the drill's own steps are done, and, if it
 * wants to, of each question asked and each word group added. It must not throw: nothing it does
 * may change the drill.
 */
class AnswerObserver
{
public:
    virtual ~AnswerObserver() = default;
    virtual void answerScored(const ScoredAnswer &answer) noexcept = 0;
    /** @brief A question is asked: its Japanese sentence (without the hint) and its head. */
    virtual void questionAsked(
        const Cp932String & /*sentence*/, const Cp932String & /*head*/) noexcept
    {
    }
    /** @brief The learner added @p group to the answer being built. */
    virtual void groupAdded(const Cp932String & /*group*/) noexcept { }
    /** @brief The drill ended: its summary is being written. */
    virtual void drillEnded() noexcept { }
};
