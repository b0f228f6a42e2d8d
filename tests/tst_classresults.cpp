// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// A class's results logs summed up: three small logs counted by hand, one of them edited, and
// a table of what students did with one sentence and how each count takes it.
#include "check/classresults.h"
#include "check/jsonwriter.h"
#include "check/resultsreport.h"
#include "check/statementresults.h"
#include "problem/cp932codec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Encodes each line as CP932 and puts @p lineEnd after every line, the last included; classLogs()
// chops one byte to make a log without a final line break.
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

// A log of @p rights, in order, to the sentence 猫が寝る。, each followed by a right answer to
// 鳥が鳴く。 so that the two sentences are counted apart.
StudentLog studentLog(const QList<bool> &rights, const QString &student)
{
    // A right attempt writes the sentence marked ○ and the answer; a wrong one writes the sentence
    // marked X, the wrong answer marked X, then the right answer; an empty line closes each
    // answer.
    QStringList lines;
    for (const bool right : rights) {
        if (right)
            lines << QStringLiteral(" ○ 猫が寝る。") << QStringLiteral("   A cat sleeps.");
        else
            lines << QStringLiteral(" X 猫が寝る。") << QStringLiteral(" X Cat a sleeps.")
                  << QStringLiteral("   A cat sleeps.");
        lines << QString() << QStringLiteral(" ○ 鳥が鳴く。") << QStringLiteral("   A bird sings.")
              << QString();
    }
    // CRLF line ends, as the quiz writes them.
    return ClassResults::read(logBytes(lines, "\r\n"), student);
}

// The three logs use three line ends, CRLF, CR alone and LF, so every test built on them reads all
// three.
QList<StudentLog> classLogs()
{
    QByteArray hanakoBytes = logBytes(hanako, "\r");
    // Drops the last "\r", so hanako's log ends without a line break.
    hanakoBytes.chop(1);
    return {ClassResults::read(logBytes(taro, "\r\n"), QStringLiteral("taro")),
        ClassResults::read(hanakoBytes, QStringLiteral("hanako")),
        ClassResults::read(logBytes(jiro, "\n"), QStringLiteral("jiro"))};
}

} // namespace

// Reads class results from quiz logs and from stored statements, counts students per sentence, and
// checks the text, CSV and JSON reports built from those counts.
class TestClassResults : public QObject
{
    Q_OBJECT
private slots:
    void statementsFromTheStore();
    void students();
    void counts_data();
    void counts();
    void sentencesHardestFirst();
    void reports();
    void unreadableBytes();
    void unknownLinesListed_data();
    void unknownLinesListed();
    void logSizeLimit_data();
    void logSizeLimit();
    void controlCharactersInTheTable_data();
    void controlCharactersInTheTable();
    void jsonAsQtWritesIt_data();
    void jsonAsQtWritesIt();
    void summaryAgainstAnswers_data();
    void summaryAgainstAnswers();
    void summaryMismatchReported();
};

// Counts per student from classLogs(), including jiro's hand-edited log.
void TestClassResults::students()
{
    const QList<StudentLog> logs = classLogs();
    QCOMPARE(logs[0].answers.size(), 2);
    QCOMPARE(logs[0].correct(), 1);
    QCOMPARE(logs[0].unknownLines, QList<int>());
    QCOMPARE(logs[1].answers.size(), 4);
    QCOMPARE(logs[1].correct(), 1);
    // The answer is kept without its " X " mark.
    QCOMPARE(logs[1].answers[0].answer, QStringLiteral("Runs a dog."));
    QCOMPARE(logs[2].answers.size(), 3);
    QCOMPARE(logs[2].correct(), 2);
    QCOMPARE(logs[2].unknownLines, (QList<int> {1, 9}));
    // The answer line after " ○ 鳥が鳴く。" was deleted, so that answer is kept with an empty text and
    // still counts as right.
    QCOMPARE(logs[2].answers[2].answer, QString());
    // 2 of 3 is 66.67%, and percent() gives 66, so it drops the fraction; 0 of 0 gives 0 rather
    // than failing.
    QCOMPARE(ClassResults::percent(2, 3), 66);
    QCOMPARE(ClassResults::percent(0, 0), 0);
}

