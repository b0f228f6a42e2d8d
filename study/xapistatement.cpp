// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "xapistatement.h"

#include "problem/cp932codec.h"
#include "problem/question.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QUrl>
#include <algorithm>

namespace {
// The language tags of the language maps: Japanese for sentences and file titles, English for
// answers and verbs.
const QString kJapanese = QStringLiteral("ja-JP");
const QString kEnglish = QStringLiteral("en-US");

QJsonObject languageMap(const QString &language, const QString &text)
{
    return QJsonObject {{language, text}};
}

QString uuidText(const QUuid &uuid)
{
    // The ids are bare UUIDs, without the braces Qt adds by default.
    return uuid.toString(QUuid::WithoutBraces);
}

QString timeText(const QDateTime &time)
{
    // Timestamps go out in UTC, as ISO 8601 with milliseconds.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject actor(const LearnerAccount &learner)
{
    // The learner is named by an account, made of the home page and the id. The display name is
    // added only when set.
    QJsonObject agent {{QStringLiteral("objectType"), QStringLiteral("Agent")},
        {QStringLiteral("account"),
            QJsonObject {{QStringLiteral("homePage"), learner.homePage},
                {QStringLiteral("name"), learner.id}}}};
    if (!learner.name.isEmpty())
        agent.insert(QStringLiteral("name"), learner.name);
    return agent;
}

QJsonObject verb(const QString &id, const QString &display)
{
    return {
        {QStringLiteral("id"), id}, {QStringLiteral("display"), languageMap(kEnglish, display)}};
}

QJsonObject context(const HistoryAnswer &answer, const QUuid &registration)
{
    // The file drilled is the parent activity of each answer; its title becomes its name when it
    // has one.
    QJsonObject file {{QStringLiteral("objectType"), QStringLiteral("Activity")},
        {QStringLiteral("id"), XapiStatement::fileActivity(answer.filePath)}};
    if (!answer.title.isEmpty()) {
        file.insert(QStringLiteral("definition"),
            QJsonObject {{QStringLiteral("name"), languageMap(kJapanese, answer.title)}});
    }
    return {{QStringLiteral("registration"), uuidText(registration)},
        {QStringLiteral("platform"), QStringLiteral("KUMIRO")},
        {QStringLiteral("language"), kJapanese},
        {QStringLiteral("contextActivities"),
            QJsonObject {{QStringLiteral("parent"), QJsonArray {file}}}}};
}

QString duration(double seconds)
{
    // An ISO 8601 duration with negative times held at zero: 3.456 seconds gives PT3.46S.
    return QStringLiteral("PT%1S").arg(QString::number(std::max(seconds, 0.0), 'f', 2));
}

QString trimmed(const Cp932String &text)
{
    return decodeCp932(text).trimmed();
}

// Tries the groups left at @p at, in file order, and keeps the first order that ends the
// sentence with the end group. A group may be left over: a record can hold a decoy.
bool matchFrom(const QString &sentence, qsizetype at, const QStringList &groups,
    const QString &endGroup, std::vector<bool> &used, QStringList &order)
{
    // Blanks between groups are skipped first.
    while (at < sentence.size() && sentence.at(at).isSpace())
        ++at;
    // Once at least one group is used, the match ends if the rest is exactly the end group. With
    // no end group, the match ends on reaching the end.
    if (!order.isEmpty() && sentence.mid(at).trimmed() == endGroup)
        return true;
    // The search is depth first with backtracking. For " like tea ." with the groups like, tea and
    // coffee and the end group ".", like is taken as g1 and tea as g2. The rest "." then matches,
    // giving g1, g2, with coffee left over.
    for (qsizetype k = 0; k < groups.size(); ++k) {
        if (used[k] || !sentence.mid(at).startsWith(groups[k]))
            continue;
        const qsizetype next = at + groups[k].size();
        // A group ends at a blank or at the end group, never inside a word.
        if (next < sentence.size() && !sentence.at(next).isSpace()
            && (endGroup.isEmpty() || sentence.mid(next) != endGroup))
            continue;
        used[k] = true;
        order << QStringLiteral("g%1").arg(k + 1);
        if (matchFrom(sentence, next, groups, endGroup, used, order))
            return true;
        // This group led nowhere, so it is freed and the next one is tried.
        used[k] = false;
        order.removeLast();
    }
    return false;
}
} // namespace

namespace XapiStatement {

QString itemActivity(const QString &item)
{
    // The item identity follows the prefix as it is.
    return QStringLiteral("urn:kumiro:item:") + item;
}

QString fileActivity(const QString &filePath)
{
    // Only the file's name is used, percent-encoded, so the same file in another folder gets the
    // same id.
    return QStringLiteral("urn:kumiro:file:")
        + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(filePath).fileName()));
}

QStringList sequenceOf(const QString &sentence, const QString &head, const QStringList &groups,
    const QString &endGroup)
{
    QString rest = sentence.trimmed();
    const QString trimmedHead = head.trimmed();
    if (!trimmedHead.isEmpty()) {
        // A sentence that does not start with the head has no order.
        if (!rest.startsWith(trimmedHead))
            return {};
        rest = rest.mid(trimmedHead.size());
    }
    // Groups a record leaves empty are not choices.
    QStringList present;
    QList<int> numbers;
    // numbers keeps each present group's number in the record, so the g ids stay those of the
    // record.
    for (qsizetype k = 0; k < groups.size(); ++k) {
        if (!groups[k].trimmed().isEmpty()) {
            present << groups[k].trimmed();
            numbers << int(k + 1);
        }
    }
    std::vector<bool> used(std::size_t(present.size()), false);
    QStringList order;
    // When no order matches, the sentence cannot be built from these groups.
    if (!matchFrom(rest, 0, present, endGroup.trimmed(), used, order))
        return {};
    for (QString &id : order)
        id = QStringLiteral("g%1").arg(numbers[id.mid(1).toInt() - 1]);
    return order;
}

