// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The editor's commands that change the list: Change, Add, Move to end, and Clear.
#include "kumeditfixture.h"

namespace {
// The record boxes in the order of a record's lines.
const char *const kRecordBoxes[] = {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
    "Edit9", "Edit10", "Edit11", "Edit12"};
constexpr int kLast = -1; // go to the last record instead of pressing Forward
} // namespace

class TestKumiEditRecords : public QObject, KumiEditFixture
{
    Q_OBJECT
private slots:
    void init() { setUpEditor(); }
    void cleanup() { tearDownEditor(); }

    void commandsReshapeTheList_data();
    void commandsReshapeTheList();
    void clearKeepsTheSplitBoxShown();
    void unrepresentableTextIsRefused_data();
    void unrepresentableTextIsRefused();
    void missingHeadLineStopsChangeAndAdd_data();
    void missingHeadLineStopsChangeAndAdd();

private:
    // Opens a file of "L0", "L1", … lines; none keeps the fresh editor.
    void openNumbered(int lines)
    {
        // With zero lines nothing is opened, and the fresh editor keeps its 12 empty lines.
        if (lines == 0)
            return;
        writeFile(QStringLiteral("in.kmd"), fileText(numbered("L", 0, lines)));
        openFile(QStringLiteral("in.kmd"));
    }
};

void TestKumiEditRecords::commandsReshapeTheList_data()
{
    QTest::addColumn<int>("lines"); // 0: the fresh editor
    QTest::addColumn<int>("forwards");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::addColumn<QString>("counters");

    const QString change = QStringLiteral("BitBtn5"), add = QStringLiteral("BitBtn6"),
                  move = QStringLiteral("BitBtn10");
    const QByteArrayList typed = numbered("N", 0, 11);
    auto L = [](int from, int count) { return numbered("L", from, count); };

    // Change writes the title box into index 0 and the 11 record boxes over record 1.
    QTest::newRow("change, fresh")
        << 0 << 0 << change << QByteArrayList {"T"} + typed << QStringLiteral("1/1");
    // One Forward reaches record 2, so Change replaces indexes 12 to 22 and leaves the rest as it
    // was.
    QTest::newRow("change, middle")
        << 34 << 1 << change << QByteArrayList {"T"} + L(1, 11) + typed + L(23, 11)
        << QStringLiteral("2/3");
    // Add does not write the title box, so index 0 stays empty. The new record goes after record 1
    // and is shown: 23 lines divided by 11 gives 2 records.
    QTest::newRow("add, fresh") << 0 << 0 << add << QByteArrayList(12) + typed
                                << QStringLiteral("2/2");
    // Add inserts after the shown record, not at the end. The new record takes indexes 12 to 22,
    // and 45 lines divided by 11 gives 4 records, with record 2 shown.
    QTest::newRow("add, middle") << 34 << 0 << add << L(0, 12) + typed + L(12, 22)
                                 << QStringLiteral("2/4");
    QTest::newRow("add, last") << 34 << kLast << add << L(0, 34) + typed << QStringLiteral("4/4");
    // Record 2 of 24 lines ends at index 22, so the new record goes in before the extra L23. That
    // makes 35 lines, and 35 divided by 11 gives 3 records.
    QTest::newRow("add, last before an extra line")
        << 24 << kLast << add << L(0, 23) + typed + L(23, 1) << QStringLiteral("3/3");
    // Move sends record 1 to the end. The position stays at 1, which now shows the old record 2.
    QTest::newRow("move, middle") << 34 << 0 << move << L(0, 1) + L(12, 22) + L(1, 11)
                                  << QStringLiteral("1/3");
    // Moving the last record leaves the list as it was, so the editor is not marked modified.
    QTest::newRow("move, last") << 34 << kLast << move << L(0, 34) << QStringLiteral("3/3");
    // Record 2 (L12 to L22) moves after L23. Record 2 then reads L23 and L12 to L21, and L22 lies
    // past the last record.
    QTest::newRow("move, last past an extra line")
        << 24 << kLast << move << L(0, 12) + L(23, 1) + L(12, 11) << QStringLiteral("2/2");
}

void TestKumiEditRecords::commandsReshapeTheList()
{
    QFETCH(int, lines);
    QFETCH(int, forwards);
    QFETCH(QString, button);
    QFETCH(QByteArrayList, expected);
    QFETCH(QString, counters);
    openNumbered(lines);
    for (int i = 0; i < forwards; ++i)
        click("BitBtn4");
    if (forwards == kLast)
        click("BitBtn7");
    const QByteArrayList before = editorLines();
    // Move does not read the boxes, so the boxes are typed only for Change and Add.
    const bool writesBoxes = button != QLatin1String("BitBtn10");
    if (writesBoxes) {
        type("Edit1", QStringLiteral("T"));
        for (int offset = 0; offset < 11; ++offset)
            type(kRecordBoxes[offset], QStringLiteral("N%1").arg(offset));
    }
    // The edit tool shows Edit13, so the visibility check below proves that each command hides it
    // again.
    click("SpeedButton2");

    click(qPrintable(button));

    QCOMPARE(editorLines(), expected);
    QCOMPARE(this->counters(), counters);
    // The editor counts as modified only when the list differs from before the command.
    QCOMPARE(KumiEdit->isModified(), expected != before);
    QCOMPARE(shown("Edit1"), QString::fromLatin1(expected[0]));
    QVERIFY(!child("Edit13")->isVisible());
    // After Change and Add the record boxes are empty. After Move they show the current record,
    // read from the expected list.
    const int first = 11 * (shown("Label1").toInt() - 1) + 1;
    for (int offset = 0; offset < 11; ++offset) {
        const QString line
            = writesBoxes ? QString() : QString::fromLatin1(expected[first + offset]);
        QCOMPARE(shown(kRecordBoxes[offset]), line);
    }
    if (writesBoxes)
        QCOMPARE(shown("Edit13"), QString());
}

