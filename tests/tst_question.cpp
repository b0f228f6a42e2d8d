// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// How a record becomes a question and clicks become an answer.
#include "problem/cp932codec.h"
#include "problem/question.h"

#include <QTest>

// Registers Cp932String with Qt's meta-type system so that QTest data columns and QFETCH can carry
// it.
Q_DECLARE_METATYPE(Cp932String)

namespace {
// Keeps the literal's bytes exactly as written. Rows use it for ASCII text and for byte sequences
// that no readable text literal would give.
Cp932String bytes(const char *text)
{
    return Cp932String::fromBytes(text);
}
} // namespace

class TestQuestion : public QObject
{
    Q_OBJECT
private slots:
    void splitHint_data();
    void splitHint();
    void addWordGroup_data();
    void addWordGroup();
    void rotation_data();
    void rotation();
    void percentage_data();
    void percentage();
};

// Each row gives a record's Japanese line and the two halves splitHint must return. The first
// ASCII slash divides the sentence from the hint. A line without one comes back whole as both the
// sentence and the hint, so the "no slash" row expects the full line twice.
void TestQuestion::splitHint_data()
{
    QTest::addColumn<Cp932String>("line");
    QTest::addColumn<Cp932String>("sentence");
    QTest::addColumn<Cp932String>("hint");
    QTest::addRow("sentence and hint")
        << cp932("私は学生です。/be動詞") << cp932("私は学生です。") << cp932("be動詞");
    QTest::addRow("no slash") << cp932("私は学生です。") << cp932("私は学生です。")
                              << cp932("私は学生です。");
    // An empty side of the slash gives an empty Cp932String, not a copy of the line.
    QTest::addRow("slash first") << cp932("/ヒント") << Cp932String() << cp932("ヒント");
    QTest::addRow("slash last") << cp932("文です。/") << cp932("文です。") << Cp932String();
    QTest::addRow("only a slash") << bytes("/") << Cp932String() << Cp932String();
    // Only the first slash splits. "a/b/c" gives the sentence "a" and the hint "b/c".
    QTest::addRow("later slashes stay in the hint") << bytes("a/b/c") << bytes("a") << bytes("b/c");
    // The full-width slash is a different character, so this line is treated like one with no
    // slash at all.
    QTest::addRow("full-width slash is text")
        << cp932("あ／い") << cp932("あ／い") << cp932("あ／い");
    // 0x2F never trails a lead byte in CP932, but a broken line may have one there.
    QTest::addRow("slash as a trail byte")
        << bytes("\x81\x2Fx/y") << bytes("\x81\x2Fx") << bytes("y");
    QTest::addRow("empty") << Cp932String() << Cp932String() << Cp932String();
}

// splitHint is static and takes the whole line. It returns a JapaneseLine whose sentence and hint
// fields are compared separately.
void TestQuestion::splitHint()
{
    QFETCH(Cp932String, line);
    QFETCH(Cp932String, sentence);
    QFETCH(Cp932String, hint);
    const Question::JapaneseLine split = Question::splitHint(line);
    QCOMPARE(split.sentence, sentence);
    QCOMPARE(split.hint, hint);
}

// The rows give the answer built so far, the group clicked and the new answer. The group always
// follows a single space. When the answer is empty, only an ASCII lowercase first byte is raised:
// "this" becomes " This". A digit, a quote, a Japanese character or the byte 0xE9 passes
// unchanged.
void TestQuestion::addWordGroup_data()
{
    QTest::addColumn<Cp932String>("answer");
    QTest::addColumn<Cp932String>("group");
    QTest::addColumn<Cp932String>("result");
    QTest::addRow("after the head") << bytes("I") << bytes("have") << bytes("I have");
    // A non-empty answer is left as it is, even with a lowercase head.
    QTest::addRow("head kept as it is") << bytes("i") << bytes("have") << bytes("i have");
    QTest::addRow("first group capitalised") << Cp932String() << bytes("this") << bytes(" This");
    QTest::addRow("only the first byte")
        << Cp932String() << bytes("english book") << bytes(" English book");
    QTest::addRow("capital stays") << Cp932String() << bytes("Tom") << bytes(" Tom");
    QTest::addRow("digit") << Cp932String() << bytes("1st") << bytes(" 1st");
    QTest::addRow("sign") << Cp932String() << bytes("\"yes\"") << bytes(" \"yes\"");
    QTest::addRow("Japanese") << Cp932String() << cp932("ポチ") << cp932(" ポチ");
    QTest::addRow("accented byte of another code page")
        << Cp932String() << bytes("\xE9t\xE9") << bytes(" \xE9t\xE9");
    // An empty group still adds its space, both on an empty answer and after " This".
    QTest::addRow("empty group on empty answer") << Cp932String() << Cp932String() << bytes(" ");
    QTest::addRow("empty group later") << bytes(" This") << Cp932String() << bytes(" This ");
}

void TestQuestion::addWordGroup()
{
    QFETCH(Cp932String, answer);
    QFETCH(Cp932String, group);
    QFETCH(Cp932String, result);
    QCOMPARE(Question::addWordGroup(answer, group), result);
}

// rotatedChoice(picked, k) gives the choice shown on the k-th of the seven buttons. In these rows,
// picked counts modulo 7: 9 acts as 2 and 7 as 0. Button k then shows ((k + r) mod 7) + 1. For r =
// 2 and k = 0 that is 3, and for k = 5 it is (7 mod 7) + 1 = 1.
void TestQuestion::rotation_data()
{
    QTest::addColumn<int>("picked");
    QTest::addColumn<QList<int>>("choices"); // for Btn1, Btn2, Btn3, Btn4, Btn5, Btn6, Btn8
    QTest::addRow("r 0") << 0 << QList<int> {1, 2, 3, 4, 5, 6, 7};
    QTest::addRow("r 1") << 1 << QList<int> {2, 3, 4, 5, 6, 7, 1};
    QTest::addRow("picked 9 is r 2") << 9 << QList<int> {3, 4, 5, 6, 7, 1, 2};
    QTest::addRow("r 6") << 6 << QList<int> {7, 1, 2, 3, 4, 5, 6};
    QTest::addRow("picked 7 is r 0") << 7 << QList<int> {1, 2, 3, 4, 5, 6, 7};
}

void TestQuestion::rotation()
{
    QFETCH(int, picked);
    QFETCH(QList<int>, choices);
    // k runs over all seven buttons, so each row checks the whole rotation and not just its first
    // entry.
    for (int k = 0; k < 7; ++k)
        QCOMPARE(Question::rotatedChoice(picked, k), choices[k]);
}

// percentage truncates rather than rounds: 2 of 3 gives 66, not 67, and 0 correct gives 0.
void TestQuestion::percentage_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("percent");
    QTest::addRow("1 of 3") << 1 << 3 << 33;
    QTest::addRow("2 of 3") << 2 << 3 << 66;
    QTest::addRow("3 of 3") << 3 << 3 << 100;
    QTest::addRow("none") << 0 << 3 << 0;
    QTest::addRow("7 of 10") << 7 << 10 << 70;
}

void TestQuestion::percentage()
{
    QFETCH(int, correct);
    QFETCH(int, asked);
    QFETCH(int, percent);
    QCOMPARE(Question::percentage(correct, asked), percent);
}

QTEST_GUILESS_MAIN(TestQuestion)
#include "tst_question.moc"
