// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The checker's verdicts on records and its warnings on files.
#include "check/filecheck.h"
#include "check/jsonreport.h"
#include "problem/alternatives.h"
#include "problem/answersearch.h"
#include "problem/cp932codec.h"
#include "problem/question.h"
#include "problemfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <set>

// Registers Verdict as a metatype so it can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(AnswerSearch::Verdict)

namespace {

using AnswerSearch::Verdict;

// A record's eleven lines in CP932 with CR LF; up to seven groups, the rest of the choices empty.
QByteArray record(const QString &japanese, const QString &english, const QStringList &groups,
    const QString &end, const QString &head)
{
    // Lines go out in file order: Japanese, English, the choices, then the end and last the head;
    // groups.value gives an empty line past the groups given.
    QByteArray text;
    const auto addLine = [&text](const QString &line) {
        text += QByteArray::fromStdString(encodeCp932(line).bytes()) + "\r\n";
    };
    addLine(japanese);
    addLine(english);
    for (int choice = 0; choice < Records::choiceCount; ++choice)
        addLine(groups.value(choice));
    addLine(end);
    addLine(head);
    return text;
}

// A record that asks for "I have a pen." from the head "I", the groups and the end " pen.".
QByteArray penRecord(const QString &japanese,
    const QString &english = QStringLiteral("I have a pen."),
    const QStringList &groups = {QStringLiteral("a"), QStringLiteral("have")})
{
    return record(japanese, english, groups, QStringLiteral(" pen."), QStringLiteral("I"));
}

// One slash splits the Japanese line into the sentence and a hint.
QByteArray goodRecord()
{
    return penRecord(QStringLiteral("私はペンを持っています。/have を使う"));
}

QByteArray title()
{
    return QByteArray::fromStdString(cp932("テスト").bytes()) + "\r\n";
}

// A companion file in CP932 from UTF-8 lines, CR LF at each end.
QByteArray companion(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += QByteArray::fromStdString(encodeCp932(line).bytes()) + "\r\n";
    return text;
}

// Each warning as its code and line, "group-space@6".
QStringList describe(const std::vector<CheckWarning> &warnings)
{
    QStringList found;
    for (const CheckWarning &warning : warnings)
        found << QStringLiteral("%1@%2").arg(JsonReport::kindCode(warning.kind)).arg(warning.line);
    return found;
}

} // namespace

// One temporary folder serves every test; set.kmd in it is rewritten by each check, and a
// set.kmd.alt beside it is read as its companion.
class TestCheck : public QObject
{
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void warnings_data();
    void warnings();
    void countsAndUnanswerableRecords();
    void emptyEnglishLineIsUnanswerable();
    void alternatives_data();
    void alternatives();
    void unreadableCompanion_data();
    void unreadableCompanion();
    void bundledSets_data();
    void bundledSets();

private:
    FileReport checkBytes(const QByteArray &bytes);
    QTemporaryDir m_dir;
};

// Writes the bytes as set.kmd and checks the file by path, so the companion lookup and file-level
// warnings run as for a real file.
FileReport TestCheck::checkBytes(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("set.kmd"));
    ProblemFiles::write(path, bytes);
    return FileCheck::checkFile(path);
}

