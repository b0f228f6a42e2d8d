// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/failures.h"
#include "report/lrsrequest.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

/** @brief Why the record store could not be read; the text is the user's message. */
class LrsReadError : public Failure
{
public:
    using Failure::Failure;
};

/** @brief Which answers the class view asks the record store for. */
struct LrsQuery
{
    QDateTime since; ///< stored from, if valid
    QDateTime until; ///< stored up to, if valid
    QString activity; ///< a problem file's activity (XapiStatement::fileActivity), or all
};

/**
 * @brief Every "answered" statement @p query selects, following the store's "more" links page
 * after page. Waits for the answers (each page at most @p timeoutMs); throws LrsReadError.
 */
QList<QJsonObject> readAnswerStatements(
    const LrsEndpoint &endpoint, const LrsQuery &query, int timeoutMs = 30000);
