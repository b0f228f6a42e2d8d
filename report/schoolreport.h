// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "study/historyrecorder.h"
#include "study/statementrecorder.h"

#include <memory>

/**
 * @brief 学校への報告: the settings window of the school's record store and the sending in the
 * background. A build without Qt Network or qtkeychain has the menu item, and it says that the
 * report is not in this build (schoolreport_none.cpp).
 */
class SchoolReport
{
public:
    SchoolReport(HistoryRecorder &history, StatementRecorder &statements);
    ~SchoolReport();
    SchoolReport(const SchoolReport &) = delete;
    SchoolReport &operator=(const SchoolReport &) = delete;

    /** @brief Starts sending what waits from earlier runs, once a teacher has set up a store;
     * without one, does nothing. */
    void start();
    void showSettings();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
