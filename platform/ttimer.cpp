// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "ttimer.h"

#include "dispatch.h"

#include <QTimer>

TTimer::TTimer(int intervalMs)
    : m_timer(std::make_unique<QTimer>())
{
    // Only the interval is set here. The timer stays stopped until setEnabled(true), and a QTimer
    // repeats unless it is made single-shot.
    m_timer->setInterval(intervalMs);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        if (onTimer)
            dispatchEvent(onTimer);
    });
}

TTimer::~TTimer() = default;

int TTimer::interval() const
{
    return m_timer->interval();
}

bool TTimer::enabled() const
{
    return m_timer->isActive();
}

void TTimer::setEnabled(bool enabled)
{
    // start() on a running timer restarts it, so enabling it again begins a full interval anew.
    if (enabled)
        m_timer->start();
    else
        m_timer->stop();
}