// answered counts students who answered the sentence, lastRight those whose last answer was right,
// everWrong and everRight those with at least one wrong or right answer; for the four-student row,
// {wrong, right}, {right}, {wrong} and {right, wrong} give 4, 2, 3 and 3.
void TestClassResults::counts_data()
{
    // Each student's answers to the sentence, in the order of the log: right or wrong.
    QTest::addColumn<QList<QList<bool>>>("students");
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("lastRight");
    QTest::addColumn<int>("everWrong");
    QTest::addColumn<int>("everRight");
    QTest::addRow("right") << QList<QList<bool>> {{true}} << 1 << 1 << 0 << 1;
    QTest::addRow("wrong") << QList<QList<bool>> {{false}} << 1 << 0 << 1 << 0;
    QTest::addRow("wrong then right") << QList<QList<bool>> {{false, true}} << 1 << 1 << 1 << 1;
    QTest::addRow("right then wrong") << QList<QList<bool>> {{true, false}} << 1 << 0 << 1 << 1;
    QTest::addRow("wrong twice") << QList<QList<bool>> {{false, false}} << 1 << 0 << 1 << 0;
    QTest::addRow("right, wrong, right")
        << QList<QList<bool>> {{true, false, true}} << 1 << 1 << 1 << 1;
    QTest::addRow("wrong, right, wrong")
        << QList<QList<bool>> {{false, true, false}} << 1 << 0 << 1 << 1;
    QTest::addRow("several students: corrected, right, wrong, slipped")
        << QList<QList<bool>> {{false, true}, {true}, {false}, {true, false}} << 4 << 2 << 3 << 3;
    // A class whose old summary read "誤答 3 正解 1 解答 3": wrong and right overlapped.
    QTest::addRow("three students, all wrong at the end, one right before")
        << QList<QList<bool>> {{false}, {false, false}, {true, false}} << 3 << 0 << 3 << 1;
    // {wrong, right}, {right, right} and {wrong, wrong, right} all end right (3); two of them were
    // ever wrong (2), and all three were ever right (3).
    QTest::addRow("three students, each right at the end") << QList<QList<bool>> {{false, true},
        {true, true}, {false, false, true}} << 3 << 3 << 2 << 3;
}

void TestClassResults::counts()
{
    QFETCH(QList<QList<bool>>, students);
    QFETCH(int, answered);
    QFETCH(int, lastRight);
    QFETCH(int, everWrong);
    QFETCH(int, everRight);
    QList<StudentLog> logs;
    for (const QList<bool> &rights : std::as_const(students))
        logs << studentLog(rights, QStringLiteral("s%1").arg(logs.size() + 1));
    const QList<SentenceResult> sentences = ClassResults::sentences(logs);
    QCOMPARE(sentences.size(), 2);
    const SentenceResult &cat
        = sentences[0].japanese == QStringLiteral("猫が寝る。") ? sentences[0] : sentences[1];
    QCOMPARE(cat.japanese, QStringLiteral("猫が寝る。"));
    QCOMPARE(cat.answered, answered);
    QCOMPARE(cat.lastRight, lastRight);
    QCOMPARE(cat.everWrong, everWrong);
    QCOMPARE(cat.everRight, everRight);
    // Those who ended wrong went wrong at least once; those who never went wrong ended right.
    QVERIFY(cat.answered - cat.lastRight <= cat.everWrong);
    QVERIFY(cat.answered - cat.everWrong <= cat.lastRight);
    // The sentence answered right by everyone in between is counted on its own.
    const SentenceResult &bird
        = sentences[0].japanese == QStringLiteral("猫が寝る。") ? sentences[1] : sentences[0];
    // Each of the student's attempts is followed by a right answer to this sentence, so every
    // student answered it and ended right.
    QCOMPARE(bird.answered, int(students.size()));
    QCOMPARE(bird.lastRight, int(students.size()));
    QCOMPARE(bird.everWrong, 0);

    // The reports carry the same numbers under their names.
    const QByteArray csv = ResultsReport::csv(logs, sentences);
    // The row starts after CRLF and is matched through the everWrong column; the CSV has no column
    // for everRight.
    QVERIFY2(csv.contains(QStringLiteral("\r\n猫が寝る。,%1,%2,%3,")
                              .arg(answered)
                              .arg(lastRight)
                              .arg(everWrong)
                              .toUtf8()),
        csv.constData());
    const QJsonArray json = QJsonDocument::fromJson(ResultsReport::json(logs, sentences))
                                .object()["sentences"]
                                .toArray();
    QJsonObject catJson;
    for (const QJsonValue &row : json)
        if (row["japanese"].toString() == cat.japanese)
            catJson = row.toObject();
    // The JSON uses other names: "students" for answered, "wrong" for everWrong and "correct" for
    // everRight.
    QCOMPARE(catJson["students"].toInt(), answered);
    QCOMPARE(catJson["lastRight"].toInt(), lastRight);
    QCOMPARE(catJson["wrong"].toInt(), everWrong);
    QCOMPARE(catJson["correct"].toInt(), everRight);
    QVERIFY(ResultsReport::text(logs, sentences)
                .contains(QStringLiteral("%1  %2  %3  猫が寝る。\n")
                              .arg(answered, 6)
                              .arg(lastRight, 10)
                              .arg(everWrong, 16)));
}