void TestKumiEditRecords::clearKeepsTheSplitBoxShown()
{
    openNumbered(34);
    click("BitBtn4");
    type("Edit1", QStringLiteral("T"));
    click("SpeedButton2");
    type("Edit13", QStringLiteral("L/ 13|"));
    type("Edit5", QStringLiteral("typed"));

    // Clear empties the record boxes and the split box. The title, the shown split box, the list
    // and the position are left alone.
    click("BitBtn9");

    for (const char *box : kRecordBoxes)
        QCOMPARE(shown(box), QString());
    QCOMPARE(shown("Edit13"), QString());
    QVERIFY(child("Edit13")->isVisible());
    QCOMPARE(shown("Edit1"), QStringLiteral("T"));
    QCOMPARE(counters(), QStringLiteral("2/3"));
    QCOMPARE(editorLines(), numbered("L", 0, 34));
}

void TestKumiEditRecords::unrepresentableTextIsRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("named");

    // Each row gives a box, text with a character outside CP932, the button that checks it, and
    // the name the message must start with.
    QTest::newRow("English line, Change") << "Edit3"
                                          << "café"
                                          << "BitBtn5"
                                          << "「英文」";
    QTest::newRow("title, Change") << "Edit1"
                                   << "題😀"
                                   << "BitBtn5"
                                   << "「タイトル」";
    QTest::newRow("choice 4, Add") << "Edit7"
                                   << "naïve"
                                   << "BitBtn6"
                                   << "「選択肢4」";
    QTest::newRow("head line, Add") << "Edit12"
                                    << "Ça"
                                    << "BitBtn6"
                                    << "「文頭」";
    // The edit tool checks the English line before copying it.
    QTest::newRow("English line, edit tool") << "Edit3"
                                             << "é"
                                             << "SpeedButton2"
                                             << "「英文」";
    QTest::newRow("split box, split tool") << "Edit13"
                                           << "é/ x|"
                                           << "SpeedButton1"
                                           << "「編集」";
}

void TestKumiEditRecords::unrepresentableTextIsRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, named);
    openNumbered(23);
    // Focus is checked below, and the focus widget is only set while the window is active.
    QVERIFY(QTest::qWaitForWindowActive(KumiEdit->window()));
    click("SpeedButton2");
    // Edit2 gets plain ASCII, so the checks can show that a box the refusal did not concern keeps
    // its text.
    type("Edit2", QStringLiteral("kept"));
    type(qPrintable(box), text);

    click(qPrintable(button));

    const QString message = takeMessage();
    QVERIFY2(message.startsWith(named) && message.contains(QStringLiteral("CP932")),
        qPrintable(message));
    // The refusal puts the focus on the box that holds the bad text.
    QCOMPARE(QApplication::focusWidget(), child(qPrintable(box)));
    QCOMPARE(editorLines(), numbered("L", 0, 23));
    QVERIFY(!KumiEdit->isModified());
    QCOMPARE(counters(), QStringLiteral("1/2"));
    QCOMPARE(shown("Edit2"), QStringLiteral("kept"));
    QCOMPARE(shown(qPrintable(box)), text);
    // Untouched boxes still show record 1's lines, so the refusal emptied nothing.
    QCOMPARE(shown("Edit4"), QStringLiteral("L3"));
}

void TestKumiEditRecords::missingHeadLineStopsChangeAndAdd_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::addColumn<int>("missing");
    QTest::addColumn<QString>("edit2"); // after the failure

    // Record 2 of 22 lines has no head line, so its boxes end with record 1's head, L11.
    const QByteArrayList changed = QByteArrayList {"X"} + numbered("L", 13, 9);
    // Change writes the boxes from index 12, the record that Last tried to show, even though the
    // counter says 1. It replaces indexes 12 to 21 with X and L13 to L21, then fails at 22.
    QTest::newRow("change") << QStringLiteral("BitBtn5") << numbered("L", 0, 12) + changed << 22
                            << QStringLiteral("X");
    // Add puts all 11 boxes, including Edit12's L11, after index 21. That makes 33 lines, and the
    // failure names 33.
    QTest::newRow("add") << QStringLiteral("BitBtn6")
                         << numbered("L", 0, 22) + changed + QByteArrayList {"L11"} << 33
                         << QStringLiteral("L13");
}

void TestKumiEditRecords::missingHeadLineStopsChangeAndAdd()
{
    QFETCH(QString, button);
    QFETCH(QByteArrayList, expected);
    QFETCH(int, missing);
    QFETCH(QString, edit2);
    openNumbered(22);
    click("BitBtn7");
    // Last fails first, leaving record 2's lines in Edit2 to Edit11 and record 1's L11 in Edit12.
    QCOMPARE(takeMessage(), QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (22)"));
    type("Edit2", QStringLiteral("X"));

    click(qPrintable(button));

    QCOMPARE(takeMessage(), QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (%1)").arg(missing));
    QCOMPARE(editorLines(), expected);
    QCOMPARE(shown("Edit2"), edit2);
    QCOMPARE(shown("Edit12"), QStringLiteral("L11")); // not emptied
    click("BitBtn4"); // the editor goes on from record 1
    QCOMPARE(shown("Edit2"), QStringLiteral("L1"));
    // The record count is the line count divided by 11: 22 lines give 2 and 33 give 3.
    QCOMPARE(counters(), QStringLiteral("1/%1").arg(expected.size() / 11));
}

QTEST_MAIN(TestKumiEditRecords)
#include "tst_kumeditrecords.moc"
