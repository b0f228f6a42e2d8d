// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "jsonreport.h"

#include <QJsonArray>

namespace JsonReport {

namespace {

// Lines and records are left out where a finding has none.
void addPlace(QJsonObject &object, int line, int record)
{
    // A finding with line or record 0 gets no "line" or "record" key at all, so a script reading
    // the report must treat both keys as optional rather than expect a zero.
    if (line > 0)
        object.insert(QStringLiteral("line"), line);
    if (record > 0)
        object.insert(QStringLiteral("record"), record);
}

// Turns each verdict into a short English code that scripts can match on; the human-readable text
// travels separately under "message". The codes are shorter than the enumerator names, for example
// HeadMismatch becomes "head".
QString verdictCode(AnswerSearch::Verdict verdict)
{
    using AnswerSearch::Verdict;
    switch (verdict) {
    case Verdict::Answerable:
        return QStringLiteral("answerable");
    case Verdict::EmptyEnglish:
        return QStringLiteral("empty-english");
    case Verdict::HeadMismatch:
        return QStringLiteral("head");
    case Verdict::EndMismatch:
        return QStringLiteral("end");
    case Verdict::MissingSpace:
        return QStringLiteral("missing-space");
    case Verdict::LowerCaseStart:
        return QStringLiteral("lower-case-start");
    case Verdict::NoOrder:
        return QStringLiteral("no-order");
    }
    // Reached only for a value outside the listed enumerators; the "reason" key is then still
    // written, with an empty string.
    return QString();
}

} // namespace

// Builds one array for each kind of finding, in the report's order, and then the file's object.
// QJsonObject keeps its keys sorted, so the output is ordered by key name and not in the order
// written here.
QJsonObject format(const QString &path, const FileReport &report)
{
    QJsonArray unanswerable;
    for (const UnanswerableRecord &record : report.unanswerable) {
        QJsonObject object {
            {QStringLiteral("japanese"), record.japanese},
            {QStringLiteral("english"), record.english},
            {QStringLiteral("reason"), verdictCode(record.verdict)},
            {QStringLiteral("message"), record.reason},
        };
        // The place is added after the fixed keys so that only positive line and record numbers
        // appear.
        addPlace(object, record.line, record.record);
        unanswerable.append(object);
    }
    QJsonArray unbuildableAlternatives;
    for (const UnbuildableAlternative &alternative : report.unbuildableAlternatives) {
        QJsonObject object {
            {QStringLiteral("japanese"), alternative.japanese},
            {QStringLiteral("sentence"), alternative.sentence},
            {QStringLiteral("reason"), verdictCode(alternative.verdict)},
            {QStringLiteral("message"), alternative.reason},
        };
        addPlace(object, alternative.line, alternative.record);
        unbuildableAlternatives.append(object);
    }
    QJsonArray warnings;
    for (const CheckWarning &warning : report.warnings) {
        // kindCode is declared in the header, so it can be used here before its definition further
        // down.
        QJsonObject object {
            {QStringLiteral("kind"), kindCode(warning.kind)},
            {QStringLiteral("message"), warning.message},
        };
        addPlace(object, warning.line, warning.record);
        warnings.append(object);
    }
    return {
        {QStringLiteral("path"), path},
        {QStringLiteral("title"), report.title},
        {QStringLiteral("lines"), report.lineCount},
        {QStringLiteral("quizRecords"), report.quizRecords},
        {QStringLiteral("editorRecords"), report.editorRecords},
        {QStringLiteral("unanswerable"), unanswerable},
        {QStringLiteral("unbuildableAlternatives"), unbuildableAlternatives},
        {QStringLiteral("warnings"), warnings},
    };
}

// A file that could not be read has "error" in place of all the report's keys, so a script can
// tell the two shapes apart by that one key.
QJsonObject failure(const QString &path, const QString &message)
{
    return {{QStringLiteral("path"), path}, {QStringLiteral("error"), message}};
}

// The codes are not always the enumerator names: LooksLikeUtf8 is written as "utf-8".
QString kindCode(CheckWarning::Kind kind)
{
    using Kind = CheckWarning::Kind;
    switch (kind) {
    case Kind::EmptyFile:
        return QStringLiteral("empty-file");
    case Kind::NoRecords:
        return QStringLiteral("no-records");
    case Kind::LooksLikeUtf8:
        return QStringLiteral("utf-8");
    case Kind::NotCp932:
        return QStringLiteral("not-cp932");
    case Kind::LineCountMultipleOf11:
        return QStringLiteral("line-count-multiple-of-11");
    case Kind::TrailingLines:
        return QStringLiteral("trailing-lines");
    case Kind::ManySlashes:
        return QStringLiteral("many-slashes");
    case Kind::GroupSpace:
        return QStringLiteral("group-space");
    case Kind::NeedsEmptyChoice:
        return QStringLiteral("needs-empty-choice");
    case Kind::AlternativeSameAsEnglish:
        return QStringLiteral("alternative-same-as-english");
    case Kind::AlternativeRepeated:
        return QStringLiteral("alternative-repeated");
    case Kind::AlternativeForNoRecord:
        return QStringLiteral("alternative-for-no-record");
    case Kind::AlternativesUnreadableLines:
        return QStringLiteral("alternatives-unreadable-lines");
    case Kind::AlternativesUnreadable:
        return QStringLiteral("alternatives-unreadable");
    }
    // Reached only for a value outside the listed kinds; the "kind" key is then written as an
    // empty string.
    return QString();
}

} // namespace JsonReport
