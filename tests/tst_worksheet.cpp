// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Worksheets read back with pdftotext: every sentence, group and answer there, items whole on
// their page, and the same seed giving the same sheet.
#include "convert/worksheet.h"
#include "pdftext.h"
#include "problem/cp932codec.h"
#include "problem/failures.h"
#include "problem/wholefile.h"
#include "problemfiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Record r asks 問題r番 for "Hr ar br cr." with the groups ar, br and cr; every third has a hint.
QByteArray numberedSet(int records)
{
    // The file is CP932 text with CRLF line ends. After each record's sentence come seven lines of
    // groups and blanks, then a "." line and a line with the sentence's first word. The long-text
    // builder below uses the same layout.
    QByteArray text = QByteArray::fromStdString(cp932("番号の問題").bytes()) + "\r\n";
    for (int r = 1; r <= records; ++r) {
        const QByteArray n = QByteArray::number(r);
        text += QByteArray::fromStdString(cp932("問題").bytes()) + n
            + QByteArray::fromStdString(cp932("番").bytes())
            + (r % 3 == 0 ? "/hint" + n : QByteArray()) + "\r\n";
        text += "H" + n + " a" + n + " b" + n + " c" + n + ".\r\n";
        // The groups are c, a and b, with a blank line between c and a and three blank lines after
        // b, which makes seven lines in all.
        text += "c" + n + "\r\n\r\na" + n + "\r\nb" + n + "\r\n" + QByteArray("\r\n").repeated(3);
        text += ".\r\nH" + n + "\r\n";
    }
    return text;
}

using PdfText::pages;

bool hasWord(const QString &text, const QString &word)
{
    // The word must be bounded by white space or by the ends of the text, so "a1" does not match
    // inside "a10" or "a1.". The word goes into the pattern unescaped, which the letters and
    // digits used here allow.
    return text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(word)));
}

} // namespace

class TestWorksheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everythingOnTheSheet();
    void headOfTheSheet_data();
    void headOfTheSheet();
    void withoutKey();
    void longSetKeepsItemsWhole();
    void sameSeedSameText();
    void failedWriteKeepsTheOldSheet();
    void longContentIsWrappedNeverCut_data();
    void longContentIsWrappedNeverCut();
    void keyListsAlternatives_data();
    void keyListsAlternatives();

private:
    // Made the current directory in initTestCase, so every relative file name in these tests lands
    // inside it.
    QTemporaryDir m_dir;
};

void TestWorksheet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // The pages helper reads the sheets back through pdftotext, so without it no test here could
    // check anything.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
        "pdftotext (poppler-utils) is missing: run scripts/setup");
    ProblemFiles::write(QStringLiteral("three.kmd"), numberedSet(3));
    ProblemFiles::write(QStringLiteral("long.kmd"), numberedSet(300));
}

void TestWorksheet::everythingOnTheSheet()
{
    // The call returns the number of records written. The third argument is the seed, which
    // sameSeedSameText relies on, and the fourth asks for a key page.
    QCOMPARE(
        Worksheet::writeFile(QStringLiteral("three.kmd"), QStringLiteral("three.pdf"), 1, true), 3);
    const QStringList sheet = pages(QStringLiteral("three.pdf"));
    // One page of questions and one key page.
    QCOMPARE(sheet.size(), 2);
    QVERIFY(sheet[0].contains(QStringLiteral("番号の問題")));
    QVERIFY(sheet[0].contains(QStringLiteral("名前")));
    for (int r = 1; r <= 3; ++r) {
        const QString n = QString::number(r);
        QVERIFY(sheet[0].contains(QStringLiteral("問題%1番").arg(n)));
        for (const QString &word : {"H" + n, "a" + n, "b" + n, "c" + n})
            QVERIFY2(hasWord(sheet[0], word), qPrintable(word));
        // The question page shows the words of each sentence apart; the whole sentence appears
        // only in the key.
        QVERIFY(!sheet[0].contains(QStringLiteral("H%1 a%1 b%1 c%1.").arg(n)));
        QVERIFY(sheet[1].contains(QStringLiteral("H%1 a%1 b%1 c%1.").arg(n)));
    }
    QVERIFY(sheet[0].contains(QStringLiteral("（hint3）")));
    QVERIFY(!sheet[0].contains(QStringLiteral("（hint1）")));
    // The Japanese is in a font carried inside the file, not one the reader must have.
    const QString fonts = PdfText::tool(QStringLiteral("pdffonts"), {QStringLiteral("three.pdf")});
    // pdffonts prints one line per font. The pattern wants a font whose name begins with IPA and a
    // "yes" field after it on the same line.
    QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("IPA\\S*\\s.*\\syes\\s"))),
        qPrintable(fonts));
}

