// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Worksheets read back with pdftotext: every sentence, group and answer there, items whole on
// their page, and the same seed giving the same sheet.
#include "convert/worksheet.h"
#include "problem/cp932codec.h"
#include "problem/failures.h"
#include "problem/wholefile.h"
#include "problemfiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Record r asks 問題r番 for "Hr ar br cr." with the groups ar, br and cr; every third has a hint.
QByteArray numberedSet(int records)
{
    QByteArray text = QByteArray::fromStdString(cp932("番号の問題").bytes()) + "\r\n";
    for (int r = 1; r <= records; ++r) {
        const QByteArray n = QByteArray::number(r);
        text += QByteArray::fromStdString(cp932("問題").bytes()) + n
            + QByteArray::fromStdString(cp932("番").bytes())
            + (r % 3 == 0 ? "/hint" + n : QByteArray()) + "\r\n";
        text += "H" + n + " a" + n + " b" + n + " c" + n + ".\r\n";
        text += "c" + n + "\r\n\r\na" + n + "\r\nb" + n + "\r\n" + QByteArray("\r\n").repeated(3);
        text += ".\r\nH" + n + "\r\n";
    }
    return text;
}

QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pages(const QString &pdf)
{
    return tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
        .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

bool hasWord(const QString &text, const QString &word)
{
    return text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(word)));
}

} // namespace

class TestWorksheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everythingOnTheSheet();
    void withoutKey();
    void longSetKeepsItemsWhole();
    void sameSeedSameText();
    void failedWriteKeepsTheOldSheet();

private:
    QTemporaryDir m_dir;
};

void TestWorksheet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
        "pdftotext (poppler-utils) is missing: run scripts/setup");
    ProblemFiles::write(QStringLiteral("three.kmd"), numberedSet(3));
    ProblemFiles::write(QStringLiteral("long.kmd"), numberedSet(300));
}

void TestWorksheet::everythingOnTheSheet()
{
    QCOMPARE(
        Worksheet::writeFile(QStringLiteral("three.kmd"), QStringLiteral("three.pdf"), 1, true), 3);
    const QStringList sheet = pages(QStringLiteral("three.pdf"));
    QCOMPARE(sheet.size(), 2);
    QVERIFY(sheet[0].contains(QStringLiteral("番号の問題")));
    QVERIFY(sheet[0].contains(QStringLiteral("名前")));
    for (int r = 1; r <= 3; ++r) {
        const QString n = QString::number(r);
        QVERIFY(sheet[0].contains(QStringLiteral("問題%1番").arg(n)));
        for (const QString &word : {"H" + n, "a" + n, "b" + n, "c" + n})
            QVERIFY2(hasWord(sheet[0], word), qPrintable(word));
        QVERIFY(!sheet[0].contains(QStringLiteral("H%1 a%1 b%1 c%1.").arg(n)));
        QVERIFY(sheet[1].contains(QStringLiteral("H%1 a%1 b%1 c%1.").arg(n)));
    }
    QVERIFY(sheet[0].contains(QStringLiteral("（hint3）")));
    QVERIFY(!sheet[0].contains(QStringLiteral("（hint1）")));
    // The Japanese is in a font carried inside the file, not one the reader must have.
    const QString fonts = tool(QStringLiteral("pdffonts"), {QStringLiteral("three.pdf")});
    QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("IPA\\S*\\s.*\\syes\\s"))),
        qPrintable(fonts));
}

void TestWorksheet::withoutKey()
{
    Worksheet::writeFile(QStringLiteral("three.kmd"), QStringLiteral("nokey.pdf"), 1, false);
    const QStringList sheet = pages(QStringLiteral("nokey.pdf"));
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
        if (page.contains(QStringLiteral("解答")))
            break;
        static const QRegularExpression item(QStringLiteral("問題(\\d+)番"));
        for (const QRegularExpressionMatch &match : item.globalMatch(page)) {
            const QString n = match.captured(1);
            ++found;
            for (const QString &word : {"H" + n, "a" + n, "b" + n, "c" + n})
                QVERIFY2(hasWord(page, word), qPrintable(n + ": " + word + " not on its page"));
        }
    }
    QCOMPARE(found, 300);
}

void TestWorksheet::sameSeedSameText()
{
    Worksheet::writeFile(QStringLiteral("three.kmd"), QStringLiteral("s1.pdf"), 9, true);
    Worksheet::writeFile(QStringLiteral("three.kmd"), QStringLiteral("s2.pdf"), 9, true);
    QCOMPARE(pages(QStringLiteral("s1.pdf")), pages(QStringLiteral("s2.pdf")));
}

// A sheet that cannot be written whole leaves the teacher's old sheet as it was.
void TestWorksheet::failedWriteKeepsTheOldSheet()
{
    ProblemFiles::write(QStringLiteral("old.pdf"), "old sheet");
    const SeamRestorer shortWrite = WholeFile::setWriter([](QIODevice &file, std::string_view) {
        file.write("%PDF", 4);
        return qint64(4);
    });
    QVERIFY_THROWS_EXCEPTION(WriteError,
        Worksheet::writeFile(QStringLiteral("three.kmd"), QStringLiteral("old.pdf"), 1, true));
    QCOMPARE(ProblemFiles::read(QStringLiteral("old.pdf")), QByteArray("old sheet"));
}

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
