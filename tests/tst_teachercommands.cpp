// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The teacher's commands in the main window's File menu, driven through the menu with the
// dialogs answered by a script.
#ifdef KUMIRO_LINUX_CASES
#include "pdftext.h"
#endif
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "teacher/classsummary.h"
#include "teacher/teachercommands.h"
#include "teacher/teacherreport.h"
#include "tests/support/programfixture.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A table of the class summary as it shows now: its headings (a long one is on two lines), then
// its rows, each cell's text.
QList<QStringList> shown(const TClassSummary &summary, const char *name)
{
    auto *table = summary.window()->findChild<QTableWidget *>(QLatin1String(name));
    QList<QStringList> rows {{}};
    for (int column = 0; column < table->columnCount(); ++column)
        rows[0] << table->horizontalHeaderItem(column)->text().remove(QLatin1Char('\n'));
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        rows << cells;
    }
    return rows;
}

// A click on a table's heading, as the teacher sorts it.
void clickHeading(const TClassSummary &summary, const char *name, int column)
{
    auto *table = summary.window()->findChild<QTableWidget *>(QLatin1String(name));
    QHeaderView *header = table->horizontalHeader();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

QByteArray logOf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += QByteArray::fromStdString(encodeCp932(line).bytes()) + "\r\n";
    return bytes;
}

} // namespace

class TestTeacherCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void importOpensTheEditor();
    void importErrorsListedWithRows();
#ifdef KUMIRO_LINUX_CASES
    void importNotesPhrasesInTheReport();
    // Without the phrase cuts of Link Grammar a table is cut by word count before the first
    // report of progress, so no dialog has anything to show.
    void importLongTableShowsProgress();
    void importCancelledWritesNothing();
#endif
    void importRefusesPastTheLimits();
    void exportAndWorksheet();
    void classSummarySavedAsCsv();
    void classSummaryTablesSort();

private:
    QString path(const QString &name) const
    {
        return m_dir->filePath(name);
    }
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramFixture> m_program;
};

void TestTeacherCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_program = std::make_unique<ProgramFixture>();
}

void TestTeacherCommands::cleanup()
{
    m_program.reset();
    m_dir.reset();
}

void TestTeacherCommands::importOpensTheEditor()
{
    ProblemFiles::write(
        path("class.csv"), "和文,英文,ヒント\r\n彼は速く走ります。,He runs fast.,副詞\r\n");
    m_program->dialogAnswers = {path("class.csv"), path("made.kmd")};
    Form1->ImportTable1.click();
    QCOMPARE(m_program->proposedNames.value(1), path("class.kmd"));
    QVERIFY(QFile::exists(path("made.kmd")));
    QVERIFY(KumiEdit->visible());
    QCOMPARE(KumiEdit->Edit1.text(), Cp932String::fromAscii("class"));
    QCOMPARE(KumiEdit->Edit3.text(), Cp932String::fromAscii("He runs fast."));
    QCOMPARE(KumiEdit->Edit12.text(), Cp932String::fromAscii("He"));
}

void TestTeacherCommands::importErrorsListedWithRows()
{
    ProblemFiles::write(path("bad.csv"), "和文,英文\r\n,x.\r\nはい,\r\n");
    m_program->dialogAnswers = {path("bad.csv"), path("bad.kmd")};
    Form1->ImportTable1.click();
    QVERIFY(!QFile::exists(path("bad.kmd")));
    QVERIFY(!KumiEdit->visible());
    TTeacherReport &report = Form1->teacher().report();
    QVERIFY(report.visible());
    QVERIFY(report.text().contains(QStringLiteral("2 行目: 和文が空です")));
    QVERIFY(report.text().contains(QStringLiteral("3 行目: 英文が空です")));
}

