// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The companion file of accepted sentences: read leniently, written back without losing any.
#include "problem/alternatives.h"
#include "problem/cp932codec.h"
#include "problem/failures.h"
#include "problem/stringlist.h"
#include "problem/wholefile.h"
#include "problemfiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// The tags in CP932, spelled out so the rows show the bytes a text editor saves.
const QByteArray J = "\x98\x61\x95\xB6: ";
const QByteArray E = "\x89\x70\x95\xB6: ";
const QByteArray A = "\x95\xCA\x89\xF0: ";

// Looks up the sentences accepted for the record with this Japanese and English line and returns
// their raw bytes as Latin-1, so rows compare the stored bytes exactly without a CP932 decode.
QStringList sentencesOf(const Alternatives &alternatives, const char *japanese, const char *english)
{
    QStringList texts;
    for (const Cp932String &sentence :
        alternatives.of(Cp932String::fromBytes(japanese), Cp932String::fromBytes(english)))
        texts << QString::fromLatin1(sentence.bytes());
    return texts;
}

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}
} // namespace

class TestAlternatives : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void writtenInTheProblemFilesOrderKeepingTheRest();
    void acceptsTheEnglishLineAndItsSentences();
    void readBeside();
    void savedWithTheProblemFile_data();
    void savedWithTheProblemFile();
};

void TestAlternatives::parse_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("sentences"); // of the record "Q/h", "A b."
    // The 1-based numbers of the lines the parser could not place, in file order.
    QTest::addColumn<QList<int>>("unreadable");
    const QByteArray record = J + "Q/h\r\n" + E + "A b.\r\n";
    QTest::addRow("CR LF") << record + A + "B a.\r\n" + A + "A  b.\r\n"
                           << QStringList {"B a.", "A  b."} << QList<int> {};
    // A bare LF and a bare CR both end a line, and the last line needs no break.
    QTest::addRow("LF, CR and no last break") << QByteArray(J + "Q/h\n" + E + "A b.\r" + A + "B a.")
                                              << QStringList {"B a."} << QList<int> {};
    QTest::addRow("blanks after the tag's space are text") << record + A
            + " B a. \r\n" << QStringList {" B a. "} << QList<int> {};
    QTest::addRow("comments and blank lines") << "# note\r\n\r\n" + record + "\r\n" + A + "B a.\r\n"
                                              << QStringList {"B a."} << QList<int> {};
    // A second copy of the same record adds its sentences after the first copy's.
    QTest::addRow("the same record twice joins its sentences") << record + A + "B a.\r\n" + record
            + A + "C.\r\n" << QStringList {"B a.", "C."} << QList<int> {};
    QTest::addRow("a sentence before any record")
        << A + "B a.\r\n" + record << QStringList {} << QList<int> {1};
    QTest::addRow("an English line without its Japanese line") << E + "A b.\r\n" + A
            + "B a.\r\n" << QStringList {} << QList<int> {1, 2};
    QTest::addRow("a sentence between the two lines of a record") << J + "Q/h\r\n" + A + "B a.\r\n"
            + E + "A b.\r\n" << QStringList {} << QList<int> {2};
    QTest::addRow("a tag without its space, an unknown line")
        << record + "\x95\xCA\x89\xF0:B a.\r\nB a.\r\n" + A + "C.\r\n"
        << QStringList {"C."} << QList<int> {3, 4};
    // A CP932 lead byte with no trail byte before the break is kept as it is, not reported.
    QTest::addRow("a lead byte before the break")
        << record + A + "B \x82\r\n"
        << QStringList {QString::fromLatin1("B \x82")} << QList<int> {};
    // The record is found by its whole Japanese line: sentences of "Q" are not those of "Q/h".
    QTest::addRow("another record's sentences") << J + "Q\r\n" + E + "A b.\r\n" + A + "B a.\r\n"
                                                << QStringList {} << QList<int> {};
}

void TestAlternatives::parse()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, sentences);
    QFETCH(QList<int>, unreadable);
    const Alternatives alternatives = Alternatives::parse(view(file));
    QCOMPARE(sentencesOf(alternatives, "Q/h", "A b."), sentences);
    QCOMPARE(alternatives.unreadableLines(), unreadable);
    QCOMPARE(alternatives.unreadableCount(), int(unreadable.size()));
}

