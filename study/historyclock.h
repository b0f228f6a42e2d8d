// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <chrono>
#include <memory>

class QSqlDatabase;

/**
 * @brief Bounds the time of each statement run on one open connection of the history: a file
 * made to run a query forever (a recursive view, a join of huge tables) is stopped, and the
 * store reports it, instead of the program waiting for ever.
 *
 * The bound needs SQLite's own library beside Qt's driver (historyclock_sqlite.cpp); a build
 * without it (Windows, whose Qt holds a copy of SQLite of its own) has no bound
 * (historyclock_none.cpp), and the store's check of its tables still keeps such files out.
 *
 * The clock must go before its connection closes.
 */
class HistoryQueryClock
{
public:
    /** @brief Bounds each statement of the open @p database to @p limit from its first step. */
    HistoryQueryClock(const QSqlDatabase &database, std::chrono::milliseconds limit);
    ~HistoryQueryClock();
    HistoryQueryClock(const HistoryQueryClock &) = delete;
    HistoryQueryClock &operator=(const HistoryQueryClock &) = delete;

    /** @brief Whether the statement that ran last was stopped by the bound. */
    bool ranOut() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
