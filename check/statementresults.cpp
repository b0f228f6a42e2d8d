// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "statementresults.h"

#include "problem/cp932codec.h"
#include "problem/resultslog.h"
#include "problem/xapiterms.h"

#include <QJsonDocument>
#include <QMap>
#include <algorithm>

namespace {
using XapiTerms::kAnswered;
using XapiTerms::kSentence;

// The texts as the log would read back: the drill's line shapes, written and read again. A text
// the log could not hold (from another program's statement) is taken as it is.
QString asLogged(Cp932String (*shape)(const Cp932String &), const QString &text)
{
    if (!fitsCp932(text))
        return text.trimmed();
    return ResultsLog::read(decodeCp932(shape(encodeCp932(text)))).text;
}

struct Answered
{
    QString timestamp;
    LoggedAnswer answer;
};
} // namespace

namespace ClassResults {

ClassLogs fromStatements(const QList<QJsonObject> &statements)
{
    QMap<QString, QList<Answered>> byStudent;
    for (const QJsonObject &statement : statements) {
        if (statement.value(QStringLiteral("verb")).toObject().value(QStringLiteral("id"))
            != kAnswered)
            continue;
        const QJsonObject result = statement.value(QStringLiteral("result")).toObject();
        const QJsonObject extensions = result.value(QStringLiteral("extensions")).toObject();
        if (!extensions.contains(kSentence))
            continue;
        const QJsonObject actor = statement.value(QStringLiteral("actor")).toObject();
        const QString student = actor.value(QStringLiteral("account"))
                                    .toObject()
                                    .value(QStringLiteral("name"))
                                    .toString();
        const QString japanese = statement.value(QStringLiteral("object"))
                                     .toObject()
                                     .value(QStringLiteral("definition"))
                                     .toObject()
                                     .value(QStringLiteral("name"))
                                     .toObject()
                                     .value(QStringLiteral("ja-JP"))
                                     .toString();
        const bool right = result.value(QStringLiteral("success")).toBool();
        const QString sentence = extensions.value(kSentence).toString();
        LoggedAnswer answer {asLogged(ResultsLog::rightQuestion, japanese), right,
            asLogged(right ? ResultsLog::indented : ResultsLog::wrongLine, sentence)};
        byStudent[student].append(
            {statement.value(QStringLiteral("timestamp")).toString(), answer});
    }
    ClassLogs read;
    for (auto student = byStudent.begin(); student != byStudent.end(); ++student) {
        // ISO times of one clock sort as text; the store may give them in any order.
        std::stable_sort(
            student->begin(), student->end(), [](const Answered &left, const Answered &right) {
                return left.timestamp < right.timestamp;
            });
        StudentLog log;
        log.student = student.key();
        for (const Answered &answered : std::as_const(*student))
            log.answers.append(answered.answer);
        read.logs.append(log);
    }
    return read;
}

} // namespace ClassResults
