// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "resultsreport.h"

#include "console.h"
#include "problem/csvrow.h"

#include "jsonwriter.h"

namespace {

QString number(int value, int width)
{
    return QStringLiteral("%1").arg(value, width);
}

// A report made by @p write, gathered into one text.
template<class Write> QByteArray gathered(Write write)
{
    QByteArray all;
    write([&all](const QByteArray &bytes) { all += bytes; });
    return all;
}

} // namespace

namespace ResultsReport {

QStringList studentColumns()
{
    return {QStringLiteral("生徒"), QStringLiteral("解答数"), QStringLiteral("正解数"),
        QStringLiteral("正解率"), QStringLiteral("注意")};
}

QStringList sentenceColumns()
{
    return {QStringLiteral("和文"), QStringLiteral("解答した生徒"),
        QStringLiteral("最後に正解した生徒"), QStringLiteral("一度でも間違えた生徒"),
        QStringLiteral("多い誤答"), QStringLiteral("その回数")};
}

void writeText(
    const QList<StudentLog> &logs, const QList<SentenceResult> &sentences, const Sink &out)
{
    // Numbers first and the free text last on each line, so that Japanese widths never break
    // the columns; a heading's Japanese takes two columns a character.
    out(QStringLiteral("生徒ごと（問題の数）\n  解答  正解  正解率  生徒\n").toUtf8());
    for (const StudentLog &log : logs) {
        const int answered = static_cast<int>(log.answers.size());
        QString lines = QStringLiteral("%1  %2  %3%  %4\n")
                            .arg(number(answered, 6), number(log.correct(), 4),
                                number(ClassResults::percent(log.correct(), answered), 5),
                                Console::visible(log.student));
        // Under the name: the log was edited after its drill, so its figures are not the drill's.
        if (!log.summaryMismatches.isEmpty())
            lines
                += QStringLiteral("%1※ %2\n")
                       .arg(QString(22, QLatin1Char(' ')), ClassResults::summaryMismatchNote(log));
        out(lines.toUtf8());
    }
    out(QStringLiteral(
        "\n問題ごと（難しい順、生徒の人数）\n"
        "  間違えたあと正解した生徒は「最後に正解」と「一度でも間違えた」の両方に入ります。\n"
        "  解答  最後に正解  一度でも間違えた  和文\n")
            .toUtf8());
    for (const SentenceResult &sentence : sentences) {
        QString lines
            = QStringLiteral("%1  %2  %3  %4\n")
                  .arg(number(sentence.answered, 6), number(sentence.lastRight, 10),
                      number(sentence.everWrong, 16), Console::visible(sentence.japanese));
        if (sentence.commonWrongCount > 0)
            lines += QStringLiteral("%1多い誤答（%2 回）: %3\n")
                         .arg(QString(38, QLatin1Char(' ')))
                         .arg(sentence.commonWrongCount)
                         .arg(Console::visible(sentence.commonWrongAnswer));
        out(lines.toUtf8());
    }
}

QString text(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences)
{
    return QString::fromUtf8(gathered([&](const Sink &out) { writeText(logs, sentences, out); }));
}

void writeCsv(
    const QList<StudentLog> &logs, const QList<SentenceResult> &sentences, const Sink &out)
{
    out(utf8Bom + csvRow(studentColumns()));
    for (const StudentLog &log : logs) {
        const int answered = static_cast<int>(log.answers.size());
        out(csvRow({log.student, QString::number(answered), QString::number(log.correct()),
            QString::number(ClassResults::percent(log.correct(), answered)),
            ClassResults::summaryMismatchNote(log)}));
    }
    out("\r\n" + csvRow(sentenceColumns()));
    for (const SentenceResult &sentence : sentences)
        out(csvRow({sentence.japanese, QString::number(sentence.answered),
            QString::number(sentence.lastRight), QString::number(sentence.everWrong),
            sentence.commonWrongAnswer, QString::number(sentence.commonWrongCount)}));
}

QByteArray csv(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences)
{
    return gathered([&](const Sink &out) { writeCsv(logs, sentences, out); });
}

void writeJson(
    const QList<StudentLog> &logs, const QList<SentenceResult> &sentences, const Sink &sink)
{
    // Written straight as bytes, in the layout of QJsonDocument::Indented with the keys sorted
    // as QJsonObject sorts them: a QJsonObject for each sentence took some 400 bytes.
    // "students", "correct" and "wrong" keep the meaning they had before lastRight came in.
    JsonWriter out;
    out.beginObject();
    out.key("sentences");
    out.beginArray();
    for (const SentenceResult &sentence : sentences) {
        out.beginObject();
        out.key("commonWrongAnswer");
        out.string(sentence.commonWrongAnswer);
        out.key("commonWrongCount");
        out.number(sentence.commonWrongCount);
        out.key("correct");
        out.number(sentence.everRight);
        out.key("japanese");
        out.string(sentence.japanese);
        out.key("lastRight");
        out.number(sentence.lastRight);
        out.key("students");
        out.number(sentence.answered);
        out.key("wrong");
        out.number(sentence.everWrong);
        out.endObject();
        sink(out.takeWritten());
    }
    out.endArray();
    out.key("students");
    out.beginArray();
    for (const StudentLog &log : logs) {
        const int answered = static_cast<int>(log.answers.size());
        out.beginObject();
        out.key("answered");
        out.number(answered);
        out.key("correct");
        out.number(log.correct());
        out.key("percent");
        out.number(ClassResults::percent(log.correct(), answered));
        out.key("student");
        out.string(log.student);
        // Each drill whose summary line its answers do not add up to.
        out.key("summaryMismatches");
        out.beginArray();
        for (const SummaryMismatch &mismatch : log.summaryMismatches) {
            out.beginObject();
            out.key("answersAsked");
            out.number(mismatch.answersAsked);
            out.key("answersCorrect");
            out.number(mismatch.answersCorrect);
            out.key("line");
            out.number(mismatch.line);
            out.key("summaryAsked");
            out.number(mismatch.summaryAsked);
            out.key("summaryCorrect");
            out.number(mismatch.summaryCorrect);
            out.endObject();
        }
        out.endArray();
        out.key("unknownLines");
        out.beginArray();
        for (qsizetype i = 0; i < log.unknownLines.size(); ++i) {
            out.number(log.unknownLines[i]);
            // A log of millions of unreadable lines goes out a few pages at a time.
            if (i % 4096 == 4095)
                sink(out.takeWritten());
        }
        out.endArray();
        out.endObject();
        sink(out.takeWritten());
    }
    out.endArray();
    out.endObject();
    sink(out.take());
}

QByteArray json(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences)
{
    return gathered([&](const Sink &out) { writeJson(logs, sentences, out); });
}

} // namespace ResultsReport
