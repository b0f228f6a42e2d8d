// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/failures.h"
#include "report/lrsrequest.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <functional>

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
 * @brief How much the program takes from a store before it stops: a store that sends without
 * end (a page that never ends, "more" links without end) must not fill the teacher's memory.
 */
struct LrsLimits
{
    qint64 pageBytes = 4 * 1024 * 1024;
    qint64 allBytes = 256 * 1024 * 1024; ///< the pages together (none of them is kept)
    int pages = 1000;
    int statements = 100000;
    int pageTimeoutMs = 30000; ///< with no byte coming
    int allTimeoutMs = 5 * 60 * 1000; ///< the whole reading, bytes coming or not
};

/**
 * @brief Every "answered" statement @p query selects, following the store's "more" links page
 * after page. A "more" link is followed only to the endpoint's own scheme, host and port (the
 * key goes with it); a link seen before, a reply that is no list of statements, and anything
 * past @p limits stop the reading. Each statement goes to @p take as its page comes, so
 * that the pages need not be kept. Waits for the answers; throws LrsReadError saying why.
 */
void readAnswerStatements(const LrsEndpoint &endpoint, const LrsQuery &query,
    const std::function<void(const QJsonObject &)> &take, const LrsLimits &limits = {});