// The title is the file's title line, not its name; the instruction stands under it.
void TestWorksheet::headOfTheSheet_data()
{
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("shown");
    const QString standard = QStringLiteral("日本語の意味になるように、次の語句を並べかえなさい。");
    QTest::addRow("default") << false << QString() << standard;
    QTest::addRow("the teacher's own") << true << QStringLiteral("正しい英文にしなさい。")
                                       << QStringLiteral("正しい英文にしなさい。");
    // An instruction that is given but empty shows nothing, so the line under the title is the
    // name field.
    QTest::addRow("none") << true << QString() << QString();
}

void TestWorksheet::headOfTheSheet()
{
    QFETCH(bool, given);
    QFETCH(QString, instruction);
    QFETCH(QString, shown);
    const QString pdf = QStringLiteral("head.pdf");
    if (given)
        Worksheet::writeFile(QStringLiteral("three.kmd"), pdf, 1, true, instruction);
    else
        Worksheet::writeFile(QStringLiteral("three.kmd"), pdf, 1, true);
    const QStringList sheet = pages(pdf);
    QCOMPARE(sheet.size(), 2);
    const QStringList lines = sheet[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines[0], QStringLiteral("番号の問題"));
    // The second line starts with the name field exactly when no instruction is shown.
    QCOMPARE(lines[1].startsWith(QStringLiteral("名前")), shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(lines[1], shown);
    QVERIFY(sheet[1].startsWith(QStringLiteral("解答")));
    QVERIFY(sheet[1].contains(QStringLiteral("番号の問題")));
    // The key repeats the title but leaves out the instruction; both instructions used here end in
    // なさい.
    QVERIFY(!sheet[1].contains(QStringLiteral("なさい")));
}

void TestWorksheet::withoutKey()
{
    Worksheet::writeFile(QStringLiteral("three.kmd"), QStringLiteral("nokey.pdf"), 1, false);
    const QStringList sheet = pages(QStringLiteral("nokey.pdf"));
    // Without the key, only the question page is written.
    QCOMPARE(sheet.size(), 1);
    QVERIFY(!sheet[0].contains(QStringLiteral("解答")));
    QVERIFY(!sheet[0].contains(QStringLiteral("H1 a1 b1 c1.")));
}

void TestWorksheet::longSetKeepsItemsWhole()
{
    QCOMPARE(
        Worksheet::writeFile(QStringLiteral("long.kmd"), QStringLiteral("long.pdf"), 5, true), 300);
    const QStringList sheet = pages(QStringLiteral("long.pdf"));
    QVERIFY(sheet.size() > 10);
    int found = 0;
    for (const QString &page : sheet) {
        // Question pages come before the key, so counting stops at the first page headed by the
        // key.
        if (page.contains(QStringLiteral("解答")))
            break;
        // Compiled once for all the pages.
        static const QRegularExpression item(QStringLiteral("問題(\\d+)番"));
        for (const QRegularExpressionMatch &match : item.globalMatch(page)) {
            const QString n = match.captured(1);
            ++found;
            for (const QString &word : {"H" + n, "a" + n, "b" + n, "c" + n})
                QVERIFY2(hasWord(page, word), qPrintable(n + ": " + word + " not on its page"));
        }
    }
    // Every one of the 300 headings turns up exactly once across the question pages.
    QCOMPARE(found, 300);
}

void TestWorksheet::sameSeedSameText()
{
    Worksheet::writeFile(QStringLiteral("three.kmd"), QStringLiteral("s1.pdf"), 9, true);
    Worksheet::writeFile(QStringLiteral("three.kmd"), QStringLiteral("s2.pdf"), 9, true);
    // The text read back is compared page by page; same seed, same shuffle.
    QCOMPARE(pages(QStringLiteral("s1.pdf")), pages(QStringLiteral("s2.pdf")));
}

// A sheet that cannot be written whole leaves the teacher's old sheet as it was.
void TestWorksheet::failedWriteKeepsTheOldSheet()
{
    ProblemFiles::write(QStringLiteral("old.pdf"), "old sheet");
    // The writer puts down only four bytes and reports four, so the sheet is written short, and
    // writeFile throws WriteError. The restorer is a local, so the real writer is back when the
    // test ends.
    const SeamRestorer shortWrite = WholeFile::setWriter([](QIODevice &file, std::string_view) {
        file.write("%PDF", 4);
        return qint64(4);
    });
    QVERIFY_THROWS_EXCEPTION(WriteError,
        Worksheet::writeFile(QStringLiteral("three.kmd"), QStringLiteral("old.pdf"), 1, true));
    QCOMPARE(ProblemFiles::read(QStringLiteral("old.pdf")), QByteArray("old sheet"));
}

// One record of words w1 … wN: in the Japanese sentence, or as one group; then a short record.
void TestWorksheet::longContentIsWrappedNeverCut_data()
{
    QTest::addColumn<bool>("inGroup");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("pagesAtLeast"); // of questions; 0: the record cannot be shown
    // Forty words in one group are wrapped onto more lines and still fit on one page. A question
    // of 3000 words needs at least two pages. A group of 6000 words fits on no page, so writeFile
    // must fail.
    QTest::addRow("a group wider than the sheet") << true << 40 << 1;
    QTest::addRow("a question taller than a page") << false << 3000 << 2;
    QTest::addRow("a group taller than a page") << true << 6000 << 0;
}

void TestWorksheet::longContentIsWrappedNeverCut()
{
    QFETCH(bool, inGroup);
    QFETCH(int, words);
    QFETCH(int, pagesAtLeast);
    QStringList text;
    for (int w = 1; w <= words; ++w)
        text << QStringLiteral("w%1").arg(w);
    const QByteArray longText = text.join(QLatin1Char(' ')).toLatin1();
    QByteArray file = "Long\r\n";
    // For a group row, the question line is a short "Q1" and the long text is the only group.
    // Otherwise the long text is the question line and "b" is the group. Six blank lines make up
    // the seven group lines, and a short Q2 record follows.
    file += (inGroup ? QByteArray("Q1") : longText) + "\r\nA b.\r\n";
    file += (inGroup ? longText : QByteArray("b")) + "\r\n" + QByteArray("\r\n").repeated(6)
        + ".\r\nA\r\n";
    file += "Q2\r\nA c.\r\nc\r\n" + QByteArray("\r\n").repeated(6) + ".\r\nA\r\n";
    ProblemFiles::write(QStringLiteral("longtext.kmd"), file);
    // A file left by an earlier row would make the existence check below pass or fail for the
    // wrong reason.
    QFile::remove(QStringLiteral("longtext.pdf"));
    if (pagesAtLeast == 0) {
        try {
            Worksheet::writeFile(
                QStringLiteral("longtext.kmd"), QStringLiteral("longtext.pdf"), 1, false);
            QFAIL("a record that no page can hold was written");
        } catch (const Failure &failure) {
            // The failure names the record that cannot be placed, as 問題 1.
            QVERIFY2(QString::fromUtf8(failure.what()).contains(QStringLiteral("問題 1")),
                failure.what());
        }
        // A failed write leaves no sheet behind.
        QVERIFY(!QFile::exists(QStringLiteral("longtext.pdf")));
        return;
    }
    // Both records are written.
    QCOMPARE(Worksheet::writeFile(
                 QStringLiteral("longtext.kmd"), QStringLiteral("longtext.pdf"), 1, false),
        2);
    const QStringList sheet = pages(QStringLiteral("longtext.pdf"));
    QVERIFY(sheet.size() >= pagesAtLeast);
    const QString all = sheet.join(QLatin1Char('\n'));
    // Every word is on a page, and the record after the long one too.
    for (int w = 1; w <= words; ++w)
        QVERIFY2(hasWord(all, QStringLiteral("w%1").arg(w)), qPrintable(QString::number(w)));
    QVERIFY(all.contains(QStringLiteral("Q2")));
    // A wrapped group takes several lines inside its box rather than one cut line.
    if (inGroup)
        QVERIFY(!all.contains(QString::fromLatin1(longText)));
}

void TestWorksheet::keyListsAlternatives_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<QStringList>("sentences");
    QTest::addRow("two under the first") << 1 << QStringList {"H1 b1 a1 c1.", "H1 c1 a1 b1."};
    QTest::addRow("one under the last") << 3 << QStringList {"H3 c3 b3 a3."};
    QStringList words;
    for (int w = 1; w <= 60; ++w)
        words << QStringLiteral("x%1").arg(w);
    QTest::addRow("one wider than the sheet, wrapped") << 2 << QStringList {words.join(' ')};
}

