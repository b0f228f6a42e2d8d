// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The class summary's most common wrong answer accepted as right: written beside the problem
// file the teacher names once they confirm, and counted again.
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "teacher/classsummary.h"
#include "teacher/teachercommands.h"
#include "tests/support/programfixture.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Each line is encoded to CP932 and followed by CRLF, the last line included. An empty entry
// therefore becomes a bare "\r\n", which keeps blank records in the problem file as empty lines.
QByteArray cp932Lines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += QByteArray::fromStdString(encodeCp932(line).bytes()) + "\r\n";
    return bytes;
}

// Finds the row by its Japanese text rather than by index, so it still works after the teacher
// sorts the table. It returns every cell of that row from left to right, or an empty list when no
// row matches.
QStringList rowOf(const TClassSummary &summary, const QString &japanese)
{
    auto *table = summary.window()->findChild<QTableWidget *>(QStringLiteral("SentenceTable"));
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, TClassSummary::JapaneseColumn)->text() == japanese) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->item(row, column)->text();
            return cells;
        }
    }
    return {};
}

// Selects the row whose Japanese cell matches by text, so the choice does not depend on the
// current sort order.
void pick(const TClassSummary &summary, const QString &japanese)
{
    auto *table = summary.window()->findChild<QTableWidget *>(QStringLiteral("SentenceTable"));
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, TClassSummary::JapaneseColumn)->text() == japanese)
            table->selectRow(row);
    }
}
} // namespace

class TestClassSummaryAccept : public QObject
{
    Q_OBJECT
private slots:
    void acceptedOnceConfirmed_data();
    void acceptedOnceConfirmed();
};

// The first two rows differ only in the teacher's answer. The third row answers Ok, but its record
// reads 今日 where the students' sentence has 昨日, so the picked sentence is not found in the problem
// file.
void TestClassSummaryAccept::acceptedOnceConfirmed_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("problemJapanese"); // the problem file's record
    QTest::addRow("confirmed") << MessageAnswer::Ok
                               << QStringLiteral("彼は昨日駅でケンに会った。/会う");
    QTest::addRow("cancelled") << MessageAnswer::Cancel
                               << QStringLiteral("彼は昨日駅でケンに会った。/会う");
    QTest::addRow("a file without the sentence")
        << MessageAnswer::Ok << QStringLiteral("彼は今日駅でケンに会った。/会う");
}

