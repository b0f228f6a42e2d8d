// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The bound through SQLite's C API, on the handle Qt's driver gives: a progress handler that
// stops a statement once its time is up, and a trace of each statement's start to set its clock.
#include "historyclock.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace {
// Often enough to stop within a millisecond, rarely enough to cost nothing measurable.
constexpr int kInstructionsBetweenLooks = 1000;
} // namespace

struct HistoryQueryClock::State
{
    sqlite3 *handle = nullptr;
    qint64 limitMs = 0;
    QElapsedTimer started;
    bool ranOut = false;
};

HistoryQueryClock::HistoryQueryClock(const QSqlDatabase &database, std::chrono::milliseconds limit)
    : m_state(std::make_unique<State>())
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    m_state->handle = *static_cast<sqlite3 *const *>(handle.constData());
    if (!m_state->handle)
        return;
    m_state->limitMs = limit.count();
    // Each statement's clock starts at its first step.
    const auto started = [](unsigned event, void *context, void *, void *) -> int {
        if (event == SQLITE_TRACE_STMT) {
            auto *state = static_cast<State *>(context);
            state->started.start();
            state->ranOut = false;
        }
        return 0;
    };
    const auto timeUp = [](void *context) -> int {
        auto *state = static_cast<State *>(context);
        if (state->started.isValid() && state->started.elapsed() >= state->limitMs)
            state->ranOut = true;
        return state->ranOut ? 1 : 0;
    };
    sqlite3_trace_v2(m_state->handle, SQLITE_TRACE_STMT, started, m_state.get());
    sqlite3_progress_handler(m_state->handle, kInstructionsBetweenLooks, timeUp, m_state.get());
}

HistoryQueryClock::~HistoryQueryClock()
{
    if (m_state->handle) {
        sqlite3_progress_handler(m_state->handle, 0, nullptr, nullptr);
        sqlite3_trace_v2(m_state->handle, 0, nullptr, nullptr);
    }
}

bool HistoryQueryClock::ranOut() const
{
    return m_state->ranOut;
}