void TestWorksheet::keyListsAlternatives()
{
    QFETCH(int, record);
    QFETCH(QStringList, sentences);
    const QString n = QString::number(record);
    // The companion file names its record by the Japanese line, including the hint for record 3,
    // and by the English sentence, exactly as numberedSet wrote them. Each 別解 line then gives one
    // alternative.
    QByteArray companion = QByteArray::fromStdString(
        encodeCp932(QStringLiteral("和文: 問題%1番%2\r\n英文: H%1 a%1 b%1 c%1.\r\n")
                        .arg(n, record % 3 == 0 ? QStringLiteral("/hint") + n : QString()))
            .bytes());
    for (const QString &sentence : sentences)
        companion
            += QByteArray::fromStdString(encodeCp932(QStringLiteral("別解: ") + sentence).bytes())
            + "\r\n";
    ProblemFiles::write(QStringLiteral("alt.kmd"), numberedSet(3));
    // The alternatives file has the problem file's name with ".alt" added.
    ProblemFiles::write(QStringLiteral("alt.kmd.alt"), companion);
    Worksheet::writeFile(QStringLiteral("alt.kmd"), QStringLiteral("alt.pdf"), 1, true);
    const QStringList sheet = pages(QStringLiteral("alt.pdf"));
    QCOMPARE(sheet.size(), 2);
    QVERIFY(!sheet[0].contains(QStringLiteral("別解")));

    // Each under its record's English line and before the next record's, in the file's order.
    const QString key = sheet[1];
    // Key lines read "n. sentence", so the search starts at this record's own line.
    qsizetype at = key.indexOf(QStringLiteral("%1. H%1 a%1 b%1 c%1.").arg(n));
    QVERIFY2(at >= 0, qPrintable(key));
    for (const QString &sentence : sentences) {
        at = key.indexOf(QStringLiteral("別解: "), at);
        QVERIFY2(at >= 0, qPrintable(key));
        // Wrapped sentences come back with line breaks between their words.
        const QStringList words = sentence.split(QLatin1Char(' '));
        for (const QString &word : words) {
            // Each search starts where the last match was, so the words must follow their label in
            // order. Line breaks from wrapping may come between them.
            at = key.indexOf(word, at);
            QVERIFY2(at >= 0, qPrintable(word + QStringLiteral(" missing in ") + key));
        }
    }
    const qsizetype next = key.indexOf(QStringLiteral("%1. H").arg(record + 1));
    // The last word must come before the next record's key line. For record 3 there is no next
    // line, so next is -1.
    QVERIFY(next < 0 || at < next);
    // No alternative shows up anywhere else on the key page, and none is repeated.
    QCOMPARE(key.count(QStringLiteral("別解: ")), sentences.size());
}

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