void TestCheck::verdicts_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("head");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<bool>("needsEmptyChoice");

    const auto row = [](const char *name, const char *english, const QStringList &groups,
                         const char *end, const char *head, Verdict verdict,
                         bool needsEmpty = false) {
        QTest::addRow("%s", name) << QString::fromUtf8(english) << groups << QString::fromUtf8(end)
                                  << QString::fromUtf8(head) << verdict << needsEmpty;
    };
    // Seven groups fill every choice, leaving none empty.
    const QStringList seven {"on", "the mat", "cat", "sat", "the", "happily", "big"};

    row("scrambled groups", "I usually get up at six in the morning.",
        {"at six", "get up", "usually"}, " in the morning.", "I", Verdict::Answerable);
    // With an empty head the English line begins with a space; without one the verdict is
    // MissingSpace.
    row("all seven choices", " The big cat sat happily on the mat.", seven, ".", "",
        Verdict::Answerable);
    row("head and end alone", "Thank you.", {}, " you.", "Thank", Verdict::Answerable);
    row("end just after the last group", "Where do you live?", {"live", "do", "you"}, "?", "Where",
        Verdict::Answerable);
    // A group never clicked does not stop an answer.
    row("a group left unused", "I have a pen.", {"a", "has", "have"}, " pen.", "I",
        Verdict::Answerable);
    row("the same group twice", "My bike is as new as yours.", {"as", "new", "is", "as"}, " yours.",
        "My bike", Verdict::Answerable);
    // Duplicate groups are separate choices; needing "as" twice with one copy fails.
    row("the same group needed twice, given once", "My bike is as new as yours.",
        {"as", "new", "is"}, " yours.", "My bike", Verdict::NoOrder);
    // Taking "have a" first leads nowhere; the search has to step back.
    row("a longer group that does not fit", "I have a big dog.", {"have a", "a big", "have"},
        " dog.", "I", Verdict::Answerable);
    row("one letter wrong", "I have a pen.", {"a", "hav"}, " pen.", "I", Verdict::NoOrder);
    row("head not at the start", "You have a pen.", {"a", "have"}, " pen.", "I",
        Verdict::HeadMismatch);
    row("end not at the end", "I have a pen.", {"a", "have"}, " pencil.", "I",
        Verdict::EndMismatch);
    // A trailing space on the head is reported as a missing space rather than a head mismatch.
    row("head with a trailing space", "I have a pen.", {"a", "have"}, " pen.", "I ",
        Verdict::MissingSpace);
    row("group with a trailing space", "I have a pen.", {"a", "have "}, " pen.", "I",
        Verdict::NoOrder);
    // The doubled space needs an empty choice to click, and all seven are taken here.
    row("doubled space, no empty choice to fill it", "I  have a pen.",
        {"a", "have", "x", "y", "z", "v", "w"}, " pen.", "I", Verdict::NoOrder);
    // Five choices stay empty, so one can be clicked for the extra space; the result then says it
    // needed one.
    row("doubled space filled by an empty choice", "I  have a pen.", {"a", "have"}, " pen.", "I",
        Verdict::Answerable, true);
    row("end without its space, an empty choice gives it", "He runs fast.", {"runs"}, "fast.", "He",
        Verdict::Answerable, true);
    row("empty head, lower-case first group", " This is my bag.", {"is", "my", "this"}, " bag.", "",
        Verdict::Answerable);
    row("empty head, capitalised first group", " Tom plays tennis.", {"plays", "Tom"}, " tennis.",
        "", Verdict::Answerable);
    row("empty head, a Japanese first group", " ポチ is my dog.", {"is", "ポチ", "my"}, " dog.", "",
        Verdict::Answerable);
    row("empty head, English without its leading space", "This is my bag.", {"is", "my", "this"},
        " bag.", "", Verdict::MissingSpace);
    row("empty head, English in lower case", " this is my bag.", {"is", "my", "this"}, " bag.", "",
        Verdict::LowerCaseStart);
    // Only the first click is upper-cased: a later "this" cannot stand for "This".
    row("empty head, capital needed in a later group", " Yes This is.", {"is", "this", "yes"}, ".",
        "", Verdict::NoOrder);
    // The end holds the whole line, so an empty click order answers it.
    row("empty head, nothing to click", "Yes.", {"yes"}, "Yes.", "", Verdict::Answerable);
    row("empty record", "", {}, "", "", Verdict::EmptyEnglish);
    // An empty English line gives EmptyEnglish even though head, end and groups are filled.
    row("empty English line, the rest filled", "", {"have", "a"}, " pen.", "I",
        Verdict::EmptyEnglish);
}