void TestAlternatives::writtenInTheProblemFilesOrderKeepingTheRest()
{
    // A problem file here is a title line then records of 11 lines: the Japanese line, the English
    // line and nine empty lines; Q2's record comes before Q1's.
    StringList lines;
    lines.add(cp932("Drill"));
    for (const char *n : {"2", "1"}) {
        lines.add(Cp932String::fromBytes(std::string("Q") + n));
        lines.add(Cp932String::fromBytes(std::string("E") + n));
        for (int i = 0; i < 9; ++i)
            lines.add(Cp932String());
    }
    // The companion has Q1 first, an entry for Gone that the problem file lacks, then Q2 with two
    // sentences and Q3 with none.
    const QByteArray file = J + "Q1\r\n" + E + "E1\r\n" + A + "one\r\n" + J + "Gone\r\n" + E
        + "Gone.\r\n" + A + "kept\r\n" + J + "Q2\r\n" + E + "E2\r\n" + A + "two\r\n" + A
        + "deux\r\n" + J + "Q3\r\n" + E + "E3\r\n";
    Alternatives alternatives = Alternatives::parse(view(file));
    // Empty sentences drop Q1's entry; setting empty sentences for Q9, which appears nowhere,
    // writes nothing for it.
    alternatives.set(cp932("Q1"), cp932("E1"), {});
    alternatives.set(cp932("Q9"), cp932("E9"), {});
    const std::string written = alternatives.toBytes(lines);
    // Q2 comes first, following the problem file; entries the problem file lacks, like Gone,
    // follow, kept whole; Q1 and Q3 have no sentences and disappear; a blank line opens each
    // record.
    const QByteArray expected = "\r\n" + J + "Q2\r\n" + E + "E2\r\n" + A + "two\r\n" + A
        + "deux\r\n\r\n" + J + "Gone\r\n" + E + "Gone.\r\n" + A + "kept\r\n";
    // The first line is a '#' comment; the comparison starts after its CR LF.
    QVERIFY(written.starts_with('#'));
    QCOMPARE(QByteArray::fromStdString(written.substr(written.find("\r\n") + 2)), expected);
    // What is written reads back to the same facts.
    const Alternatives again = Alternatives::parse(written);
    QCOMPARE(again.unreadableCount(), 0);
    QCOMPARE(sentencesOf(again, "Q2", "E2"), QStringList({"two", "deux"}));
    QCOMPARE(sentencesOf(again, "Gone", "Gone."), QStringList({"kept"}));
    QVERIFY(sentencesOf(again, "Q1", "E1").isEmpty());
}

// An answer is accepted when it equals the record's English line or one of its sentences, byte for
// byte.
void TestAlternatives::acceptsTheEnglishLineAndItsSentences()
{
    const Alternatives alternatives
        = Alternatives::parse(view(J + "Q\r\n" + E + "A b.\r\n" + A + "B a.\r\n"));
    const auto accepts = [&](const char *answer) {
        return alternatives.accepts(cp932("Q"), cp932("A b."), Cp932String::fromBytes(answer));
    };
    QVERIFY(accepts("A b."));
    QVERIFY(accepts("B a."));
    // No trimming and no case folding: a trailing space or a lower-case first letter fails.
    QVERIFY(!accepts("B a. "));
    QVERIFY(!accepts("b a."));
    // The sentence counts only under the English line it was stored with.
    QVERIFY(!alternatives.accepts(cp932("Q"), cp932("A c."), cp932("B a.")));
    // An empty set still accepts the English line itself.
    QVERIFY(Alternatives().accepts(cp932("Q"), cp932("A b."), cp932("A b.")));
}