// The test loads two result files through the class summary, sorts both tables and picks the
// sentence. It then accepts the common wrong answer and checks the messages, the files on disk,
// the recounted row, and that the sorts and selection survive.
void TestClassSummaryAccept::acceptedOnceConfirmed()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, problemJapanese);
    QTemporaryDir dir;
    ProgramFixture program;
    const QString met = QStringLiteral("彼は昨日駅でケンに会った。");
    const QString moved = QStringLiteral("He met Ken at the station yesterday.");
    const QString problem = dir.filePath(QStringLiteral("met.kmd"));
    // These exact bytes are compared again at the end, which shows that accepting never rewrites
    // the problem file itself.
    const QByteArray problemBytes = cp932Lines({QStringLiteral("会う"), problemJapanese,
        QStringLiteral("He met Ken yesterday at the station."), QStringLiteral("met Ken"),
        QStringLiteral("yesterday"), QStringLiteral("at the station"), {}, {}, {}, {},
        QStringLiteral("."), QStringLiteral("He")});
    ProblemFiles::write(problem, problemBytes);
    // Both students moved the time phrase; one of them later gave the English line.
    ProblemFiles::write(dir.filePath(QStringLiteral("ken.kek")),
        cp932Lines({" X " + met, " X " + moved, "   He met Ken yesterday at the station.", "",
            " ○ " + met, "   He met Ken yesterday at the station.", ""}));
    ProblemFiles::write(dir.filePath(QStringLiteral("mai.kek")),
        cp932Lines({" X " + met, " X " + moved, "   He met Ken yesterday at the station.", ""}));
    // Each file dialog is answered with both result files, except an Open dialog, which gets the
    // problem file instead. fileName mirrors the first choice, and returning true accepts the
    // dialog.
    const SeamRestorer runner = TFileDialog::setRunner([&](TFileDialog &dialog) {
        dialog.fileNames
            = {dir.filePath(QStringLiteral("ken.kek")), dir.filePath(QStringLiteral("mai.kek"))};
        if (dialog.kind() == TFileDialog::Kind::Open)
            dialog.fileNames = {problem};
        dialog.fileName = dialog.fileNames.first();
        return true;
    });
    Form1->ClassResults1.click();
    TClassSummary &summary = Form1->teacher().summary();
    const QString english = QStringLiteral("He met Ken yesterday at the station.");
    // Before accepting, the moved English line is the most common wrong answer. It is counted
    // twice, once from each student.
    QCOMPARE(rowOf(summary, met).mid(2), (QStringList {english, "2", "1", "2", moved, "2"}));
    // The teacher sorts both tables; counting again keeps their sorts.
    auto *sentences = summary.window()->findChild<QTableWidget *>(QStringLiteral("SentenceTable"));
    auto *students = summary.window()->findChild<QTableWidget *>(QStringLiteral("StudentTable"));
    sentences->sortByColumn(TClassSummary::EverWrongColumn, Qt::DescendingOrder);
    students->sortByColumn(TClassSummary::NameColumn, Qt::DescendingOrder);
    pick(summary, met);
    // Accepting needs a picked sentence, and the button must be usable at this point.
    QVERIFY(summary.AcceptButton.enabled());
    program.messageAnswer = answer;
    // The sentence counts as found only when the problem file's record begins with the picked
    // Japanese text.
    const bool found = problemJapanese.startsWith(met);
    summary.AcceptButton.click();

    // The first message is always the confirmation. It must name both the problem file and the
    // wrong answer about to be accepted.
    const QString asked = program.messages.takeFirst().text;
    QVERIFY2(asked.contains(problem) && asked.contains(moved), qPrintable(asked));
    const bool accepted = answer == MessageAnswer::Ok && found;
    // An Ok that finds no matching record raises a second message, and that message alone.
    if (answer == MessageAnswer::Ok && !found)
        QVERIFY(program.messages.takeFirst().text.contains(QStringLiteral("の問題がありません")));
    QVERIFY(program.messages.isEmpty());
    // The problem file keeps its bytes in every case; an accepted answer goes to the sibling
    // ".alt" file.
    QCOMPARE(ProblemFiles::read(problem), problemBytes);
    // A cancel, or a confirm with no matching sentence, must leave no ".alt" file behind.
    QCOMPARE(QFile::exists(problem + ".alt"), accepted);
    if (accepted) {
        // The accepted English line is stored in CP932 after a fixed prefix and ends with CRLF.
        QVERIFY(ProblemFiles::read(problem + ".alt")
                    .contains("\x95\xCA\x89\xF0: He met Ken at the station yesterday.\r\n"));
        // Both students now ended right and never went wrong.
        QCOMPARE(rowOf(summary, met).mid(2), (QStringList {english, "2", "2", "0", "", "0"}));
    } else {
        // Nothing was accepted, so the recount gives the same numbers as before.
        QCOMPARE(rowOf(summary, met).mid(2), (QStringList {english, "2", "1", "2", moved, "2"}));
    }
    QCOMPARE(
        sentences->horizontalHeader()->sortIndicatorSection(), int(TClassSummary::EverWrongColumn));
    QCOMPARE(sentences->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(students->horizontalHeader()->sortIndicatorSection(), int(TClassSummary::NameColumn));
    QCOMPARE(students->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Sorting names in descending order puts mai above ken. This shows the recount re-applied the
    // sort and did not just keep the header indicator.
    QCOMPARE(students->item(0, TClassSummary::NameColumn)->text(), QStringLiteral("mai"));
    // The sentence picked stays picked.
    QCOMPARE(sentences->item(sentences->currentRow(), TClassSummary::JapaneseColumn)->text(), met);
}

QTEST_MAIN(TestClassSummaryAccept)
#include "tst_classsummaryaccept.moc"
