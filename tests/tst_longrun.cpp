// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Many drills in one run: the counters, the summaries and the log must still agree at the end.
#include "platform/sound.h"
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "tests/support/programfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class TestLongRun : public QObject
{
    Q_OBJECT
private slots:
    void twoThousandQuestions();
};

void TestLongRun::twoThousandQuestions()
{
    ProgramFixture program;
    // The fixed seed makes the run repeat exactly. The same generator feeds both the program's
    // random source and the test's choice of right or wrong answers, so the two draws are
    // interleaved in one sequence.
    QRandomGenerator pick(2026);
    std::vector<SeamRestorer> seams;
    // Shifting the 32-bit value right by one keeps it within a non-negative int, at most
    // 2147483647.
    seams.push_back(setRandomSource([&] { return int(pick.generate() >> 1); }));
    // The sound player is replaced by one that does nothing.
    seams.push_back(setSoundPlayer([](const QString &) {}));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drill.kmd"));
    // A problem file with 30 answerable questions; its path is queued in the fixture's dialog
    // answers before BitBtn1 is clicked.
    ProblemFiles::write(path, ProblemFiles::answerable(30));
    program.dialogAnswers << path;
    Form1->BitBtn1.click();
    auto *sizeBox
        = Form1->window()->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->lineEdit();
    // Selecting all the text first makes the typed 25 replace the drill size rather than append to
    // it.
    sizeBox->selectAll();
    QTest::keyClicks(sizeBox, QStringLiteral("25"));

    const std::array<TButton *, 7> choices = {&Form1->Btn1, &Form1->Btn2, &Form1->Btn3,
        &Form1->Btn4, &Form1->Btn5, &Form1->Btn6, &Form1->Btn8};
    // Clicks the first enabled choice whose caption equals the text, and fails the test if no
    // choice matches.
    auto clickGroup = [&](const char *caption) {
        for (TButton *button : choices) {
            if (button->enabled() && button->caption() == Cp932String::fromAscii(caption)) {
                button->click();
                return;
            }
        }
        QFAIL(caption);
    };

    constexpr int questions = 2000;
    constexpr int perDrill = 25;
    int asked = 0;
    int right = 0;
    int rightInDrill = 0;
    QStringList summaries;
    // Only answered questions are counted, so the NEXT clicks that end a drill do not use up the
    // 2000; at 25 a drill, that is 80 drills' worth of questions.
    while (asked < questions) {
        Form1->NEXT.click();
        if (Form1->NEXT.caption() == Cp932String::fromAscii("Start")) {
            // A drill ended: its summary counts what was asked in it.
            QCOMPARE(Form1->monsu.caption(), Cp932String::number(perDrill));
            QCOMPARE(Form1->seikai.caption(), Cp932String::number(rightInDrill));
            summaries << QStringLiteral("%1 / %2").arg(rightInDrill).arg(perDrill);
            rightInDrill = 0;
            continue;
        }
        // About two answers in three are right; a wrong one is submitted with Btn7 without
        // clicking any choice.
        const bool answerRight = pick.bounded(3) != 0;
        if (answerRight) {
            clickGroup("have");
            clickGroup("a");
        }
        Form1->Btn7.click();
        ++asked;
        right += answerRight;
        rightInDrill += answerRight;
    }
    QCOMPARE(program.messages.size(), 0);
    QCOMPARE(Form1->lines()->count(), 331);

    const QString log = decodeCp932(Form2->Memo1.text());
    // Each right answer leaves one "○" line in the log and each wrong one an "X Q" line.
    QCOMPARE(int(log.count(QStringLiteral("\r\n ○ "))), right);
    QCOMPARE(int(log.count(QStringLiteral("\r\n X Q"))), asked - right);
    QCOMPARE(int(log.count(QStringLiteral("正答数／出題数"))), summaries.size());
    // Each search starts at the previous match, so the summaries must appear in the log in the
    // order the drills ended.
    qsizetype from = 0;
    for (const QString &summary : std::as_const(summaries)) {
        from = log.indexOf(
            QStringLiteral("正答数／出題数  ") + summary + QStringLiteral("\r\n"), from);
        QVERIFY2(from >= 0, qPrintable(summary));
    }
}

QTEST_MAIN(TestLongRun)
#include "tst_longrun.moc"
