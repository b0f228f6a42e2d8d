// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "problem/records.h"
#include "problem/stringlist.h"

#include <QTest>

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void fieldsFillTheirRecordInOrder_data();
    void fieldsFillTheirRecordInOrder();
    void movesAreUndoneInReverse_data();
    void movesAreUndoneInReverse();
};

// Per the rows, the editor count is lines / 11, truncated: 25 gives 2. The last record's first
// line is 11 × (editor − 1) + 1, so 3 records give 23 and 0 records give −10. The quiz drops one
// line before dividing, so 12 lines are needed before it has a record.
void TestRecords::counts_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("quiz");
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("lastLine");
    QTest::addColumn<int>("lastNumber");

    // (n - 1) / 11 truncates toward zero, so even an empty file has no records for the quiz.
    QTest::addRow("0") << 0 << 0 << 0 << -10 << 1;
    QTest::addRow("1") << 1 << 0 << 0 << -10 << 1;
    QTest::addRow("5") << 5 << 0 << 0 << -10 << 1;
    QTest::addRow("11") << 11 << 0 << 1 << 1 << 1;
    QTest::addRow("12") << 12 << 1 << 1 << 1 << 1;
    QTest::addRow("22") << 22 << 1 << 2 << 12 << 2;
    QTest::addRow("23") << 23 << 2 << 2 << 12 << 2;
    QTest::addRow("25") << 25 << 2 << 2 << 12 << 2;
    QTest::addRow("34") << 34 << 3 << 3 << 23 << 3;
}

void TestRecords::counts()
{
    QFETCH(int, lines);
    QFETCH(int, quiz);
    QFETCH(int, editor);
    QFETCH(int, lastLine);
    QFETCH(int, lastNumber);

    QCOMPARE(Records::quizCount(lines), quiz);
    QCOMPARE(Records::editorCount(lines), editor);
    QCOMPARE(Records::editorLastLine(lines), lastLine);
    // Line −10 still maps to record number 1, so the editor shows number 1 even when there is no
    // record.
    QCOMPARE(Records::editorNumber(lastLine), lastNumber);
}

void TestRecords::fieldsFillTheirRecordInOrder_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("first");

    QTest::addRow("first record") << 0 << 1;
    QTest::addRow("third record") << 2 << 23;
}

void TestRecords::fieldsFillTheirRecordInOrder()
{
    QFETCH(int, record);
    QFETCH(int, first);

    QCOMPARE(Records::firstLine(record), first);
    // The fields are collected in file order: Japanese, English, the choices 1 to choiceCount,
    // End, Head. They must fill the record's lines one after another with no gap.
    QList<int> lines = {Records::fieldLine(record, Records::Japanese),
        Records::fieldLine(record, Records::English)};
    for (int choice = 1; choice <= Records::choiceCount; ++choice)
        lines.append(Records::choiceLine(record, choice));
    lines.append(Records::fieldLine(record, Records::End));
    lines.append(Records::fieldLine(record, Records::Head));

    QList<int> expected;
    for (int line = first; line < first + Records::linesPerRecord; ++line)
        expected.append(line);
    QCOMPARE(lines, expected);
    // FirstChoice and LastChoice are aliases for choices 1 and 7.
    QCOMPARE(Records::fieldLine(record, Records::FirstChoice), Records::choiceLine(record, 1));
    QCOMPARE(Records::fieldLine(record, Records::LastChoice), Records::choiceLine(record, 7));
    QCOMPARE(Records::editorNumber(first), record + 1);
}

void TestRecords::movesAreUndoneInReverse_data()
{
    QTest::addColumn<int>("extraLines");
    // Each entry is a first line in the file as it stands when that move is made, so later entries
    // refer to the already moved layout.
    QTest::addColumn<QList<int>>("moved"); // first lines, in the order the records were moved
    QTest::addRow("first record") << 0 << QList<int> {1};
    QTest::addRow("last record, lines after it") << 3 << QList<int> {34};
    QTest::addRow("a whole drill, lines after the records") << 2 << QList<int> {12, 1, 23, 1};
    QTest::addRow("the same place twice") << 0 << QList<int> {1, 1, 1};
}

// Records put behind the others one by one come back to the file's order when each is moved
// back, the last moved first; the lines after the records stay after them.
void TestRecords::movesAreUndoneInReverse()
{
    QFETCH(int, extraLines);
    QFETCH(QList<int>, moved);
    StringList lines;
    for (int i = 0; i < 1 + 4 * Records::linesPerRecord + extraLines; ++i)
        lines.add(Cp932String::number(i));
    const StringList file = lines;
    for (int line : moved)
        Records::moveToEnd(lines, line);
    // The moves are undone in reverse order, each with the first line it was moved from.
    for (auto line = moved.crbegin(); line != moved.crend(); ++line)
        Records::moveBack(lines, *line);
    QCOMPARE(lines.count(), file.count());
    for (int i = 0; i < file.count(); ++i)
        QCOMPARE(lines.at(i), file.at(i));
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