#ifdef KUMIRO_LINUX_CASES
// Plain English is cut into phrases; the other orders and the rows cut by the old rule are
// listed for the teacher beside the editor.
void TestTeacherCommands::importNotesPhrasesInTheReport()
{
    ProblemFiles::write(path("plain.csv"),
        "和文,英文\r\n会った,I met Ken yesterday at the station with my sister.\r\n謎,of of of the "
        "the.\r\n");
    m_program->dialogAnswers = {path("plain.csv"), path("plain.kmd")};
    Form1->ImportTable1.click();
    QVERIFY(KumiEdit->visible());
    QCOMPARE(KumiEdit->Edit12.text(), Cp932String::fromAscii("I"));
    TTeacherReport &report = Form1->teacher().report();
    QVERIFY(report.visible());
    QVERIFY2(report.text().contains(QStringLiteral(
                 "2 行目: 別解の候補: 「I met Ken at the station yesterday with my sister.」")),
        qPrintable(report.text()));
    QVERIFY(report.text().contains(QStringLiteral("3 行目: 構文解析で句に分けられなかった")));
}
#endif

#ifdef KUMIRO_LINUX_CASES
// A long table shows its progress in a modal dialog of the window while the parser works, and
// the dialog is gone once the editor opens.
void TestTeacherCommands::importLongTableShowsProgress()
{
    // Each line is parsed once however often it repeats: the rows differ, so that the parser works.
    QByteArray table = "和文,英文\r\n";
    for (int row = 1; row <= 300; ++row)
        table += "走る,He runs in the park " + QByteArray::number(row) + " times a day.\r\n";
    ProblemFiles::write(path("long.csv"), table);
    m_program->dialogAnswers = {path("long.csv"), path("long.kmd")};
    bool shown = false;
    QTimer::singleShot(0, Form1->window(), [&shown] {
        const auto *dialog = Form1->window()->findChild<QProgressDialog *>();
        shown = dialog && dialog->isVisible() && dialog->isModal();
    });
    Form1->ImportTable1.click();
    QVERIFY(shown);
    QVERIFY(!Form1->window()->findChild<QProgressDialog *>());
    QVERIFY(KumiEdit->visible());
}