void TestCheck::verdicts()
{
    QFETCH(QString, english);
    QFETCH(QStringList, groups);
    QFETCH(QString, end);
    QFETCH(QString, head);
    QFETCH(Verdict, verdict);
    QFETCH(bool, needsEmptyChoice);

    // AnswerLines takes the English line, the choices, the end and the head, in that order; the
    // choices start empty.
    AnswerLines lines {encodeCp932(english), {}, encodeCp932(end), encodeCp932(head)};
    for (qsizetype i = 0; i < groups.size(); ++i)
        lines.choices[i] = encodeCp932(groups[i]);
    const AnswerSearch::Result result = AnswerSearch::search(lines);
    QCOMPARE(result.verdict, verdict);
    QCOMPARE(result.needsEmptyChoice, needsEmptyChoice);
    if (verdict != Verdict::Answerable)
        return;
    // The order found is a real answer: clicking it in the quiz builds the English line.
    Cp932String answer = lines.head;
    // The order holds 1-based choice numbers, so number n clicks choices[n - 1].
    for (const int choice : result.order)
        answer = Question::addWordGroup(answer, lines.choices[choice - 1]);
    QCOMPARE(decodeCp932(answer + lines.end), english);
    // No choice number appears twice in the order.
    QCOMPARE(std::set<int>(result.order.begin(), result.order.end()).size(), result.order.size());
}

void TestCheck::warnings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("warnings");

    const QByteArray good = goodRecord();
    QTest::addRow("well-formed") << title() + good + good << QStringList();
    QTest::addRow("empty file") << QByteArray() << QStringList {"empty-file@0"};
    QTest::addRow("title only") << title() << QStringList {"no-records@0"};
    QTest::addRow("two lines after the last record") << title() + good + "extra\r\n\r\n"
                                                     << QStringList {"trailing-lines@13"};
    // 22 lines: the quiz asks one record, the editor counts two.
    QTest::addRow("line count a multiple of 11")
        << title() + good + good.first(good.size() - 3)
        << QStringList {"line-count-multiple-of-11@0", "trailing-lines@13"};
    QTest::addRow("groups with spaces")
        << title()
            + penRecord(QStringLiteral("文"), QStringLiteral("I have a pen."),
                {"a", "have", " x", "y ", " z "})
        << QStringList {"group-space@6", "group-space@7", "group-space@8"};
    QTest::addRow("two slashes") << title()
            + penRecord(QStringLiteral("私はペンを持っています。/have/所有"))
                                 << QStringList {"many-slashes@2"};
    // Only ASCII slashes split the line; full-width ones are plain text.
    QTest::addRow("full-width slashes are text")
        << title() + penRecord(QStringLiteral("私は／ペンを／持っています。/have"))
        << QStringList();
    QByteArray brokenByte = good;
    brokenByte.insert(brokenByte.indexOf("/"), '\xFF');
    QTest::addRow("a byte that is not CP932")
        << title() + good + brokenByte << QStringList {"not-cp932@13"};
    // A lone lead byte followed by CR LF is both a bad CP932 line and a line past the last record.
    QTest::addRow("lead byte at a line's end") << title() + good + "\x82\r\n"
                                               << QStringList {"not-cp932@13", "trailing-lines@13"};
    // The title and Japanese line are UTF-8 and the rest is cut from the English line on, so the
    // file keeps 12 lines; the encoding is reported once for the whole file.
    QTest::addRow("saved as UTF-8")
        << QStringLiteral("テスト\r\n私はペンを持っています。\r\n").toUtf8()
            + good.mid(good.indexOf("I have"))
        << QStringList {"utf-8@0"};
    QTest::addRow("answerable only through an empty choice")
        << title() + penRecord(QStringLiteral("文"), QStringLiteral("I  have a pen."))
        << QStringList {"needs-empty-choice@3"};
}

// These files raise warnings at most; no record may come out unanswerable.
void TestCheck::warnings()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, warnings);
    const FileReport report = checkBytes(file);
    QCOMPARE(describe(report.warnings), warnings);
    QVERIFY(report.unanswerable.empty());
}

