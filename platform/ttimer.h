// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <functional>
#include <memory>

class QTimer;

/** A repeating timer on the GUI thread; its ticks run onTimer through the event dispatcher. */
class TTimer
{
public:
    explicit TTimer(int intervalMs);
    ~TTimer();
    TTimer(const TTimer &) = delete;
    TTimer &operator=(const TTimer &) = delete;

    int interval() const;
    bool enabled() const;
    void setEnabled(bool enabled);

    std::function<void()> onTimer;

private:
    std::unique_ptr<QTimer> m_timer;
};