// The progress dialog tells the rows done and the time left; its cancel button stops the import
// with nothing written (an old file of the name keeps its bytes), no report and the editor shut.
void TestTeacherCommands::importCancelledWritesNothing()
{
    QByteArray table = "和文,英文\r\n";
    for (int row = 1; row <= 3000; ++row)
        table
            += "読んだ,He read " + QByteArray::number(row) + " books in the library last week.\r\n";
    ProblemFiles::write(path("long.csv"), table);
    ProblemFiles::write(path("long.kmd"), "old\r\n");
    m_program->dialogAnswers = {path("long.csv"), path("long.kmd")};
    QString label;
    QTimer::singleShot(0, Form1->window(), [&label] {
        auto *dialog = Form1->window()->findChild<QProgressDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        label = dialog->labelText();
        auto *cancel = dialog->findChild<QPushButton *>();
        QVERIFY(cancel && cancel->text() == QStringLiteral("中止"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    Form1->ImportTable1.click();
    QVERIFY2(label.contains(QStringLiteral(" / 3000 行")), qPrintable(label));
    QVERIFY(!Form1->window()->findChild<QProgressDialog *>());
    QCOMPARE(ProblemFiles::read(path("long.kmd")), QByteArray("old\r\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
        QStringList({QStringLiteral("long.csv"), QStringLiteral("long.kmd")}));
    QVERIFY(!KumiEdit->visible());
    QVERIFY(!Form1->teacher().report().visible());
    QVERIFY(m_program->messages.isEmpty());
}
#endif

// Past the cell limit the table is refused in the error box, naming it; past the errors listed,
// the report counts the rest.
void TestTeacherCommands::importRefusesPastTheLimits()
{
    ProblemFiles::write(path("long.csv"), "はい," + QByteArray(64 * 1024 + 1, 'a'));
    m_program->dialogAnswers = {path("long.csv"), path("long.kmd")};
    Form1->ImportTable1.click();
    QVERIFY(!QFile::exists(path("long.kmd")));
    QCOMPARE(m_program->messages.size(), 1);
    QVERIFY2(m_program->messages.last().text.contains(
                 path("long.csv") + QStringLiteral(": 1 行目の 2 列目のセルが長すぎます")),
        qPrintable(m_program->messages.last().text));

    ProblemFiles::write(path("many.csv"), QByteArray("x,\r\n").repeated(25));
    m_program->dialogAnswers = {path("many.csv"), path("many.kmd")};
    Form1->ImportTable1.click();
    TTeacherReport &report = Form1->teacher().report();
    QVERIFY(report.visible());
    QVERIFY(report.text().contains(QStringLiteral("20 行目: 英文が空です")));
    QVERIFY(!report.text().contains(QStringLiteral("21 行目")));
    QVERIFY(report.text().contains(QStringLiteral("ほかに 5 件の誤りがあります")));
}

void TestTeacherCommands::exportAndWorksheet()
{
    ProblemFiles::write(path("set.kmd"), ProblemFiles::answerable(2));
    // Both commands take the accepted sentences from the companion file, as kumiro-convert does.
    ProblemFiles::write(path("set.kmd.alt"),
        QByteArray::fromStdString(
            cp932("和文: Q2/hint\r\n英文: I have a pen.\r\n別解: I a have pen.\r\n").bytes()));
    m_program->dialogAnswers = {path("set.kmd"), path("set.csv")};
    Form1->ExportTable1.click();
    const QByteArray table = ProblemFiles::read(path("set.csv"));
    QVERIFY(table.startsWith("\xEF\xBB\xBF"));
    QVERIFY2(table.contains(",I a have pen.\r\n"), table.constData());
    QCOMPARE(m_program->messages.size(), 1);

    m_program->dialogAnswers = {path("set.kmd"), path("set.pdf")};
    Form1->Worksheet1.click();
    QVERIFY(ProblemFiles::read(path("set.pdf")).startsWith("%PDF"));
    QCOMPARE(m_program->messages.size(), 2);
    QVERIFY(m_program->messages.last().text.contains(QStringLiteral("2 問")));
    QVERIFY(ProblemFiles::read(path("set.pdf")).contains("IPAPGothic"));
#ifdef KUMIRO_LINUX_CASES
    QVERIFY(PdfText::pages(path("set.pdf")).last().contains(QStringLiteral("別解: I a have pen.")));
#endif
}

void TestTeacherCommands::classSummarySavedAsCsv()
{
    const QByteArray log = ProblemFiles::read(QFINDTESTDATA("data/short-drill.log"));
    ProblemFiles::write(path("taro.kek"), log);
    // hanako made her wrong answer right after the drill: the summary line says otherwise.
    QByteArray edited = log;
    edited.replace(" X Q2\r\n X I pen.\r\n   I have a pen.\r\n",
        QByteArray::fromStdString(
            encodeCp932(QStringLiteral(" ○ Q2\r\n   I have a pen.\r\n")).bytes()));
    ProblemFiles::write(path("hanako.kek"), edited + "memo\r\n");
    QFile big(path("big.kek"));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(ClassResults::maxLogBytes + 1));
    big.close();
    // Several files from one dialog: this runner fills the list, as Qt's dialog does. One of
    // them is gone by the time the summary reads it, and one is too big to read.
    bool asksBeforeReplacing = false;
    const SeamRestorer runner = TFileDialog::setRunner([&](TFileDialog &dialog) {
        if (dialog.kind() == TFileDialog::Kind::OpenSeveral) {
            dialog.fileNames
                = {path("taro.kek"), path("gone.kek"), path("big.kek"), path("hanako.kek")};
        } else {
            asksBeforeReplacing = dialog.confirmOverwrite;
            dialog.fileNames = {path("class.csv")};
        }
        dialog.fileName = dialog.fileNames.first();
        return true;
    });
    Form1->ClassResults1.click();
    TClassSummary &summary = Form1->teacher().summary();
    QVERIFY(summary.visible());
    const QString mismatch
        = QStringLiteral("集計行と一致しません（9 行目: 集計行 1 / 2、解答 2 / 2）");
    QCOMPARE(shown(summary, "StudentTable"),
        (QList<QStringList> {{"生徒", "解答数", "正解数", "正解率", "注意"},
            {"hanako", "2", "2", "100%", mismatch}, {"taro", "2", "1", "50%", ""}}));
    QVERIFY(
        summary.notes().contains(QStringLiteral("hanako: 読めない行が 1 行あります（12 行目）")));
    QVERIFY(summary.notes().contains(QStringLiteral("big.kek は結果ファイルとしては大きすぎます")));
    QVERIFY(summary.notes().contains(QStringLiteral("gone.kek")));
    summary.SaveButton.click();
    QVERIFY(asksBeforeReplacing);
    const QByteArray csv = ProblemFiles::read(path("class.csv"));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF生徒,解答数"));
    QVERIFY(csv.contains("\r\nhanako,2,2,100," + mismatch.toUtf8() + "\r\n"));
    QVERIFY(csv.contains("\r\n和文,解答した生徒,最後に正解した生徒,一度でも間違えた生徒,多い誤答,"
                         "その回数\r\n"));
}

void TestTeacherCommands::classSummaryTablesSort()
{
    const QString right = QStringLiteral(" ○ ");
    const QString wrong = QStringLiteral(" X ");
    const QString cat = QStringLiteral("猫が寝る。");
    const QString dog = QStringLiteral("犬が走る。");
    // Ten answers to 犬, so that a sort of the numbers as text would put 10 before 2.
    QStringList many;
    for (int k = 0; k < 10; ++k)
        many << right + dog << "   A dog runs."
             << "";
    ProblemFiles::write(path("aoi.kek"), logOf(many));
    // Wrong, then right: ken counts in both 最後に正解した生徒 and 一度でも間違えた生徒.
    ProblemFiles::write(path("ken.kek"),
        logOf({wrong + cat, wrong + "Cat a sleeps.", "   A cat sleeps.", "", right + cat,
            "   A cat sleeps.", ""}));
    // Right, then wrong: mai counts in 一度でも間違えた生徒 only.
    ProblemFiles::write(path("mai.kek"),
        logOf({right + cat, "   A cat sleeps.", "", wrong + cat, wrong + "Cat a sleeps.",
            "   A cat sleeps.", "", right + dog, "   A dog runs.", ""}));
    const SeamRestorer runner = TFileDialog::setRunner([&](TFileDialog &dialog) {
        dialog.fileNames = {path("aoi.kek"), path("ken.kek"), path("mai.kek")};
        dialog.fileName = dialog.fileNames.first();
        return true;
    });
    Form1->ClassResults1.click();
    TClassSummary &summary = Form1->teacher().summary();
    QVERIFY(summary.visible());
    QVERIFY(summary.notes().isEmpty());
    const QStringList headings {"順", "和文", "英文", "解答した生徒", "最後に正解した生徒",
        "一度でも間違えた生徒", "多い誤答", "その回数"};
    // Hardest first: both students who answered 猫 got it wrong once. The English is the line
    // the drill showed after a wrong answer, or a right answer where none was wrong.
    QCOMPARE(shown(summary, "SentenceTable"),
        (QList<QStringList> {headings,
            {"1", cat, "A cat sleeps.", "2", "1", "2", "Cat a sleeps.", "2"},
            {"2", dog, "A dog runs.", "2", "2", "0", "", "0"}}));
    QCOMPARE(shown(summary, "StudentTable")[1], (QStringList {"aoi", "10", "10", "100%", ""}));

    // Sorted by the number of answers, as numbers: 2 before 10, then 10 before 2.
    clickHeading(summary, "StudentTable", 1);
    QList<QStringList> students = shown(summary, "StudentTable");
    QCOMPARE(students[1][1], QStringLiteral("2"));
    QCOMPARE(students[3][1], QStringLiteral("10"));
    clickHeading(summary, "StudentTable", 1);
    students = shown(summary, "StudentTable");
    QCOMPARE(students[1], (QStringList {"aoi", "10", "10", "100%", ""}));
    // By the share right, lowest first: ken's 1 of 2, mai's 2 of 3, aoi's 10 of 10.
    clickHeading(summary, "StudentTable", 3);
    students = shown(summary, "StudentTable");
    QCOMPARE(students[1][0], QStringLiteral("ken"));
    QCOMPARE(students[2][0], QStringLiteral("mai"));
    QCOMPARE(students[3][0], QStringLiteral("aoi"));

    // The sentences by how many ended right, most first; then back to the hardest first.
    clickHeading(summary, "SentenceTable", TClassSummary::LastRightColumn);
    clickHeading(summary, "SentenceTable", TClassSummary::LastRightColumn);
    QCOMPARE(shown(summary, "SentenceTable")[1][1], dog);
    clickHeading(summary, "SentenceTable", TClassSummary::RankColumn);
    QCOMPARE(shown(summary, "SentenceTable")[1][1], cat);
}

QTEST_MAIN(TestTeacherCommands)
#include "tst_teachercommands.moc"
