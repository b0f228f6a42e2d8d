// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "statementresults.h"

#include "problem/cp932codec.h"
#include "problem/failures.h"
#include "problem/resultslog.h"
#include "problem/xapiterms.h"

#include <algorithm>
#include <tuple>

namespace {
using XapiTerms::kAnswered;
using XapiTerms::kSentence;

// A student PC's clock may run a little ahead of the teacher's.
constexpr qint64 kClockSlackSeconds = 5 * 60;

// The texts as the log would read back: the drill's line shapes, written and read again. A text
// the log could not hold (from another program's statement) is taken as it is.
QString asLogged(Cp932String (*shape)(const Cp932String &), const QString &text)
{
    if (!fitsCp932(text))
        return text.trimmed();
    return ResultsLog::read(decodeCp932(shape(encodeCp932(text)))).text;
}

// A time in the future is no time: a statement written with one must not become the last.
QDateTime pastTime(const QJsonValue &text, const QDateTime &latest)
{
    const QDateTime time = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    return time.isValid() && time <= latest ? time : QDateTime();
}

// At most three names of a list that the store may make as long as it likes.
QString someOf(QStringList names, qsizetype all)
{
    for (QString &name : names) {
        if (name.isEmpty())
            name = QStringLiteral("ホームページなし");
    }
    names = names.mid(0, 3);
    if (all > names.size())
        names << QStringLiteral("ほか %1 校").arg(all - names.size());
    return names.join(QStringLiteral("、"));
}
} // namespace

namespace ClassResults {

StatementTally::StatementTally(StatementFilter filter)
    : m_filter(std::move(filter))
    , m_latest(m_filter.now.addSecs(kClockSlackSeconds))
{
}

void StatementTally::add(const QJsonObject &statement)
{
    if (statement.value(QStringLiteral("verb")).toObject().value(QStringLiteral("id")) != kAnswered)
        return;
    const QJsonObject result = statement.value(QStringLiteral("result")).toObject();
    const QJsonObject extensions = result.value(QStringLiteral("extensions")).toObject();
    if (!extensions.contains(kSentence))
        return;
    const QJsonObject account = statement.value(QStringLiteral("actor"))
                                    .toObject()
                                    .value(QStringLiteral("account"))
                                    .toObject();
    const QString homePage = account.value(QStringLiteral("homePage")).toString();
    if (!m_filter.homePage.isEmpty() && homePage != m_filter.homePage) {
        ++m_otherSchools[homePage];
        return;
    }
    m_schools.insert(homePage);
    // The store's own time of receipt orders the answers; the PC's is only a tie-break.
    const QDateTime stored = pastTime(statement.value(QStringLiteral("stored")), m_latest);
    const QDateTime timestamp = pastTime(statement.value(QStringLiteral("timestamp")), m_latest);
    if ((statement.contains(QStringLiteral("stored")) && !stored.isValid())
        || !timestamp.isValid()) {
        ++m_inTheFuture;
        return;
    }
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
    LoggedAnswer answer {logged(ResultsLog::rightQuestion, japanese), right,
        logged(right ? ResultsLog::indented : ResultsLog::wrongLine, sentence)};
    m_byStudent[account.value(QStringLiteral("name")).toString()].append(
        {stored, timestamp, answer});
}

QString StatementTally::logged(Cp932String (*shape)(const Cp932String &), const QString &text)
{
    // A class answers the same sentences: each text is shaped once and its copies share it.
    const auto key = std::make_pair(reinterpret_cast<quintptr>(shape), text);
    auto found = m_logged.constFind(key);
    if (found == m_logged.cend())
        found = m_logged.insert(key, asLogged(shape, text));
    return found.value();
}

ClassLogs StatementTally::logs() const
{
    if (m_schools.size() > 1) {
        QStringList names = m_schools.values();
        names.sort();
        throw Failure(QStringLiteral("記録に %1 校のアカウントがあります（%2）。どの学校の生徒を"
                                     "数えるか、学校のホームページを指定してください。")
                          .arg(m_schools.size())
                          .arg(someOf(names, m_schools.size())));
    }
    ClassLogs read;
    if (!m_otherSchools.isEmpty()) {
        int count = 0;
        for (const int leftOut : m_otherSchools)
            count += leftOut;
        read.troubles.append({QStringLiteral("LRS"), true, QString(),
            QStringLiteral("ほかの学校のアカウント（%1）の記録 %2 件は数えません")
                .arg(someOf(m_otherSchools.keys(), m_otherSchools.size()))
                .arg(count)});
    }
    if (m_inTheFuture > 0) {
        read.troubles.append({QStringLiteral("LRS"), true, QString(),
            QStringLiteral("時刻が未来か読めない記録 %1 件は数えません").arg(m_inTheFuture)});
    }
    for (auto student = m_byStudent.cbegin(); student != m_byStudent.cend(); ++student) {
        // The store may give them in any order; a batch may share one time of receipt.
        QList<Answered> answers = student.value();
        std::stable_sort(
            answers.begin(), answers.end(), [](const Answered &left, const Answered &right) {
                return std::tie(left.stored, left.timestamp)
                    < std::tie(right.stored, right.timestamp);
            });
        StudentLog log;
        log.student = student.key();
        for (const Answered &answered : std::as_const(answers))
            log.answers.append(answered.answer);
        read.logs.append(log);
    }
    return read;
}

ClassLogs fromStatements(const QList<QJsonObject> &statements, const StatementFilter &filter)
{
    StatementTally tally(filter);
    for (const QJsonObject &statement : statements)
        tally.add(statement);
    return tally.logs();
}

} // namespace ClassResults
