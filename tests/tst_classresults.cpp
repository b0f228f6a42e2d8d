// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// A class's results logs summed up: three small logs counted by hand, one of them edited.
#include "check/classresults.h"
#include "check/resultsreport.h"
#include "problem/cp932codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QByteArray logBytes(const QStringList &lines, const QByteArray &lineEnd)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += QByteArray::fromStdString(encodeCp932(line).bytes()) + lineEnd;
    return bytes;
}

// As the quiz writes them: a time stamp, two answers, the summary and the date line.
const QStringList taro {"2026/12/16  9:05:07", "", " ○ 犬が走る。", "   A dog runs.", "",
    " X 猫が寝る。", " X A sleeps cat.", "   A cat sleeps.", "",
    "2026/12/16  9:06:00   正答数／出題数  1 / 2", "", "2026/12/16"};
// Saved with CR alone, and without its last line break.
// Wrong twice on the same sentence in the same way.
const QStringList hanako {" X 犬が走る。", " X Runs a dog.", "   A dog runs.", "", " X 猫が寝る。",
    " X A sleeps cat.", "   A cat sleeps.", "", " X 猫が寝る。", " X A sleeps cat.",
    "   A cat sleeps.", "", " ○ 鳥が鳴く。", "   A bird sings."};
// Edited by hand: a remark, a stray indented line, one answer line deleted.
const QStringList jiro {"がんばった！", " ○ 猫が寝る。", "   A cat sleeps.", "", " X 猫が寝る。",
    " X Cat a sleeps.", "   A cat sleeps.", "", "   my note", " ○ 鳥が鳴く。", ""};

QList<StudentLog> classLogs()
{
    QByteArray hanakoBytes = logBytes(hanako, "\r");
    hanakoBytes.chop(1);
    return {ClassResults::read(logBytes(taro, "\r\n"), QStringLiteral("taro")),
        ClassResults::read(hanakoBytes, QStringLiteral("hanako")),
        ClassResults::read(logBytes(jiro, "\n"), QStringLiteral("jiro"))};
}

} // namespace

class TestClassResults : public QObject
{
    Q_OBJECT
private slots:
    void students();
    void sentencesHardestFirst();
    void reports();
    void unreadableBytes();
};

void TestClassResults::students()
{
    const QList<StudentLog> logs = classLogs();
    QCOMPARE(logs[0].answers.size(), 2);
    QCOMPARE(logs[0].correct(), 1);
    QCOMPARE(logs[0].unknownLines, QList<int>());
    QCOMPARE(logs[1].answers.size(), 4);
    QCOMPARE(logs[1].correct(), 1);
    QCOMPARE(logs[1].answers[0].answer, QStringLiteral("Runs a dog."));
    QCOMPARE(logs[2].answers.size(), 3);
    QCOMPARE(logs[2].correct(), 2);
    QCOMPARE(logs[2].unknownLines, (QList<int> {1, 9}));
    QCOMPARE(logs[2].answers[2].answer, QString());
    QCOMPARE(ClassResults::percent(2, 3), 66);
    QCOMPARE(ClassResults::percent(0, 0), 0);
}

void TestClassResults::sentencesHardestFirst()
{
    const QList<SentenceResult> sentences = ClassResults::sentences(classLogs());
    QCOMPARE(sentences.size(), 3);
    // 猫: three students got it wrong (hanako twice), one of them, jiro, also right.
    QCOMPARE(sentences[0].japanese, QStringLiteral("猫が寝る。"));
    QCOMPARE(sentences[0].students, 3);
    QCOMPARE(sentences[0].correct, 1);
    QCOMPARE(sentences[0].wrong, 3);
    QCOMPARE(sentences[0].commonWrongAnswer, QStringLiteral("A sleeps cat."));
    QCOMPARE(sentences[0].commonWrongCount, 3);
    // 犬: one of two students wrong.
    QCOMPARE(sentences[1].japanese, QStringLiteral("犬が走る。"));
    QCOMPARE(sentences[1].students, 2);
    QCOMPARE(sentences[1].wrong, 1);
    QCOMPARE(sentences[1].commonWrongAnswer, QStringLiteral("Runs a dog."));
    // 鳥: never wrong, also the answer whose line was deleted.
    QCOMPARE(sentences[2].japanese, QStringLiteral("鳥が鳴く。"));
    QCOMPARE(sentences[2].correct, 2);
    QCOMPARE(sentences[2].wrong, 0);
    QCOMPARE(sentences[2].commonWrongCount, 0);
}

void TestClassResults::reports()
{
    const QList<StudentLog> logs = classLogs();
    const QList<SentenceResult> sentences = ClassResults::sentences(logs);

    const QByteArray csv = ResultsReport::csv(logs, sentences);
    QVERIFY(csv.startsWith("\xEF\xBB\xBF生徒,解答数,正解数,正解率\r\ntaro,2,1,50\r\n"));
    QVERIFY(csv.contains("\r\n\r\n和文,解答者数,正解者数,誤答者数,多い誤答,その回数\r\n"
                         "猫が寝る。,3,1,3,A sleeps cat.,3\r\n"));

    const QJsonObject json = QJsonDocument::fromJson(ResultsReport::json(logs, sentences)).object();
    const QJsonObject jiroJson = json["students"].toArray()[2].toObject();
    QCOMPARE(jiroJson["percent"].toInt(), 66);
    QCOMPARE(jiroJson["unknownLines"].toArray(), (QJsonArray {1, 9}));
    QCOMPARE(json["sentences"].toArray()[1].toObject()["wrong"].toInt(), 1);

    const QString text = ResultsReport::text(logs, sentences);
    QVERIFY(text.contains(QStringLiteral("     4     1     25%  hanako\n")));
    QVERIFY(
        text.indexOf(QStringLiteral("猫が寝る。")) < text.indexOf(QStringLiteral("鳥が鳴く。")));
}

void TestClassResults::unreadableBytes()
{
    // Bytes that are no CP932 and a lone NUL still give a summary, never a failure.
    const StudentLog log = ClassResults::read(QByteArray("\x80\xFF\0 X \x82\r\n", 9), "x");
    QCOMPARE(log.unknownLines, QList<int>({1}));
    QCOMPARE(ClassResults::read(QByteArray(), "empty").answers.size(), 0);
}

QTEST_GUILESS_MAIN(TestClassResults)
#include "tst_classresults.moc"