void TestClassResults::sentencesHardestFirst()
{
    const QList<SentenceResult> sentences = ClassResults::sentences(classLogs());
    QCOMPARE(sentences.size(), 3);
    // 猫: three students got it wrong (hanako twice); jiro got it right, then wrong, so none
    // ended right.
    QCOMPARE(sentences[0].japanese, QStringLiteral("猫が寝る。"));
    QCOMPARE(sentences[0].answered, 3);
    QCOMPARE(sentences[0].lastRight, 0);
    QCOMPARE(sentences[0].everWrong, 3);
    QCOMPARE(sentences[0].everRight, 1);
    // "A sleeps cat." counts answers, not students: taro once and hanako twice make 3, while
    // jiro's "Cat a sleeps." is counted apart.
    QCOMPARE(sentences[0].commonWrongAnswer, QStringLiteral("A sleeps cat."));
    QCOMPARE(sentences[0].commonWrongCount, 3);
    // 犬: one of two students wrong.
    QCOMPARE(sentences[1].japanese, QStringLiteral("犬が走る。"));
    QCOMPARE(sentences[1].answered, 2);
    QCOMPARE(sentences[1].lastRight, 1);
    QCOMPARE(sentences[1].everWrong, 1);
    QCOMPARE(sentences[1].commonWrongAnswer, QStringLiteral("Runs a dog."));
    // 鳥: never wrong, also the answer whose line was deleted.
    QCOMPARE(sentences[2].japanese, QStringLiteral("鳥が鳴く。"));
    // Both hanako and jiro ended right, jiro through the answer whose line was deleted.
    QCOMPARE(sentences[2].lastRight, 2);
    QCOMPARE(sentences[2].everWrong, 0);
    QCOMPARE(sentences[2].commonWrongCount, 0);
}

void TestClassResults::reports()
{
    const QList<StudentLog> logs = classLogs();
    const QList<SentenceResult> sentences = ClassResults::sentences(logs);

    const QByteArray csv = ResultsReport::csv(logs, sentences);
    // The CSV begins with a UTF-8 byte order mark, then one row per student: name, answers, right
    // answers, percent, and an empty note.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF生徒,解答数,正解数,正解率,注意\r\ntaro,2,1,50,\r\n"));
    // An empty line separates the student table from the sentence table, which lists 猫が寝る。 first.
    QVERIFY(csv.contains("\r\n\r\n和文,解答した生徒,最後に正解した生徒,一度でも間違えた生徒,"
                         "多い誤答,その回数\r\n"
                         "猫が寝る。,3,0,3,A sleeps cat.,3\r\n"));

    const QJsonObject json = QJsonDocument::fromJson(ResultsReport::json(logs, sentences)).object();
    // Students keep the order of the logs passed in, so jiro is third.
    const QJsonObject jiroJson = json["students"].toArray()[2].toObject();
    QCOMPARE(jiroJson["percent"].toInt(), 66);
    QCOMPARE(jiroJson["unknownLines"].toArray(), (QJsonArray {1, 9}));
    const QJsonObject dog = json["sentences"].toArray()[1].toObject();
    // keys() comes back sorted, so this compares the exact set of fields in a sentence entry.
    QCOMPARE(dog.keys(),
        (QStringList {"commonWrongAnswer", "commonWrongCount", "correct", "japanese", "lastRight",
            "students", "wrong"}));
    QCOMPARE(dog["wrong"].toInt(), 1);
    QCOMPARE(dog["lastRight"].toInt(), 1);

    const QString text = ResultsReport::text(logs, sentences);
    // hanako: 4 answers, 1 right, 25%, right-aligned before the name.
    QVERIFY(text.contains(QStringLiteral("     4     1     25%  hanako\n")));
    QVERIFY(text.contains(QStringLiteral("  解答  最後に正解  一度でも間違えた  和文\n")));
    // The most common wrong answer goes on its own line, indented under the sentence it belongs
    // to.
    QVERIFY(text.contains(QStringLiteral("     3           0                 3  猫が寝る。\n"
                                         "                                      多い誤答（3 回）: "
                                         "A sleeps cat.\n")));
    QVERIFY(
        text.indexOf(QStringLiteral("猫が寝る。")) < text.indexOf(QStringLiteral("鳥が鳴く。")));
}

