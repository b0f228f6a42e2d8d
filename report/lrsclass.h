// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "check/classresults.h"

#include <QDateTime>
#include <QString>

/** @brief A class's answers in the school's learning record store, as the teacher asks. */
struct LrsClassSource
{
    QString url; ///< the xAPI endpoint
    QString key;
    QString secret;
    QString caFile; ///< the school's own certificate authority, if any
    QDateTime since;
    QDateTime until;
    QString problemFile; ///< a problem file's answers only; all when empty
    QString homePage; ///< the school's: only its accounts count (ClassResults::StatementFilter)
};

/** @brief Whether this build can read a record store (it needs Qt Network). */
bool lrsAvailable();

/**
 * @brief The class's logs as the record store holds them, to be summed up as the logs are
 * (ClassResults::fromStatements). Throws Failure with the user's message.
 */
ClassLogs readClassFromLrs(const LrsClassSource &source);
