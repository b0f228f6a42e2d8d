// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// OPEN and the drill size on the main window.
#include "platform/clocktext.h"
#include "problem/cp932codec.h"
#include "problemfiles.h"
#ifdef KUMIRO_LINUX_CASES
#include "specialfiles.h"
#endif
#include "tests/support/programfixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <climits>

class TestOpenProblem : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensAFileAndStampsTheLog();
    void logShowsTheClockAsTheResultsWindowShowsIt();
    void titleShowsLiterallyInTheCaption_data();
    void titleShowsLiterallyInTheCaption();
    void cancelChangesNothing();
    void typedNameLeavesNothingOnScreen();
    void failuresStopAtTheirStep_data();
    void failuresStopAtTheirStep();
    void fileOfTwentyTwoLines();
    void typedDrillSize_data();
    void typedDrillSize();
    void pickedDrillSize();
    void drillSizeBeforeOpeningHasNoLastingEffect();

private:
    void open(const QByteArray &bytes);
    QString logText() const { return decodeCp932(Form2->Memo1.text()); }
    void typeDrillSize(const QString &text);

    // One program per test, built in init and destroyed in cleanup.
    std::unique_ptr<ProgramFixture> m_program;
    // One directory for the whole run, so files written by one test or data row are still there
    // for the next.
    QTemporaryDir m_dir;
    // The same file name is written again by each open.
    QString m_path;
};

void TestOpenProblem::init()
{
    m_program = std::make_unique<ProgramFixture>();
    m_path = m_dir.filePath(QStringLiteral("set.kmd"));
    Form1->show();
}

void TestOpenProblem::cleanup()
{
    m_program.reset();
}

void TestOpenProblem::open(const QByteArray &bytes)
{
    // Writes the file, adds its path to the answers the scripted dialog gives, then clicks OPEN.
    ProblemFiles::write(m_path, bytes);
    m_program->dialogAnswers << m_path;
    Form1->BitBtn1.click();
}

void TestOpenProblem::typeDrillSize(const QString &text)
{
    auto *combo = Form1->window()->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    // Selecting everything first makes the typed text replace the box's contents instead of adding
    // to them.
    combo->lineEdit()->selectAll();
    // The keys go to the combo's line edit, as a user's typing would.
    QTest::keyClicks(combo->lineEdit(), text);
}

void TestOpenProblem::opensAFileAndStampsTheLog()
{
    const QByteArray title = "\x89\x70\x8C\xEA\x82\xCC\x96\xE2\x91\xE8"; // 英語の問題
    // Three records and a title make a file of 34 lines; with no size typed every question is
    // asked, so the budget is all 34.
    open(ProblemFiles::records(3, 0, title));

    const Cp932String t = Cp932String::fromBytes(title.toStdString());
    // The caption, the footer label and the banner all carry the title bytes as they were read.
    QCOMPARE(Form1->caption(), cp932(" Ezora Diza - ") + t);
    QCOMPARE(Form1->soumon.caption(), Cp932String::fromAscii("3"));
    QCOMPARE(Form1->ComboBox1.text(), Cp932String::fromAscii("3"));
    QCOMPARE(Form1->Label3.caption(), cp932("Ezora Diza Kumiro   ") + t);
    QCOMPARE(Form1->Label1.caption(), cp932("  ＫＵＭＩＲＯ   『") + t + cp932("』 "));
    QCOMPARE(Form1->Label1.font().size(), 14);
    QCOMPARE(Form1->NEXT.caption(), Cp932String::fromAscii("START"));
    QVERIFY(Form1->NEXT.enabled());
    QVERIFY(Form1->BitBtn5.enabled());
    // The three counters start at zero.
    for (TLabel *counter : {&Form1->monsu, &Form1->seikai, &Form1->pst})
        QCOMPARE(counter->caption(), Cp932String::fromAscii("0"));
    QCOMPARE(Form1->Label4.caption(), Cp932String());
    QVERIFY(!Form1->Label4.visible());
    QCOMPARE(Form1->budget(), 34);
    QCOMPARE(Form1->lines()->count(), 34);
    // Opened in the first second, before the clock's first timer tick: the stamp has the time.
    QCOMPARE(Form2->Memo1.text(),
        shortDateText(m_program->now.date()) + Cp932String::fromAscii("  ")
            + longTimeText(m_program->now.time()) + Cp932String::fromAscii("\r\n\r\n"));
    QVERIFY(!Form2->visible());
    QCOMPARE(m_program->messages.size(), 0);
}