void TestClassResults::unreadableBytes()
{
    // Bytes that are no CP932 and a lone NUL still give a summary, never a failure.
    const StudentLog log = ClassResults::read(QByteArray("\x80\xFF\0 X \x82\r\n", 9), "x");
    QCOMPARE(log.unknownLines, QList<int>({1}));
    // An empty log reads as no answers rather than as an error.
    QCOMPARE(ClassResults::read(QByteArray(), "empty").answers.size(), 0);
}

// The note lists at most twenty line numbers and counts the rest: a million lines leave 1,000,000
// − 20 = 999,980 unlisted; no unknown lines give an empty note.
void TestClassResults::unknownLinesListed_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("note");
    QTest::addRow("none") << 0 << QString();
    QTest::addRow("one") << 1 << QStringLiteral("読めない行が 1 行あります（1 行目）");
    QTest::addRow("twenty, all listed")
        << 20
        << QStringLiteral("読めない行が 20 行あります（1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, "
                          "12, 13, 14, 15, 16, 17, 18, 19, 20 行目）");
    QTest::addRow("a million, twenty listed")
        << 1'000'000
        << QStringLiteral("読めない行が 1000000 行あります（1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "
                          "13, 14, 15, 16, 17, 18, 19, 20 行目、ほか 999980 行）");
}

void TestClassResults::unknownLinesListed()
{
    QFETCH(int, lines);
    QFETCH(QString, note);
    // Each "a" line fits no answer, so every line is unknown.
    const StudentLog log = ClassResults::read(QByteArray("a\n").repeated(lines), "many");
    QCOMPARE(log.unknownLines.size(), lines);
    QCOMPARE(ClassResults::unknownLinesNote(log), note);
}

// maxLogBytes is read and one byte more is refused, so the limit is inclusive.
void TestClassResults::logSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::addRow("at the limit") << ClassResults::maxLogBytes << true;
    QTest::addRow("a byte past it") << ClassResults::maxLogBytes + 1 << false;
    QTest::addRow("far past it") << 4 * ClassResults::maxLogBytes << false;
}

void TestClassResults::logSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.kek"));
    QFile file(path);
    // resize() fills the file with zero bytes; with no line break they form one unknown line.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size)); // NULs: one unreadable line
    file.close();
    // A file that is read must be at or under the limit; a file refused with LogTooLargeError must
    // be over it, and its message must name the path and "8 MB".
    try {
        const StudentLog log = ClassResults::readFile(path);
        QVERIFY(read);
        QCOMPARE(log.unknownLines.size(), 1);
    } catch (const LogTooLargeError &error) {
        QVERIFY2(!read, error.what());
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains(path) && message.contains(QStringLiteral("8 MB")), error.what());
    }
}

void TestClassResults::controlCharactersInTheTable_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("shown");
    QTest::addRow("cursor moves in a sentence")
        << QByteArray(" X \x1B[6A\x1B[2K s01\r\n X no\r\n") << QStringLiteral("s02")
        << QStringLiteral("\\x1B[6A\\x1B[2K s01");
    QTest::addRow("tab and DEL in a wrong answer")
        << QByteArray(" X a\r\n X \tb\x7F\r\n") << QStringLiteral("s02")
        << QStringLiteral("多い誤答（1 回）: \\x09b\\x7F");
    // U+0085 and a line break in a student name are both escaped, so a name cannot break the
    // table's rows.
    QTest::addRow("C1 and a line break in a name")
        << QByteArray(" ○ a\r\n") << QStringLiteral("s\u0085\n01")
        << QStringLiteral("s\\x85\\x0A01");
    QTest::addRow("bidirectional override and isolate in a name")
        << QByteArray(" ○ a\r\n") << QStringLiteral("\u202Eko\u2066.kek")
        << QStringLiteral("\\u202Eko\\u2066.kek");
}

