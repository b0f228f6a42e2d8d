// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "lrsclass.h"

#include "check/statementresults.h"
#include "report/lrsreader.h"
#include "study/xapistatement.h"

bool lrsAvailable()
{
    // lrsclass_none.cpp defines the same pair, returning false and throwing.
    return true;
}

ClassLogs readClassFromLrs(const LrsClassSource &source)
{
    const LrsEndpoint endpoint {QUrl(source.url), source.key, source.secret, source.caFile};
    // An empty problem file leaves the activity empty, so no activity filter is sent and every
    // problem's answers are read.
    LrsQuery query {source.since, source.until,
        source.problemFile.isEmpty() ? QString() : XapiStatement::fileActivity(source.problemFile)};
    ClassResults::StatementTally tally({source.homePage});
    // Each statement goes into the tally as its page is read; a throw here leaves the tally
    // unreturned.
    readAnswerStatements(
        endpoint, query, [&tally](const QJsonObject &statement) { tally.add(statement); });
    return tally.logs();
}