void TestCheck::countsAndUnanswerableRecords()
{
    // The end " quickly." does not close "He runs fast.", an end mismatch.
    const QByteArray wrong
        = record(QStringLiteral("彼は速く走ります。/副詞 fast"), QStringLiteral("He runs fast."),
            {QStringLiteral("runs")}, QStringLiteral(" quickly."), QStringLiteral("He"));
    const FileReport report = checkBytes(title() + goodRecord() + wrong + goodRecord() + wrong);
    QCOMPARE(report.title, QStringLiteral("テスト"));
    // A title and four 11-line records: 1 + 4 × 11 = 45 lines, counted alike by quiz and editor.
    QCOMPARE(report.lineCount, 45);
    QCOMPARE(report.quizRecords, 4);
    QCOMPARE(report.editorRecords, 4);
    QCOMPARE(report.unanswerable.size(), 2u);
    QCOMPARE(report.unanswerable[0].record, 2);
    QCOMPARE(report.unanswerable[0].line, 13);
    // The hint after the slash is left out of the reported Japanese line.
    QCOMPARE(report.unanswerable[0].japanese, QStringLiteral("彼は速く走ります。"));
    QCOMPARE(report.unanswerable[0].english, QStringLiteral("He runs fast."));
    QCOMPARE(report.unanswerable[0].verdict, Verdict::EndMismatch);
    // The reason quotes the end in corner brackets.
    QVERIFY(report.unanswerable[0].reason.contains(QStringLiteral("「 quickly.」")));
    QCOMPARE(report.unanswerable[1].record, 4);
    QCOMPARE(report.unanswerable[1].line, 35);
}

// A record whose English line is empty cannot be asked: an error, not a warning.
void TestCheck::emptyEnglishLineIsUnanswerable()
{
    // Eleven empty lines form a second record with nothing in it.
    const FileReport report = checkBytes(title() + goodRecord() + QByteArray("\r\n").repeated(11));
    QVERIFY(report.warnings.empty());
    QCOMPARE(report.unanswerable.size(), 1u);
    QCOMPARE(report.unanswerable[0].record, 2);
    QCOMPARE(report.unanswerable[0].line, 13);
    QCOMPARE(report.unanswerable[0].verdict, Verdict::EmptyEnglish);
    QCOMPARE(report.unanswerable[0].reason, QStringLiteral("英文が空なので出題できません。"));
}

void TestCheck::alternatives_data()
{
    QTest::addColumn<QByteArray>("alternatives");
    QTest::addColumn<QStringList>("warnings");
    // Each sentence that cannot be built, as its verdict's reason, "I a pen have.".
    QTest::addColumn<QStringList>("unbuildable");

    // The record of goodRecord(): "I have a pen." from "I", "a", "have" and " pen.".
    const QStringList pen {QStringLiteral("和文: 私はペンを持っています。/have を使う"),
        QStringLiteral("英文: I have a pen.")};
    // Builds a companion with the pen record's two lines and one sentence line per entry.
    const auto with = [&pen](const QStringList &sentences) {
        QStringList lines = pen;
        for (const QString &sentence : sentences)
            lines << QStringLiteral("別解: ") + sentence;
        return companion(lines);
    };

    // The groups in another order; the end alone after the head.
    QTest::addRow("buildable in another order")
        << with({"I a have pen."}) << QStringList() << QStringList();
    // An unbuildable sentence's reason quotes the stretch the groups could not build.
    QTest::addRow("a group the record does not have")
        << with({"I have one pen."}) << QStringList() << QStringList {"「 have one」"};
    // A wrong head or end is reported by naming the record's head or end.
    QTest::addRow("another head") << with({"You have a pen."}) << QStringList()
                                  << QStringList {"文頭「I」"};
    QTest::addRow("another end") << with({"I have a pencil."}) << QStringList()
                                 << QStringList {"文末「 pen.」"};
    QTest::addRow("a group used twice")
        << with({"I have a a pen."}) << QStringList() << QStringList {"「 have a a」"};
    // A sentence equal to the English line is a warning, not an unbuildable sentence.
    QTest::addRow("the English line again")
        << with({"I have a pen."}) << QStringList {"alternative-same-as-english@3"}
        << QStringList();
    // Each later copy of a sentence warns once, and the unbuildable one is listed only once.
    QTest::addRow("the same sentence twice, reported once")
        << with({"I a have pen.", "I have one pen.", "I a have pen.", "I have one pen."})
        << QStringList {"alternative-repeated@3", "alternative-repeated@3"}
        << QStringList {"「 have one」"};
    // Only the hint differs: the record is found by its whole Japanese line.
    QTest::addRow("an entry for no record")
        << companion({QStringLiteral("和文: 私はペンを持っています。"),
               QStringLiteral("英文: I have a pen."), QStringLiteral("別解: I a have pen.")})
        << QStringList {"alternative-for-no-record@0"} << QStringList();
    // A sentence before the record's English line belongs to no record.
    QTest::addRow("unreadable lines")
        << with({"I a have pen."}) + "I have a pen.\r\n"
            + companion({QStringLiteral("和文: 文"), QStringLiteral("別解: I a have pen.")})
        << QStringList {"alternatives-unreadable-lines@0"} << QStringList();
}