void TestClassResults::controlCharactersInTheTable()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, student);
    QFETCH(QString, shown);
    const QList<StudentLog> logs {ClassResults::read(log, student)};
    const QString text = ResultsReport::text(logs, ClassResults::sentences(logs));
    QVERIFY2(text.contains(shown), qPrintable(text));
    // Besides the expected escape, the report may hold no control or format character except its
    // own line breaks; the failing code point is printed in hex.
    for (const QChar c : text)
        QVERIFY2(c == QLatin1Char('\n')
                || (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format),
            qPrintable(QString::number(c.unicode(), 16)));
}

// Strings that exercise each JSON escaping rule: quotes and backslashes, C0 and DEL, C1 and
// U+202E, a surrogate pair, and lone surrogates.
void TestClassResults::jsonAsQtWritesIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("empty") << QString();
    QTest::addRow("Japanese") << QStringLiteral("猫が寝る。ｶﾀｶﾅ");
    QTest::addRow("quote, backslash, slash") << QStringLiteral("\"a\\b/c\"");
    QTest::addRow("C0 and DEL") << QStringLiteral("\b\f\n\r\t\x01\x1B\x1F\x7F");
    QTest::addRow("C1 and bidirectional override") << QStringLiteral("\u0085\u009B\u202E");
    QTest::addRow("a pair of surrogates") << QStringLiteral("a\U0001F600b");
    QTest::addRow("lone surrogates") << (QString(QChar(0xD800)) + QChar(0xDC00) + QChar(0xDFFF));
}

// The report is written without QJsonDocument but must come out as it would write it.
void TestClassResults::jsonAsQtWritesIt()
{
    QFETCH(QString, text);
    // Calls must nest as in the JSON itself: key() before each value inside an object, and each
    // begin matched by its end.
    JsonWriter writer;
    writer.beginObject();
    writer.key("empty array");
    writer.beginArray();
    writer.endArray();
    writer.key("empty object");
    writer.beginObject();
    writer.endObject();
    writer.key("values");
    writer.beginArray();
    writer.string(text);
    writer.number(-12);
    writer.beginObject();
    writer.key("text");
    writer.string(text);
    writer.endObject();
    writer.endArray();
    writer.endObject();
    const QJsonObject expected {{QStringLiteral("empty array"), QJsonArray()},
        {QStringLiteral("empty object"), QJsonObject()},
        {QStringLiteral("values"),
            QJsonArray {text, -12, QJsonObject {{QStringLiteral("text"), text}}}}};
    // QJsonDocument::toJson() writes indented output by default, so the writer has to match that
    // layout byte for byte.
    QCOMPARE(writer.take(), QJsonDocument(expected).toJson());

    // And the whole report, with an unreadable line, reads back to the same bytes.
    const QList<StudentLog> logs {
        ClassResults::read(" X " + text.toUtf8() + "\r\n X b\r\nodd\r\n", text),
        ClassResults::read(QByteArray(), QStringLiteral("empty"))};
    const QByteArray report = ResultsReport::json(logs, ClassResults::sentences(logs));
    // Parsing the report and writing it back with Qt must give the same bytes, so the report is
    // both valid JSON and in Qt's exact format.
    QCOMPARE(report, QJsonDocument::fromJson(report).toJson());
}

