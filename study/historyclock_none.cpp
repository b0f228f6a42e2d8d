// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// No bound: this build has no SQLite library of its own beside Qt's driver.
#include "historyclock.h"

struct HistoryQueryClock::State
{
};

HistoryQueryClock::HistoryQueryClock(const QSqlDatabase &, std::chrono::milliseconds)
    : m_state(std::make_unique<State>())
{
}

HistoryQueryClock::~HistoryQueryClock() = default;

bool HistoryQueryClock::ranOut() const
{
    return false;
}
