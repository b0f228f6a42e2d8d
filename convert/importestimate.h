// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QElapsedTimer>
#include <QString>

/**
 * @brief How far a long import is, in words for the teacher: the rows done of the total and the
 * time left, reckoned from the pace since the clock started. The window's progress dialog and
 * kumiro-convert's line on the terminal say the same.
 */
class ImportEstimate
{
public:
    /** @brief Starts the clock. */
    ImportEstimate() { m_clock.start(); }

    /** @brief "1200 / 5000 行（残り約 3 分）" after the time run so far. */
    QString text(qsizetype done, qsizetype total) const
    {
        return text(m_clock.elapsed(), done, total);
    }

    /**
     * @brief The same after @p elapsedMs: before two seconds and a row the pace is not known yet;
     * then seconds, rounded up to fives, under a minute, and minutes, rounded up, beyond.
     */
    static QString text(qint64 elapsedMs, qsizetype done, qsizetype total);

private:
    QElapsedTimer m_clock;
};