void TestOpenProblem::logShowsTheClockAsTheResultsWindowShowsIt()
{
    // One tick of the results window's timer fills its date and time labels, and the stamp must
    // then match them.
    Form2->Timer1Timer();
    open(ProblemFiles::records(1));
    const Cp932String stamp
        = Form2->Label2.caption() + Cp932String::fromAscii("  ") + Form2->Label3.caption();
    QCOMPARE(Form2->Memo1.text(), stamp + Cp932String::fromAscii("\r\n\r\n"));
    QVERIFY(stamp.bytes().find("05") != std::string::npos); // the minutes of the fixed clock
}

void TestOpenProblem::titleShowsLiterallyInTheCaption_data()
{
    QTest::addColumn<QByteArray>("title");
    // Qt reads [*] in a window title as the place of the modified mark and [*][*] as a literal
    // [*]; the rows cover a lone mark, doubled marks, marks apart and a mark inside brackets.
    QTest::addRow("Qt's modified mark") << QByteArray("[*]");
    QTest::addRow("two marks in a row") << QByteArray("a[*][*]b");
    QTest::addRow("three marks, one apart") << QByteArray("[*][*] [*]");
    QTest::addRow("mark inside brackets") << QByteArray("[[*]*]");
}

// What the window system shows, not what the widget was given.
void TestOpenProblem::titleShowsLiterallyInTheCaption()
{
    QFETCH(QByteArray, title);
    open(ProblemFiles::records(1, 0, title));
    // windowHandle()->title() is the text passed to the window system after Qt has handled the
    // placeholder, and each title must come out exactly as written.
    QCOMPARE(Form1->window()->windowHandle()->title(),
        QStringLiteral(" Ezora Diza - ") + QString::fromLatin1(title));
}

// The real dialog, as a user meets it: the name typed until its completion list shows, then
// Return. Afterwards no popup may be left to swallow the first click on START, and the next run
// opens where this one ended, with the filter used last.
void TestOpenProblem::typedNameLeavesNothingOnScreen()
{
    // With an empty runner OPEN shows the real QFileDialog; realDialog is held until the test
    // ends.
    const SeamRestorer realDialog = TFileDialog::setRunner({});
    // Two names share the prefix "answer", so typing it opens a completion list that holds both.
    ProblemFiles::write(m_dir.filePath(QStringLiteral("answer1.kmd")), ProblemFiles::records(2));
    ProblemFiles::write(m_dir.filePath(QStringLiteral("answer2.kmd")), ProblemFiles::records(2));
    bool popupShown = false;
    // The click below does not return while the modal dialog is open, so this zero-delay timer
    // runs inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Picked here so the second open can show that the filter is remembered.
        dialog->selectNameFilter(QStringLiteral("すべて (*)"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Keys come from the window system, as a user's do: to the completion list while it is
        // open, else to the name box.
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        const auto window = [&] {
            QWidget *popup = QApplication::activePopupWidget();
            return (popup ? popup : dialog)->windowHandle();
        };
        // The list completes from the folder's contents, which the dialog reads in a thread.
        dialog->setDirectory(m_dir.path());
        const auto *files = dialog->findChild<QFileSystemModel *>();
        // If the folder is not read within qWaitFor's default timeout, the dialog is rejected so
        // the test fails below instead of hanging.
        if (!QTest::qWaitFor(
                [&] { return files && files->rowCount(files->index(m_dir.path())) >= 2; })) {
            dialog->reject();
            return;
        }
        QTest::keyClicks(name, QStringLiteral("answer"));
        popupShown = QApplication::activePopupWidget() != nullptr;
        // The rest of the name goes to whichever window is active, popup or dialog, so
        // "answer2.kmd" is typed in full.
        for (const char key : {'2', '.', 'k', 'm', 'd'})
            QTest::keyClick(window(), key);
        QTest::keyClick(window(), Qt::Key_Return);
        if (dialog->isVisible()) // Return did not accept: fail below instead of waiting here
            dialog->reject();
    });
    Form1->BitBtn1.click();
    QVERIFY(popupShown);
    // Two questions: answer2.kmd was the file opened.
    QCOMPARE(Form1->soumon.caption(), Cp932String::fromAscii("2"));

    // No popup may be left, neither active nor just visible.
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    for (const QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible() || widget->windowType() != Qt::Popup,
            qPrintable(widget->metaObject()->className()));
    auto *start = Form1->window()->findChild<QAbstractButton *>(QStringLiteral("NEXT"));
    QSignalSpy clicks(start, &QAbstractButton::clicked);
    // A single real click must reach START exactly once.
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);

    QString folder, nameFilter;
    // The second run only reads the folder and filter the dialog opens with, then cancels.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        folder = dialog->directory().absolutePath();
        nameFilter = dialog->selectedNameFilter();
        dialog->reject();
    });
    Form1->BitBtn1.click();
    // It opens in the folder of the last file, with the filter picked last.
    QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
    QCOMPARE(nameFilter, QStringLiteral("すべて (*)"));
}

