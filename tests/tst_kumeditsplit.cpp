// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The editor's edit and split tools, which cut a marked-up English line into a record's pieces.
#include "kumeditfixture.h"

namespace {
// There are seven choice boxes, so at most seven groups are shown.
const char *const kChoiceBoxes[] = {"Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"};
// This end text is set before the split. The rows that expect it are those where the split writes
// no end.
const QString kOldEnd = QStringLiteral("old end");
} // namespace

class TestKumiEditSplit : public QObject, KumiEditFixture
{
    Q_OBJECT
private slots:
    void init() { setUpEditor(); }
    void cleanup() { tearDownEditor(); }

    void splitCutsAtTheMarkers_data();
    void splitCutsAtTheMarkers();
    void editToolCopiesTheEnglishLineAgain();
};

void TestKumiEditSplit::splitCutsAtTheMarkers_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("choices"); // the first ones; the rest are empty

    const QString tokyo = QStringLiteral("She/ has lived/ in Tokyo/ for ten years.|");
    const QString years = QStringLiteral(" for ten years.");
    const QStringList swapped = {QStringLiteral("in Tokyo"), QStringLiteral("has lived")};
    const QStringList kept = {QStringLiteral("has lived"), QStringLiteral("in Tokyo")};
    auto split = [](const QString &text) { return text.split(QLatin1Char(' ')); };

    // With two groups, one draw is used and taken modulo 3. A draw of 0 moves the first group
    // last, 1 moves the last group (already last), 2 names no group, and 3 wraps to 0.
    QTest::newRow("two groups, draw 0 swaps") << tokyo << QList {0} << "She" << years << swapped;
    QTest::newRow("two groups, draw 1 keeps") << tokyo << QList {1} << "She" << years << kept;
    QTest::newRow("two groups, draw 2 is past the list")
        << tokyo << QList {2} << "She" << years << kept;
    QTest::newRow("two groups, modulus 3") << tokyo << QList {3} << "She" << years << swapped;
    // With no "/", the head is empty and the whole text before "|" becomes the end.
    QTest::newRow("end only") << "I am a student.|" << QList<int>() << ""
                              << "I am a student." << QStringList();
    QTest::newRow("head and end") << "Yes/ I do.|" << QList<int>() << "Yes"
                                  << " I do." << QStringList();
    QTest::newRow("one group, no shuffle") << "Tom/ likes/ apples.|" << QList<int>() << "Tom"
                                           << " apples." << QStringList {"likes"};
    // Without a "|", the end box keeps its old text.
    QTest::newRow("no marker") << "I like it." << QList<int>() << "" << kOldEnd << QStringList();
    QTest::newRow("empty") << "" << QList<int>() << "" << kOldEnd << QStringList();
    QTest::newRow("//") << "//" << QList<int>() << "" << kOldEnd << QStringList();
    // The empty piece between "//" is skipped, so a//b/c| gives b as the only group.
    QTest::newRow("// inside") << "a//b/c|" << QList<int>() << "a"
                               << "c" << QStringList {"b"};
    // With nothing between the last "/" and "|", the end box keeps its old text.
    QTest::newRow("/| at the end")
        << "Yes/ I do/|" << QList<int>() << "Yes" << kOldEnd << QStringList {"I do"};
    QTest::newRow("text after the last marker") << "Yes/ I do.| and more" << QList<int>() << "Yes"
                                                << " I do." << QStringList();
    // Pieces after "|" still count as groups. The empty one between "|" and "/" becomes an empty
    // first choice.
    QTest::newRow("/ right after |, and pieces after it") << "He/ runs|/ fast/" << QList {1} << "He"
                                                          << " runs" << QStringList {"", "fast"};
    // Six passes over b..h: 0 moves b last, 7 and 15 name no group, 3 moves f, 6 moves f again
    // (it is last already), 1 moves d.
    QTest::newRow("eight /") << "a/ b/ c/ d/ e/ f/ g/ h/" << QList {0, 7, 15, 3, 6, 1} << "a"
                             << kOldEnd << split(QStringLiteral("c e g h b f d"));
    // Eight groups, b to i, take seven draws of 0, and each draw moves the first group last: the
    // order becomes i b c d e f g h. Only seven boxes exist, so h is dropped.
    QTest::newRow("nine /, one group dropped")
        << "a/ b/ c/ d/ e/ f/ g/ h/ i/" << QList {0, 0, 0, 0, 0, 0, 0} << "a" << kOldEnd
        << split(QStringLiteral("i b c d e f g"));
    // ポ is 83 7C: its second byte is "|" but never a marker.
    QTest::newRow("ポ in head and end") << "スポーツ/ ポップ|" << QList<int>() << "スポーツ"
                                        << " ポップ" << QStringList();
    // Each group loses the character right after its "/". Here that character is ポ, which is
    // removed whole, both bytes.
    QTest::newRow("ポ right after /, removed whole") << "Go/ポケット/ x|" << QList<int>() << "Go"
                                                     << " x" << QStringList {"ケット"};
}

