// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The editor's panel below its boxes: the sentences a record accepts besides its English line,
// kept with their record through the editor's commands and saved beside the file, and the
// checker's word on the record as it is typed.
#include "kumeditfixture.h"

#include <QDir>
#include <QPlainTextEdit>

namespace {
// These three byte prefixes, each ending in ": ", start the companion file's lines. Files are
// compared byte for byte, so they stay raw bytes rather than text.
const QByteArray J = "\x98\x61\x95\xB6: ";
const QByteArray E = "\x89\x70\x95\xB6: ";
const QByteArray A = "\x95\xCA\x89\xF0: ";

// Every record built here has the same eleven lines, with only the Japanese and English lines
// varying. Its groups can therefore rebuild both English orders used in these tests.
QByteArrayList record(const QByteArray &japanese, const QByteArray &english)
{
    return {japanese, english, "met Ken", "yesterday", "at the station", "", "", "", "", ".", "I"};
}

// The companion file without its opening comment.
QByteArray entriesOf(const QByteArray &companion)
{
    // indexOf finds the first blank line, and +2 keeps its second CRLF, so the result starts with
    // "\r\n", as each expected value does. Without a blank line, indexOf returns -1 and only the
    // first byte is dropped.
    return companion.mid(companion.indexOf("\r\n\r\n") + 2);
}
} // namespace

class TestKumiEditAlternatives : public QObject, KumiEditFixture
{
    Q_OBJECT
private slots:
    void init() { setUpEditor(); }
    void cleanup() { tearDownEditor(); }

    void sentencesFollowTheirRecord();
    void addedRecordKeepsItsSentences();
    void onlySentencesChangedAsksToSave();
    void checkFollowsTheTyping_data();
    void checkFollowsTheTyping();
#ifdef KUMIRO_LINUX_CASES
    void autoSplitMarksUpTheEnglishLine();
#endif
    void unreadableCompanionIsLeftAlone();
    void unreadableLinesAreNamed();

private:
    static QPlainTextEdit *memo() { return qobject_cast<QPlainTextEdit *>(child("SentencesMemo")); }
    static void typeSentences(const QString &text)
    {
        // The panel is cleared and refilled with real key presses, so the editor reacts as it
        // would to a user typing. Each "\n" becomes a Return key, including trailing empty lines.
        memo()->selectAll();
        QTest::keyClick(memo(), Qt::Key_Backspace);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(memo(), Qt::Key_Return);
            QTest::keyClicks(memo(), lines[i]);
        }
    }
    void openTwoRecords()
    {
        writeFile("a.kmd",
            fileText(QByteArrayList {"Title"} + record("Q1", "I met Ken yesterday at the station.")
                + record("Q2", "I met Ken at the station yesterday.")));
        // Only Q2 has an entry with one accepted sentence; Q1, shown first after opening, has
        // none.
        writeFile("a.kmd.alt",
            J + "Q2\r\n" + E + "I met Ken at the station yesterday.\r\n" + A
                + "I met Ken yesterday at the station.\r\n");
        openFile("a.kmd");
    }
};

void TestKumiEditAlternatives::sentencesFollowTheirRecord()
{
    openTwoRecords();
    QCOMPARE(memo()->toPlainText(), QString());
    // Move to end keeps the sentences with their record wherever it goes.
    click("BitBtn10");
    QCOMPARE(shown("Edit2"), QStringLiteral("Q2"));
    QCOMPARE(memo()->toPlainText(), QStringLiteral("I met Ken yesterday at the station."));
    click("BitBtn7");
    QCOMPARE(shown("Edit2"), QStringLiteral("Q1"));
    QCOMPARE(memo()->toPlainText(), QString());
    click("BitBtn8");
    QCOMPARE(shown("Edit2"), QStringLiteral("Q2"));

    // A changed Japanese line takes the sentences, as typed, along.
    type("Edit2", QStringLiteral("Q2b"));
    typeSentences(
        QStringLiteral("I met Ken yesterday at the station.\nAt the station I met Ken yesterday."));
    click("BitBtn5");
    QCOMPARE(memo()->toPlainText(), QString()); // Change empties the boxes, the panel too
    program().dialogAnswers << path("a.kmd");
    click("BitBtn3");
    // The entry is stored under the new Japanese line, keeps the English line and lists each typed
    // sentence on its own line with the third prefix.
    QCOMPARE(entriesOf(readFile("a.kmd.alt")),
        "\r\n" + J + "Q2b\r\n" + E + "I met Ken at the station yesterday.\r\n" + A
            + "I met Ken yesterday at the station.\r\n" + A
            + "At the station I met Ken yesterday.\r\n");
    QVERIFY(readFile("a.kmd").contains("Q2b\r\nI met Ken at the station yesterday.\r\n"));
}

void TestKumiEditAlternatives::addedRecordKeepsItsSentences()
{
    type("Edit2", QStringLiteral("Q"));
    type("Edit3", QStringLiteral("I met Ken yesterday at the station."));
    // The two trailing empty lines are not saved: the file below holds a single accepted sentence.
    typeSentences(QStringLiteral("I met Ken at the station yesterday.\n\n"));
    click("BitBtn6");
    program().dialogAnswers << path("new.kmd");
    click("BitBtn3");
    QCOMPARE(entriesOf(readFile("new.kmd.alt")),
        "\r\n" + J + "Q\r\n" + E + "I met Ken yesterday at the station.\r\n" + A
            + "I met Ken at the station yesterday.\r\n");
}