QJsonObject answered(const LearnerAccount &learner, const HistoryAnswer &answer,
    const ScoredAnswer &scored, const QUuid &registration, const QUuid &id)
{
    const QString head = trimmed(scored.head);
    const QString endGroup = trimmed(scored.endGroup);
    QStringList groups;
    QJsonArray choices;
    // Choice ids use the record's numbers and skip empty groups, to agree with the ids sequenceOf
    // returns.
    for (std::size_t k = 0; k < scored.groups.size(); ++k) {
        groups << trimmed(scored.groups[k]);
        if (!groups.last().isEmpty()) {
            choices.append(QJsonObject {{QStringLiteral("id"), QStringLiteral("g%1").arg(k + 1)},
                {QStringLiteral("description"), languageMap(kEnglish, groups.last())}});
        }
    }
    QJsonArray patterns;
    QStringList accepted {answer.english};
    for (const Cp932String &sentence : scored.alsoAccepted)
        accepted << decodeCp932(sentence);
    for (const QString &sentence : accepted) {
        const QStringList order = sequenceOf(sentence, head, groups, endGroup);
        // Each accepted sentence the groups can build gives one pattern, its ids joined by [,]. A
        // repeated pattern is added only once.
        if (!order.isEmpty() && !patterns.contains(order.join(QStringLiteral("[,]"))))
            patterns.append(order.join(QStringLiteral("[,]")));
    }
    // The learner's answer as a sequence too. When it cannot be built, the response is its trimmed
    // text instead.
    const QStringList built = sequenceOf(answer.answer, head, groups, endGroup);
    const QString japanese = decodeCp932(Question::splitHint(scored.japaneseLine).sentence);

    QJsonObject definition {
        {QStringLiteral("type"),
            QStringLiteral("http://adlnet.gov/expapi/activities/cmi.interaction")},
        {QStringLiteral("name"), languageMap(kJapanese, japanese)},
        {QStringLiteral("description"), languageMap(kEnglish, answer.english)},
        {QStringLiteral("interactionType"), QStringLiteral("sequencing")},
        {QStringLiteral("choices"), choices},
        {QStringLiteral("correctResponsesPattern"), patterns}};
    return {{QStringLiteral("id"), uuidText(id)}, {QStringLiteral("actor"), actor(learner)},
        {QStringLiteral("verb"), verb(kAnswered, QStringLiteral("answered"))},
        {QStringLiteral("object"),
            QJsonObject {{QStringLiteral("objectType"), QStringLiteral("Activity")},
                {QStringLiteral("id"), itemActivity(answer.item)},
                {QStringLiteral("definition"), definition}}},
        {QStringLiteral("result"),
            QJsonObject {{QStringLiteral("success"), answer.right},
                {QStringLiteral("response"),
                    built.isEmpty() ? answer.answer.trimmed() : built.join(QStringLiteral("[,]"))},
                {QStringLiteral("duration"), duration(answer.seconds)},
                {QStringLiteral("extensions"),
                    QJsonObject {{kHintUsed, answer.hintUsed}, {kTyped, answer.typingMode},
                        {kSentence, answer.answer}}}}},
        {QStringLiteral("context"), context(answer, registration)},
        {QStringLiteral("timestamp"), timeText(answer.answeredAt)}};
}

QJsonObject completed(const LearnerAccount &learner, const HistoryAnswer &last,
    const QUuid &registration, int answered, int correct, const QDateTime &at, const QUuid &id)
{
    QJsonObject score {{QStringLiteral("raw"), correct}, {QStringLiteral("min"), 0},
        {QStringLiteral("max"), answered}};
    // scaled is set only when there are answers: 8 right of 10 gives 0.8.
    if (answered > 0)
        score.insert(QStringLiteral("scaled"), double(correct) / answered);
    QJsonObject file {{QStringLiteral("objectType"), QStringLiteral("Activity")},
        {QStringLiteral("id"), fileActivity(last.filePath)}};
    if (!last.title.isEmpty()) {
        file.insert(QStringLiteral("definition"),
            QJsonObject {{QStringLiteral("name"), languageMap(kJapanese, last.title)}});
    }
    QJsonObject drillContext = context(last, registration);
    // The file is the object of a completion, so it is not repeated as its own parent.
    drillContext.remove(QStringLiteral("contextActivities"));
    return {{QStringLiteral("id"), uuidText(id)}, {QStringLiteral("actor"), actor(learner)},
        {QStringLiteral("verb"), verb(kCompleted, QStringLiteral("completed"))},
        {QStringLiteral("object"), file},
        {QStringLiteral("result"),
            QJsonObject {{QStringLiteral("completion"), true}, {QStringLiteral("score"), score}}},
        {QStringLiteral("context"), drillContext}, {QStringLiteral("timestamp"), timeText(at)}};
}

} // namespace XapiStatement