void TestKumiEditSplit::splitCutsAtTheMarkers()
{
    QFETCH(QString, marked);
    QFETCH(QList<int>, draws);
    QFETCH(QString, head);
    QFETCH(QString, end);
    QFETCH(QStringList, choices);
    type("Edit1", QStringLiteral("title"));
    type("Edit2", QStringLiteral("和文"));
    type("Edit3", QStringLiteral("English"));
    type("Edit11", kOldEnd);
    type("Edit12", QStringLiteral("old head"));
    for (const char *box : kChoiceBoxes)
        type(box, QStringLiteral("old"));
    click("SpeedButton2");
    type("Edit13", marked);
    // These draws feed the random source, and the check at the end confirms that every queued draw
    // was used.
    m_draws = draws;

    click("SpeedButton1");

    // A split without "/" or without "|" leaves a record nobody can answer: the teacher is told.
    const bool slash = marked.contains(QLatin1Char('/'));
    const bool bar = marked.contains(QLatin1Char('|'));
    // A message appears only when a marker is missing, and it names each missing one.
    if (!slash || !bar) {
        const QString told = takeMessage();
        QCOMPARE(told.contains(QStringLiteral("「/」がない")), !slash);
        QCOMPARE(told.contains(QStringLiteral("「|」がない")), !bar);
    }
    QCOMPARE(shown("Edit12"), head);
    QCOMPARE(shown("Edit11"), end);
    for (qsizetype i = 0; i < 7; ++i)
        QCOMPARE(shown(kChoiceBoxes[i]), choices.value(i));
    QVERIFY(m_draws.isEmpty());
    // The split fills only the head, end and choice boxes. The split box, the title, the first two
    // lines, the list and the counter are unchanged.
    QCOMPARE(shown("Edit13"), marked);
    QVERIFY(child("Edit13")->isVisible());
    QCOMPARE(shown("Edit1"), QStringLiteral("title"));
    QCOMPARE(shown("Edit2"), QStringLiteral("和文"));
    QCOMPARE(shown("Edit3"), QStringLiteral("English"));
    QCOMPARE(editorLines(), QByteArrayList(12));
    QCOMPARE(counters(), QStringLiteral("1/1"));
}

void TestKumiEditSplit::editToolCopiesTheEnglishLineAgain()
{
    // Focus is checked below, and the focus widget is only set while the window is active.
    QVERIFY(QTest::qWaitForWindowActive(KumiEdit->window()));
    type("Edit3", QStringLiteral("I like it."));
    click("SpeedButton2");
    QVERIFY(child("Edit13")->isVisible());
    // The edit tool copies Edit3 into Edit13 and focuses the split box.
    QCOMPARE(shown("Edit13"), QStringLiteral("I like it."));
    QCOMPARE(QApplication::focusWidget(), child("Edit13"));

    type("Edit13", QStringLiteral("I/ like/ it.|"));
    type("Edit3", QStringLiteral("彼は走る。"));
    // Pressing the edit tool again replaces the marked-up text with whatever Edit3 now holds, even
    // Japanese.
    click("SpeedButton2");
    QCOMPARE(shown("Edit13"), QStringLiteral("彼は走る。"));
}

QTEST_MAIN(TestKumiEditSplit)
#include "tst_kumeditsplit.moc"