void TestClassResults::summaryAgainstAnswers_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("note"); // empty: every summary agrees
    // Removes @p count lines at index @p at and inserts @p with there in order; at 5, taro's lines
    // from " X 猫が寝る。" are replaced.
    const auto edited = [](qsizetype at, qsizetype count, const QStringList &with) {
        QStringList lines = taro;
        lines.remove(at, count);
        for (qsizetype i = 0; i < with.size(); ++i)
            lines.insert(at + i, with[i]);
        return lines;
    };
    const QString summary = QStringLiteral("2026/12/16  9:07:00   正答数／出題数  %1");
    QTest::addRow("as the drill wrote it") << taro << QString();
    QTest::addRow("a wrong answer made right")
        << edited(5, 3, {" ○ 猫が寝る。", "   A cat sleeps."})
        << QStringLiteral("集計行と一致しません（9 行目: 集計行 1 / 2、解答 2 / 2）");
    QTest::addRow("only its X made ○")
        << edited(5, 1, {" ○ 猫が寝る。"})
        << QStringLiteral("集計行と一致しません（10 行目: 集計行 1 / 2、解答 2 / 3）");
    QTest::addRow("a wrong answer taken out") << edited(
        5, 4, {}) << QStringLiteral("集計行と一致しません（6 行目: 集計行 1 / 2、解答 1 / 1）");
    QTest::addRow("the summary made better")
        << edited(9, 1, {summary.arg("2 / 2")})
        << QStringLiteral("集計行と一致しません（10 行目: 集計行 2 / 2、解答 1 / 2）");
    // The summary button after a drill's end repeats the drill that ended.
    QTest::addRow("a summary asked for again after the drill")
        << taro + QStringList {summary.arg("1 / 2"), ""} << QString();
    // After the date line a new drill begins, and its summary of 1 / 1 counts only the answer that
    // follows.
    QTest::addRow("a second drill, counted from its first answer") << taro
            + QStringList {" ○ 鳥が鳴く。", "   A bird sings.", "", summary.arg("1 / 1"), "",
                "2026/12/16"} << QString();
    // A summary in mid-drill counts the answers so far, and the final 1 / 2 still counts from the
    // drill's time stamp, not from the earlier summary.
    QTest::addRow("a summary in the middle of a drill") << QStringList {"2026/12/16  9:05:07", "",
        " ○ 犬が走る。", "   A dog runs.", "", summary.arg("1 / 1"), "", " X 猫が寝る。",
        " X A sleeps cat.", "   A cat sleeps.", "", summary.arg("1 / 2"), "", "2026/12/16"}
                                                        << QString();
    // A second time stamp starts counting again, so the final 0 / 1 covers only the wrong answer
    // after it.
    QTest::addRow("a file opened again in the middle of a drill") << QStringList {
        "2026/12/16  9:05:07", "", " ○ 犬が走る。", "   A dog runs.", "", "2026/12/16  9:06:07", "",
        " X 猫が寝る。", " X A sleeps cat.", "   A cat sleeps.", "", summary.arg("0 / 1"), "",
        "2026/12/16"} << QString();
    QTest::addRow("two drills edited")
        << edited(5, 3, {" ○ 猫が寝る。", "   A cat sleeps."})
            + QStringList {" X 鳥が鳴く。", " X Sings a bird.", "   A bird sings.", "",
                summary.arg("1 / 1"), "", "2026/12/16"}
        << QStringLiteral("集計行と一致しません（9 行目: 集計行 1 / 2、解答 2 / 2、16 行目: "
                          "集計行 1 / 1、解答 0 / 1）");
}

void TestClassResults::summaryAgainstAnswers()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, note);
    const StudentLog log = ClassResults::read(logBytes(lines, "\r\n"), QStringLiteral("taro"));
    QCOMPARE(ClassResults::summaryMismatchNote(log), note);
    // The time stamp, summary and date lines are all understood, so no line is left unknown.
    QCOMPARE(log.unknownLines, QList<int>());
}

// A log edited after its drill is flagged in each report, its figures as its answers give them.
void TestClassResults::summaryMismatchReported()
{
    QStringList edited = taro;
    edited.remove(5, 3);
    edited.insert(5, QStringLiteral("   A cat sleeps."));
    // Inserting at 5 twice puts the answer line after the sentence line, the same edit as the
    // first edited row of summaryAgainstAnswers_data().
    edited.insert(5, QStringLiteral(" ○ 猫が寝る。"));
    const QList<StudentLog> logs {ClassResults::read(logBytes(edited, "\r\n"), "taro"),
        ClassResults::read(logBytes(taro, "\r\n"), "jiro")};
    const QList<SentenceResult> sentences = ClassResults::sentences(logs);
    const QString note = QStringLiteral("集計行と一致しません（9 行目: 集計行 1 / 2、解答 2 / 2）");

    const QString text = ResultsReport::text(logs, sentences);
    // The student row shows the figures from the answers, 2 of 2 (100%), and the note follows on
    // its own line, indented by 22 spaces under a "※" mark.
    QVERIFY2(text.contains(QStringLiteral("     2     2    100%  taro\n") + QString(22, u' ')
                 + QStringLiteral("※ ") + note + QStringLiteral("\n     2     1     50%  jiro\n")),
        qPrintable(text));
    const QByteArray csv = ResultsReport::csv(logs, sentences);
    // The CSV puts the same note in the last column, which stays empty for jiro's unedited log.
    QVERIFY2(csv.contains("\r\ntaro,2,2,100," + note.toUtf8() + "\r\njiro,2,1,50,\r\n"),
        csv.constData());
    const QJsonArray students = QJsonDocument::fromJson(ResultsReport::json(logs, sentences))
                                    .object()["students"]
                                    .toArray();
    // The JSON gives the mismatch as numbers rather than as the note, and an unedited log gives an
    // empty array.
    QCOMPARE(students[0].toObject()["summaryMismatches"].toArray(),
        (QJsonArray {QJsonObject {{"line", 9}, {"summaryCorrect", 1}, {"summaryAsked", 2},
            {"answersCorrect", 2}, {"answersAsked", 2}}}));
    QCOMPARE(students[1].toObject()["summaryMismatches"].toArray(), QJsonArray());
}