// No companion file reads as empty; one byte past maxFileBytes throws Failure; a folder in its
// place throws FileOpenError.
void TestAlternatives::readBeside()
{
    QTemporaryDir dir;
    const QString problem = dir.filePath(QStringLiteral("drill.kmd"));
    QVERIFY(Alternatives::readBeside(problem).empty());
    ProblemFiles::write(problem + ".alt", J + "Q\r\n" + E + "A.\r\n" + A + "B.\r\n");
    QCOMPARE(sentencesOf(Alternatives::readBeside(problem), "Q", "A."), QStringList {"B."});
    QFile big(problem + ".alt");
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(Alternatives::maxFileBytes + 1));
    big.close();
    QVERIFY_THROWS_EXCEPTION(Failure, Alternatives::readBeside(problem));
    QVERIFY(QFile::remove(problem + ".alt"));
    QVERIFY(QDir().mkdir(problem + ".alt"));
    QVERIFY_THROWS_EXCEPTION(FileOpenError, Alternatives::readBeside(problem));
}

// The problem file and its companion file are saved both or neither.
void TestAlternatives::savedWithTheProblemFile_data()
{
    QTest::addColumn<QByteArray>("before"); // the companion file there before; null for none
    QTest::addColumn<bool>("sentences"); // whether the record has a sentence to save
    QTest::addColumn<int>("failingWrite"); // which write fails (1 or 2), 0 for none
    QTest::addColumn<QByteArray>("after"); // the companion file after; null for none
    const QByteArray old = J + "Q\r\n" + E + "A.\r\n" + A + "old\r\n";
    const QByteArray saved = J + "Q\r\n" + E + "A.\r\n" + A + "B.\r\n";
    QTest::addRow("none before, none to save") << QByteArray() << false << 0 << QByteArray();
    QTest::addRow("saved beside") << QByteArray() << true << 0 << saved;
    QTest::addRow("replaced") << old << true << 0 << saved;
    QTest::addRow("the last sentence gone: removed") << old << false << 0 << QByteArray();
    // Write 1 is the companion, so the problem file is never touched and the old companion stays.
    QTest::addRow("the companion fails: neither") << old << true << 1 << old;
    // Write 2 is the problem file; the companion already replaced is put back.
    QTest::addRow("the problem file fails: put back") << old << true << 2 << old;
    QTest::addRow("the problem file fails: the new one removed")
        << QByteArray() << true << 2 << QByteArray();
    // With no sentences the companion is removed, not written, so write 1 is the problem file; its
    // failure brings the removed companion back.
    QTest::addRow("the problem file fails: the removed one back") << old << false << 1 << old;
}

void TestAlternatives::savedWithTheProblemFile()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, sentences);
    QFETCH(int, failingWrite);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString problem = dir.filePath(QStringLiteral("drill.kmd"));
    const QString companion = problem + ".alt";
    ProblemFiles::write(problem, "old problem\r\n");
    if (!before.isNull())
        ProblemFiles::write(companion, before);
    StringList lines;
    for (const char *line : {"Drill", "Q", "A.", "", "", "", "", "", "", "", "", ""})
        lines.add(cp932(line));
    Alternatives alternatives = Alternatives::parse(view(before));
    alternatives.set(cp932("Q"), cp932("A."),
        sentences ? std::vector {cp932("B.")} : std::vector<Cp932String> {});

    // Counts every write through WholeFile, so a row can fail exactly the Nth.
    int writes = 0;
    const SeamRestorer writer = WholeFile::setWriter([&](QIODevice &file, std::string_view bytes) {
        if (++writes == failingWrite)
            return qint64(-1);
        return file.write(bytes.data(), qint64(bytes.size()));
    });
    if (failingWrite == 0) {
        alternatives.saveWith(problem, lines);
        QVERIFY(ProblemFiles::read(problem).startsWith("Drill\r\nQ\r\n"));
    } else {
        QVERIFY_THROWS_EXCEPTION(WriteError, alternatives.saveWith(problem, lines));
        QCOMPARE(ProblemFiles::read(problem), QByteArray("old problem\r\n"));
    }
    if (after.isNull()) {
        QVERIFY(!QFileInfo::exists(companion));
    } else {
        const QByteArray written = ProblemFiles::read(companion);
        // A written companion starts with a comment line and a blank line, skipped up to the first
        // empty line; a file the test wrote itself has no '#' and is compared whole.
        QCOMPARE(written.mid(written.startsWith('#') ? written.indexOf("\r\n\r\n") + 4 : 0), after);
    }
}

QTEST_GUILESS_MAIN(TestAlternatives)
#include "tst_alternatives.moc"