void TestKumiEditAlternatives::onlySentencesChangedAsksToSave()
{
    openTwoRecords();
    click("BitBtn4");
    // Change with the panel unchanged leaves the file unmodified; only sentences taken in by
    // Change mark it modified.
    click("BitBtn5"); // the same sentences: nothing to save
    QVERIFY(!KumiEdit->isModified());
    typeSentences(QStringLiteral("Yesterday I met Ken at the station."));
    QVERIFY(!KumiEdit->isModified()); // typed only, not yet taken by Change
    click("BitBtn5");
    QVERIFY(KumiEdit->isModified());
}

void TestKumiEditAlternatives::checkFollowsTheTyping_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    // An empty box name means nothing is typed. Because the label is only checked with startsWith,
    // rows ending in ": " leave the detail after it unchecked.
    QTest::addRow("as opened") << QString() << QString() << QStringLiteral("答えられます。");
    QTest::addRow("a head the English line does not begin with")
        << "Edit12"
        << "We" << QStringLiteral("答えられません: ");
    QTest::addRow("a group with a space") << "Edit4"
                                          << "met Ken " << QStringLiteral("答えられません: ");
    QTest::addRow("an accepted sentence the groups cannot build")
        << "SentencesMemo"
        << "I met Bob at the station yesterday."
        << QStringLiteral(
               "答えられます。　別解「I met Bob at the station yesterday.」は組み立てられません: ");
    QTest::addRow("an accepted sentence that is the English line")
        << "SentencesMemo"
        << "I met Ken yesterday at the station." << QStringLiteral("答えられます。　注意: ");
    QTest::addRow("an empty English line")
        << "Edit3" << QString() << QStringLiteral("答えられません: 英文が空なので出題できません。");
    // The emoji cannot be encoded in CP932, so the check names the English box.
    QTest::addRow("a character CP932 cannot hold")
        << "Edit3" << QStringLiteral("I met 😀.") << QStringLiteral("「英文」の欄: ");
}

void TestKumiEditAlternatives::checkFollowsTheTyping()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, said);
    openTwoRecords();
    // Panel text goes through typeSentences; every other box is filled through the fixture's type.
    if (box == QLatin1String("SentencesMemo"))
        typeSentences(typed);
    else if (!box.isEmpty())
        type(qPrintable(box), typed);
    const QString check = qobject_cast<QLabel *>(child("CheckLabel"))->text();
    QVERIFY2(check.startsWith(said), qPrintable(check));
}

#ifdef KUMIRO_LINUX_CASES
// 自動で区切る writes the markers into the split box for the teacher to adjust; a suggestion
// becomes an accepted sentence only when the teacher adds it.
void TestKumiEditAlternatives::autoSplitMarksUpTheEnglishLine()
{
    type("Edit3", QStringLiteral("I met Ken yesterday at the station with my sister."));
    click("AutoSplitButton");
    QCOMPARE(shown("Edit13"),
        QStringLiteral("I/ met/ Ken/ yesterday/ at the station/ with my sister.|"));
    QVERIFY(child("Edit13")->isVisible());
    QCOMPARE(memo()->toPlainText(), QString());
    click("AcceptButton");
    QCOMPARE(memo()->toPlainText().trimmed(),
        QStringLiteral("I met Ken at the station yesterday with my sister."));
    // The first split must turn out a single order.
    m_draws = {4, 4, 4}; // five pieces: three passes that move nothing
    click("SpeedButton1");
    QVERIFY2(
        qobject_cast<QLabel *>(child("CheckLabel"))->text() == QStringLiteral("答えられます。"),
        qPrintable(qobject_cast<QLabel *>(child("CheckLabel"))->text()));

    type("Edit3", QString());
    click("AutoSplitButton");
    // Splitting an empty English line raises a message instead of writing markers.
    QVERIFY(takeMessage().contains(QStringLiteral("「英文」の欄が空です")));
}
#endif

void TestKumiEditAlternatives::unreadableCompanionIsLeftAlone()
{
    writeFile("a.kmd",
        fileText(QByteArrayList {"Title"} + record("Q1", "I met Ken yesterday at the station.")));
    // A directory with the companion's name cannot be read as a file. The record still opens and
    // saves, and the directory is left in place.
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("a.kmd.alt")));
    openFile("a.kmd");
    QVERIFY(takeMessage().contains(QStringLiteral("別解なしで開きました")));
    QVERIFY(!memo()->isEnabled());
    type("Edit2", QStringLiteral("Q9"));
    click("BitBtn5");
    program().dialogAnswers << path("a.kmd");
    click("BitBtn3");
    QVERIFY(readFile("a.kmd").contains("Q9\r\n"));
    QVERIFY(QFileInfo(path("a.kmd.alt")).isDir());
}

void TestKumiEditAlternatives::unreadableLinesAreNamed()
{
    writeFile("a.kmd",
        fileText(QByteArrayList {"Title"} + record("Q1", "I met Ken yesterday at the station.")));
    writeFile("a.kmd.alt", "# note\r\n" + A + "stray\r\n" + J + "Q1\r\n");
    openFile("a.kmd");
    QCOMPARE(takeMessage(),
        QStringLiteral("別解のファイル %1 に読めない行が 1 行あります（2 行目）。"
                       "保存すると、それらの行はなくなります。")
            .arg(path("a.kmd.alt")));
}

QTEST_MAIN(TestKumiEditAlternatives)
#include "tst_kumeditalternatives.moc"