// What a store holds besides KUMIRO's answers is left out; each student's answers come in the
// order answered, whatever the store's; a text the log could not hold is taken as it is.
void TestClassResults::statementsFromTheStore()
{
    // Builds an xAPI statement with the "answered" verb, the student's account name, the Japanese
    // text, success, the answered sentence in a KUMIRO result extension, and a time stamp.
    const auto answered = [](const char *student, const char *at, const QString &japanese,
                              bool right, const QString &sentence) {
        return QJsonObject {{"actor", QJsonObject {{"account", QJsonObject {{"name", student}}}}},
            {"verb", QJsonObject {{"id", "http://adlnet.gov/expapi/verbs/answered"}}},
            {"object",
                QJsonObject {
                    {"definition", QJsonObject {{"name", QJsonObject {{"ja-JP", japanese}}}}}}},
            {"result",
                QJsonObject {{"success", right},
                    {"extensions", QJsonObject {{"urn:kumiro:result:sentence", sentence}}}}},
            {"timestamp", at}};
    };
    QJsonObject completed = answered("ken", "2026-12-17T09:00:09.000Z", "猫が寝る。", true, "");
    // A "completed" statement is no answer, so it must be left out.
    completed["verb"] = QJsonObject {{"id", "http://adlnet.gov/expapi/verbs/completed"}};
    QJsonObject otherProgram = answered("ken", "2026-12-17T09:00:08.000Z", "猫が寝る。", true, "");
    // Without the sentence extension the statement is taken as another program's and left out.
    otherProgram["result"] = QJsonObject {{"success", true}};
    // ken's statements come out of time order, and mai's comes first in the list.
    const ClassLogs read = ClassResults::fromStatements({
        answered("mai", "2026-12-17T09:00:05.000Z", "猫が寝る。", true, "A cat sleeps."),
        answered("ken", "2026-12-17T09:00:02.000Z", "猫が寝る。", true, "A cat sleeps."),
        answered("ken", "2026-12-17T09:00:01.000Z", "猫が寝る。", false, "Cat a sleeps."),
        answered("ken", "2026-12-17T09:00:03.000Z", "犬が走る🐕。", false, " Dog 🐕 runs."),
        completed,
        otherProgram,
    });
    // Two of ken's five statements are dropped, which leaves three answers for him and one for
    // mai.
    QCOMPARE(read.logs.size(), 2);
    const StudentLog &ken = read.logs[0];
    QCOMPARE(ken.student, QStringLiteral("ken"));
    QCOMPARE(ken.answers.size(), 3);
    // Ordered by time stamp: the wrong answer at :01 comes first, before the right one at :02.
    QCOMPARE(ken.answers[0].correct, false);
    QCOMPARE(ken.answers[0].answer, QStringLiteral("Cat a sleeps."));
    QCOMPARE(ken.answers[1].answer, QStringLiteral("A cat sleeps."));
    QCOMPARE(ken.answers[2].japanese, QStringLiteral("犬が走る🐕。"));
    // The emoji, which CP932 cannot hold, is kept as it is; only the leading space is gone from
    // the answer.
    QCOMPARE(ken.answers[2].answer, QStringLiteral("Dog 🐕 runs."));
    // ken comes before mai although mai's statement was listed first.
    QCOMPARE(read.logs[1].student, QStringLiteral("mai"));
    QCOMPARE(read.logs[1].answers.size(), 1);
}

// Runs the tests with a QCoreApplication, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestClassResults)
#include "tst_classresults.moc"