void TestOpenProblem::cancelChangesNothing()
{
    open(ProblemFiles::records(2));
    const Cp932String caption = Form1->caption();
    const Cp932String log = Form2->Memo1.text();
    // The file is rewritten with five records, so a cancel that read it anyway would change the
    // counts below.
    ProblemFiles::write(m_path, ProblemFiles::records(5));

    // An empty path is what the dialog gives back when the user cancels.
    m_program->dialogAnswers << QString();
    Form1->BitBtn1.click();
    QCOMPARE(Form1->caption(), caption);
    QCOMPARE(Form1->soumon.caption(), Cp932String::fromAscii("2"));
    // 23 lines, those of the first file's two records.
    QCOMPARE(Form1->lines()->count(), 23);
    QCOMPARE(Form2->Memo1.text(), log);
    QCOMPARE(m_program->messages.size(), 0);
}

void TestOpenProblem::failuresStopAtTheirStep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // %1 is filled with the path when the message is compared.
    const QString openError = QStringLiteral("ﾌｧｲﾙ %1 は開けません");
    QTest::addRow("missing file") << "missing" << openError;
    QTest::addRow("empty file") << "empty"
                                << QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (0)");
#ifdef KUMIRO_LINUX_CASES
    QTest::addRow("FIFO") << "fifo" << openError;
    QTest::addRow("endless device") << "/dev/zero" << openError;
#endif
}

void TestOpenProblem::failuresStopAtTheirStep()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    open(ProblemFiles::records(2));
    const Cp932String caption = Form1->caption();
    const Cp932String log = Form2->Memo1.text();

    // A kind starting with '/' is a device path used as is; any other kind names a file in the
    // temporary directory, and "missing" is never written.
    const QString path = kind.startsWith(QLatin1Char('/')) ? kind : m_dir.filePath(kind + ".kmd");
    if (kind == QLatin1String("empty"))
        ProblemFiles::write(path, QByteArray());
#ifdef KUMIRO_LINUX_CASES
    else if (kind == QLatin1String("fifo") && !QFile::exists(path))
        SpecialFiles::makeFifo(path);
    // A std::jthread joins when it is destroyed, so writer finishes before the test function
    // returns.
    const std::jthread writer = SpecialFiles::lateWriter(path);
#endif
    m_program->dialogAnswers << path;
    Form1->BitBtn1.click();

    QCOMPARE(m_program->messages.size(), 1);
    // The whole text is compared, with the path filled in for open errors, and the box's caption
    // is the application name.
    QCOMPARE(m_program->messages[0].text,
        message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    QCOMPARE(m_program->messages[0].caption, QStringLiteral("kumiro21"));
    // Everything after the failing step stays as the earlier file left it.
    QCOMPARE(Form1->caption(), caption);
    QCOMPARE(Form1->soumon.caption(), Cp932String::fromAscii("2"));
    QCOMPARE(Form2->Memo1.text(), log);
    // The empty file gets past opening, so the list is already emptied to 0 lines when the later
    // step fails; every other kind keeps the first file's 23 lines.
    QCOMPARE(Form1->lines()->count(), kind == QLatin1String("empty") ? 0 : 23);
    m_program->messages.clear();
}

