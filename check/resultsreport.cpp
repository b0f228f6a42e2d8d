// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "resultsreport.h"

#include "problem/csvrow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString number(int value, int width)
{
    return QStringLiteral("%1").arg(value, width);
}

} // namespace

namespace ResultsReport {

QString text(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences)
{
    // Numbers first and the free text last on each line, so that Japanese widths never break
    // the columns.
    QString out = QStringLiteral("生徒ごと\n  解答  正解  正解率  生徒\n");
    for (const StudentLog &log : logs) {
        const int answered = static_cast<int>(log.answers.size());
        out += QStringLiteral("%1  %2  %3%  %4\n")
                   .arg(number(answered, 6), number(log.correct(), 4),
                       number(ClassResults::percent(log.correct(), answered), 5), log.student);
    }
    out += QStringLiteral("\n問題ごと（難しい順、人数）\n  誤答  正解  解答  和文\n");
    for (const SentenceResult &sentence : sentences) {
        out += QStringLiteral("%1  %2  %3  %4\n")
                   .arg(number(sentence.wrong, 6), number(sentence.correct, 4),
                       number(sentence.students, 4), sentence.japanese);
        if (sentence.commonWrongCount > 0)
            out += QStringLiteral("%1多い誤答（%2 回）: %3\n")
                       .arg(QString(22, QLatin1Char(' ')))
                       .arg(sentence.commonWrongCount)
                       .arg(sentence.commonWrongAnswer);
    }
    return out;
}

QByteArray csv(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences)
{
    QByteArray out = utf8Bom;
    out += csvRow({QStringLiteral("生徒"), QStringLiteral("解答数"), QStringLiteral("正解数"),
        QStringLiteral("正解率")});
    for (const StudentLog &log : logs) {
        const int answered = static_cast<int>(log.answers.size());
        out += csvRow({log.student, QString::number(answered), QString::number(log.correct()),
            QString::number(ClassResults::percent(log.correct(), answered))});
    }
    out += "\r\n";
    out += csvRow({QStringLiteral("和文"), QStringLiteral("解答者数"), QStringLiteral("正解者数"),
        QStringLiteral("誤答者数"), QStringLiteral("多い誤答"), QStringLiteral("その回数")});
    for (const SentenceResult &sentence : sentences)
        out += csvRow({sentence.japanese, QString::number(sentence.students),
            QString::number(sentence.correct), QString::number(sentence.wrong),
            sentence.commonWrongAnswer, QString::number(sentence.commonWrongCount)});
    return out;
}

QByteArray json(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences)
{
    QJsonArray students;
    for (const StudentLog &log : logs) {
        QJsonArray unknown;
        for (const int line : log.unknownLines)
            unknown.append(line);
        const int answered = static_cast<int>(log.answers.size());
        students.append(QJsonObject {{QStringLiteral("student"), log.student},
            {QStringLiteral("answered"), answered}, {QStringLiteral("correct"), log.correct()},
            {QStringLiteral("percent"), ClassResults::percent(log.correct(), answered)},
            {QStringLiteral("unknownLines"), unknown}});
    }
    QJsonArray rows;
    for (const SentenceResult &sentence : sentences)
        rows.append(QJsonObject {{QStringLiteral("japanese"), sentence.japanese},
            {QStringLiteral("students"), sentence.students},
            {QStringLiteral("correct"), sentence.correct},
            {QStringLiteral("wrong"), sentence.wrong},
            {QStringLiteral("commonWrongAnswer"), sentence.commonWrongAnswer},
            {QStringLiteral("commonWrongCount"), sentence.commonWrongCount}});
    return QJsonDocument(
        QJsonObject {{QStringLiteral("students"), students}, {QStringLiteral("sentences"), rows}})
        .toJson();
}

} // namespace ResultsReport