void TestCheck::alternatives()
{
    QFETCH(QByteArray, alternatives);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, unbuildable);
    // The companion exists only during this check and is removed at once, since m_dir is shared
    // with every other test.
    ProblemFiles::write(m_dir.filePath(QStringLiteral("set.kmd.alt")), alternatives);
    // The problem file holds only the good record, so every finding comes from the companion.
    const FileReport report = checkBytes(title() + goodRecord());
    QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("set.kmd.alt"))));

    QCOMPARE(describe(report.warnings), warnings);
    QVERIFY(report.unanswerable.empty());
    QCOMPARE(report.unbuildableAlternatives.size(), std::size_t(unbuildable.size()));
    for (std::size_t i = 0; i < report.unbuildableAlternatives.size(); ++i) {
        const UnbuildableAlternative &found = report.unbuildableAlternatives[i];
        QCOMPARE(found.record, 1);
        QCOMPARE(found.line, 3);
        QCOMPARE(found.japanese, QStringLiteral("私はペンを持っています。"));
        QVERIFY2(found.reason.contains(unbuildable[qsizetype(i)]), qPrintable(found.reason));
    }
}

void TestCheck::unreadableCompanion_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addRow("a folder in its place") << true;
    QTest::addRow("past the size limit") << false;
}

void TestCheck::unreadableCompanion()
{
    QFETCH(bool, folder);
    const QString path = m_dir.filePath(QStringLiteral("set.kmd.alt"));
    if (folder) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QFile file(path);
        // resize makes the file one byte past the limit without writing content.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(Alternatives::maxFileBytes + 1));
    }
    const FileReport report = checkBytes(title() + goodRecord());
    // The folder or file is removed before the comparisons, so a failed one does not leave it for
    // later tests.
    QVERIFY(folder ? QDir().rmdir(path) : QFile::remove(path));

    // The problem file is still checked; only the sentences are not.
    QCOMPARE(describe(report.warnings), QStringList {"alternatives-unreadable@0"});
    QCOMPARE(report.quizRecords, 1);
    QVERIFY(report.warnings[0].message.contains(QStringLiteral("別解のファイル")));
}

void TestCheck::bundledSets_data()
{
    QTest::addColumn<QString>("path");
    // The data folder is found through sample.kmd, and every .kmd file in it becomes a row, in
    // name order.
    const QDir data(QFileInfo(QFINDTESTDATA("../data/sample.kmd")).absolutePath());
    const QStringList sets = data.entryList({QStringLiteral("*.kmd")}, QDir::Files, QDir::Name);
    // The folder must hold at least one set, or the check would cover nothing.
    QVERIFY(!sets.isEmpty());
    for (const QString &name : sets)
        QTest::addRow("%s", qPrintable(name)) << data.filePath(name);
}

void TestCheck::bundledSets()
{
    QFETCH(QString, path);
    const FileReport report = FileCheck::checkFile(path);
    // Every finding is printed before the asserts, so a failure shows which record or line caused
    // it.
    for (const UnanswerableRecord &record : report.unanswerable)
        qWarning("record %d (%s): %s", record.record, qPrintable(record.english),
            qPrintable(record.reason));
    for (const CheckWarning &warning : report.warnings)
        qWarning("line %d: %s", warning.line, qPrintable(warning.message));
    // Each bundled set must hold at least one quiz record and give no errors and no warnings.
    QVERIFY(report.quizRecords > 0);
    QVERIFY(report.unanswerable.empty());
    QVERIFY(report.warnings.empty());
}

QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