void TestOpenProblem::fileOfTwentyTwoLines()
{
    // One record plus ten more lines: 22 lines in all.
    open(ProblemFiles::records(1, 10));
    QCOMPARE(Form1->soumon.caption(), Cp932String::fromAscii("1"));
    QCOMPARE(Form1->budget(), 22);
    typeDrillSize(QStringLiteral("1"));
    // Typing 1 gives 12; typing 2 would give 23, more than the file's 22 lines, so the budget
    // stops at 22.
    QCOMPARE(Form1->budget(), 12);
    typeDrillSize(QStringLiteral("2"));
    QCOMPARE(Form1->budget(), 22);
}

void TestOpenProblem::typedDrillSize_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("budget");
    // Each expected budget is eleven times the typed count plus one, but no more than the file's
    // lines: 10 gives 111, 29 gives 320, and 10 of 3 records stops at 34; non-numeric text counts
    // as 0 and gives 1, leading digits and a leading blank are read, and -3 gives -32.
    QTest::addRow("10 of 30") << 30 << QStringLiteral("10") << 111;
    QTest::addRow("10 of 3 asks all") << 3 << QStringLiteral("10") << 34;
    QTest::addRow("30 of 30 asks all") << 30 << QStringLiteral("30") << 331;
    QTest::addRow("29 of 30") << 30 << QStringLiteral("29") << 320;
    QTest::addRow("letters") << 30 << QStringLiteral("abc") << 1;
    QTest::addRow("zero") << 30 << QStringLiteral("0") << 1;
    QTest::addRow("negative") << 30 << QStringLiteral("-3") << -32;
    QTest::addRow("digits then letter") << 30 << QStringLiteral("12x") << 133;
    QTest::addRow("leading blank") << 30 << QStringLiteral(" 7") << 78;
    // Twenty digits ask for all 331 lines of 30 records; twenty digits below zero, and -200000000
    // times eleven, which is below INT_MIN, both give INT_MIN.
    QTest::addRow("twenty digits") << 30 << QStringLiteral("12345678901234567890") << 331;
    QTest::addRow("twenty digits below zero")
        << 30 << QStringLiteral("-12345678901234567890") << INT_MIN;
    QTest::addRow("below zero by a product too large")
        << 30 << QStringLiteral("-200000000") << INT_MIN;
}

void TestOpenProblem::typedDrillSize()
{
    QFETCH(int, records);
    QFETCH(QString, typed);
    QFETCH(int, budget);
    open(ProblemFiles::records(records));
    typeDrillSize(typed);
    QCOMPARE(Form1->budget(), budget);
}

void TestOpenProblem::pickedDrillSize()
{
    open(ProblemFiles::records(30, 0));
    auto *combo = Form1->window()->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    // With focus on the box itself, the arrow keys step through its list.
    combo->setFocus();
    // The text "30" is an entry of the list; the arrow keys pick its neighbours.
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), QStringLiteral("20"));
    // Eleven per count plus one: 20 gives 221 and 10 gives 111.
    QCOMPARE(Form1->budget(), 221);
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(Form1->budget(), 111);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("20"));
    QCOMPARE(Form1->budget(), 221);
}

void TestOpenProblem::drillSizeBeforeOpeningHasNoLastingEffect()
{
    // A size typed before any file is open leaves the budget at 0; opening five records then
    // resets the box to 5 and asks all 56 lines.
    typeDrillSize(QStringLiteral("2"));
    QCOMPARE(Form1->budget(), 0);
    open(ProblemFiles::records(5));
    QCOMPARE(Form1->budget(), 56);
    QCOMPARE(Form1->ComboBox1.text(), Cp932String::fromAscii("5"));
}

QTEST_MAIN(TestOpenProblem)
#include "tst_openproblem.moc"
