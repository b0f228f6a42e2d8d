// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QString>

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
};

/**
 * @brief Hears of each answer the drill scores, after the drill's own steps are done. It must
 * not throw: nothing it does may change the drill.
 */
class AnswerObserver
{
public:
    virtual ~AnswerObserver() = default;
    virtual void answerScored(const ScoredAnswer &answer) noexcept = 0;
};
