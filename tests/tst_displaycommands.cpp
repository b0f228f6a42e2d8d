// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The main window's display and help commands.
#include "platform/helpviewer.h"
#include "platform/programplace.h"
#include "platform/tfontdialog.h"
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "tests/support/programfixture.h"

#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

// Drives the main window Form1 through its menu items and buttons. A ProgramFixture records
// message boxes and answers file dialogs, and a scripted runner stands in for the font dialog.
class TestDisplayCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void englishSizeOnAllNineControls();
    void fontDialogThenOpeningTheSizeMenu();
    void fontDialogStartsFromItsOwnFont();
    void japaneseSizeUntilTheNextOpen();
    void hint_data();
    void hint();
    void resultMenuItemFollowsTheResultButton();
    void showsTheOtherWindows();
    void help_data();
    void help();
    void helpFileMissing();

private:
    QList<TControl *> englishControls() const;
    void open(const QByteArray &bytes);
    QMenu *menu(const char *name) const
    {
        return Form1->window()->findChild<QMenu *>(QLatin1String(name));
    }

    // Made in init and reset in cleanup, so each test function starts with fresh windows.
    std::unique_ptr<ProgramFixture> m_program;
    QTemporaryDir m_dir;
    // The font each font dialog opened with, one entry per opening, in order.
    QList<TFont> m_dialogStarts;
    // Decides each font dialog's outcome: it may edit dialog.font, and it returns whether the
    // dialog was confirmed. Every test that clicks Font1 sets it first.
    std::function<bool(TFontDialog &)> m_fontAnswer;
    std::vector<SeamRestorer> m_seams; // the test's scripts, until cleanup
};

void TestDisplayCommands::init()
{
    m_program = std::make_unique<ProgramFixture>();
    m_dialogStarts.clear();
    // The runner replaces the real dialog. The SeamRestorer it returns is held in m_seams until
    // cleanup clears it.
    m_seams.push_back(TFontDialog::setRunner([this](TFontDialog &dialog) {
        m_dialogStarts << dialog.font;
        return m_fontAnswer(dialog);
    }));
    Form1->show();
}

void TestDisplayCommands::cleanup()
{
    // The fixture is destroyed before the seams are restored.
    m_program.reset();
    m_seams.clear();
}

QList<TControl *> TestDisplayCommands::englishControls() const
{
    // The nine controls that the English size commands change. Label1 is left out.
    return {&Form1->Label2, &Form1->Btn1, &Form1->Btn2, &Form1->Btn3, &Form1->Btn4, &Form1->Btn5,
        &Form1->Btn6, &Form1->Btn7, &Form1->Btn8};
}

void TestDisplayCommands::open(const QByteArray &bytes)
{
    // Every open writes to the same path in the test's temporary directory, and the fixture
    // answers the next file dialog with that path.
    const QString path = m_dir.filePath(QStringLiteral("set.kmd"));
    ProblemFiles::write(path, bytes);
    m_program->dialogAnswers << path;
    Form1->Open1.click();
}

void TestDisplayCommands::englishSizeOnAllNineControls()
{
    // After N171, every English control must report both size 18 and height 24, so size and height
    // are checked separately.
    Form1->N171.click();
    QCOMPARE(Form1->englishSize(), 18);
    for (TControl *control : englishControls()) {
        QCOMPARE(control->font().size(), 18);
        QCOMPARE(control->font().height, 24);
    }
    QCOMPARE(Form1->Label1.font().size(), 20); // the Japanese sentence keeps its own
    Form1->N142.click();
    QCOMPARE(Form1->englishSize(), 14);
    QCOMPARE(Form1->Btn7.font().size(), 14);
}

void TestDisplayCommands::fontDialogThenOpeningTheSizeMenu()
{
    m_fontAnswer = [](TFontDialog &dialog) {
        dialog.font.name = QStringLiteral("IPAGothic");
        dialog.font.setSize(24);
        dialog.font.italic = true;
        dialog.font.color = Qt::darkRed;
        return true;
    };
    Form1->Font1.click();
    for (TControl *control : englishControls()) {
        QCOMPARE(control->font().name, QStringLiteral("IPAGothic"));
        QCOMPARE(control->font().size(), 24);
        QCOMPARE(control->font().color, QColor(Qt::darkRed));
    }
    // englishSize does not follow the dialog's 24 but stays at 16, the size the size menu later
    // brings back.
    QCOMPARE(Form1->englishSize(), 16);

    // Merely opening the English sizes brings the size back and keeps the rest.
    menu("Font2")->popup(QPoint(0, 0));
    // QTRY_COMPARE keeps processing events until Btn1's size becomes 16 or a timeout passes.
    menu("N2")->popup(QPoint(0, 0));
    QTRY_COMPARE(Form1->Btn1.font().size(), 16);
    menu("N2")->hide();
    menu("Font2")->hide();
    for (TControl *control : englishControls()) {
        QCOMPARE(control->font().size(), 16);
        QCOMPARE(control->font().name, QStringLiteral("IPAGothic"));
        QVERIFY(control->font().italic);
        QCOMPARE(control->font().color, QColor(Qt::darkRed));
    }
}

void TestDisplayCommands::fontDialogStartsFromItsOwnFont()
{
    const TFont before = Form1->Label2.font();
    // A cancelled dialog leaves Label2 unchanged. Its first opening starts from the Gothic face at
    // height 12.
    m_fontAnswer = [](TFontDialog &) { return false; };
    Form1->Font1.click();
    QCOMPARE(Form1->Label2.font(), before);
    QCOMPARE(m_dialogStarts.size(), 1);
    QCOMPARE(m_dialogStarts[0].name, QString::fromUtf8(kGothicFace));
    QCOMPARE(m_dialogStarts[0].height, 12);

    // Confirmed without a change: the dialog's own 9-point font, whatever the size was.
    m_fontAnswer = [](TFontDialog &) { return true; };
    Form1->N202.click();
    Form1->Font1.click();
    QCOMPARE(Form1->Btn3.font().size(), 9);
    QCOMPARE(Form1->Label2.font().name, QString::fromUtf8(kGothicFace));
    QVERIFY(!Form1->Label2.font().bold);

    m_fontAnswer = [](TFontDialog &dialog) {
        dialog.font.setSize(11);
        return true;
    };
    Form1->Font1.click();
    // Opened twice, so the second opening must start from the 11-point font that the first one
    // confirmed.
    Form1->Font1.click();
    QCOMPARE(m_dialogStarts.last().size(), 11);
}

void TestDisplayCommands::japaneseSizeUntilTheNextOpen()
{
    // N121 gives the Japanese sentence 12 points in colour (0,128,0). Opening a problem file sets
    // it back to 14. N201 afterwards gives 20 and leaves the English size at 16.
    Form1->N121.click();
    QCOMPARE(Form1->Label1.font().size(), 12);
    QCOMPARE(Form1->Label1.font().color, QColor(0, 128, 0));
    open(ProblemFiles::records(1));
    QCOMPARE(Form1->Label1.font().size(), 14);
    Form1->N201.click();
    QCOMPARE(Form1->Label1.font().size(), 20);
    QCOMPARE(Form1->Btn1.font().size(), 16);
}

void TestDisplayCommands::hint_data()
{
    QTest::addColumn<QByteArray>("japanese");
    QTest::addColumn<QString>("shown");
    // Each row replaces the placeholder J1/hint1 in the record. The hint shown is the part after
    // the slash, the whole sentence when there is no slash, and empty when nothing follows the
    // slash.
    QTest::addRow("sentence and hint") << QByteArray("\x95\xB6/have") << QStringLiteral("have");
    QTest::addRow("no slash") << QByteArray("\x95\xB6\x82\xC5\x82\xB7") << QStringLiteral("文です");
    QTest::addRow("empty hint") << QByteArray("\x95\xB6/") << QString();
}

void TestDisplayCommands::hint()
{
    QFETCH(QByteArray, japanese);
    QFETCH(QString, shown);
    open(ProblemFiles::records(1).replace("J1/hint1", japanese));
    // Hint stays disabled until NEXT shows a question. It is clicked once before answering with
    // Btn7 and once after, so exactly two identical boxes must be recorded.
    QVERIFY(!Form1->BtnHint.enabled());
    Form1->NEXT.click();
    Form1->BtnHint.click();
    Form1->Btn7.click(); // the hint stays after the answer
    Form1->BtnHint.click();
    QCOMPARE(m_program->messages.size(), 2);
    for (const MessageRequest &box : std::as_const(m_program->messages)) {
        QCOMPARE(box.caption, QStringLiteral("ヒント"));
        QCOMPARE(box.text, shown);
        QCOMPARE(box.icon, MessageIcon::None);
        QCOMPARE(box.buttons, MessageButtons::Ok);
    }
    m_program->messages.clear();
}

void TestDisplayCommands::resultMenuItemFollowsTheResultButton()
{
    QVERIFY(!Form1->R1.enabled());
    // Opening records(2) enables R1. Clicking it fills Form2's memo, which is CP932 text decoded
    // for the check, and ends with 0 / 0 because nothing has been answered yet.
    open(ProblemFiles::records(2));
    QVERIFY(Form1->R1.enabled());
    Form1->R1.click();
    QVERIFY(
        decodeCp932(Form2->Memo1.text()).endsWith(QStringLiteral("正答数／出題数  0 / 0\r\n\r\n")));
    QVERIFY(Form2->visible());
}

void TestDisplayCommands::showsTheOtherWindows()
{
    Form1->About1.click();
    QVERIFY(AboutBox->visible());
    Form1->Button1.click();
    QVERIFY(AboutBox->visible());
    Form1->Edit2.click();
    QVERIFY(KumiEdit->visible());
    // Close1 comes last, after the other windows were opened from the main window.
    Form1->Close1.click();
    QVERIFY(!Form1->visible());
}

// The program run from its build tree shows the sources' help wherever it was started, whatever
// the letter case of the help file's name.
void TestDisplayCommands::help_data()
{
    QTest::addColumn<bool>("inData");
    QTest::addRow("started in data/") << true;
    QTest::addRow("started outside data/") << false;
}

void TestDisplayCommands::help()
{
    QFETCH(bool, inData);
    // The working directory is restored right after the click, before any check can fail and
    // return, so a failing row does not leave later tests running in another directory.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(
        inData ? QFileInfo(QFINDTESTDATA("../data/Kumihelp.hlp")).absolutePath() : m_dir.path()));
    Form1->Help2.click();
    QDir::setCurrent(previous);
    QCOMPARE(m_program->messages.size(), 0);
    // The help file's name is kept as written. The viewer then shows whichever file on disk
    // matches it.
    QCOMPARE(m_program->application().helpFile(), Cp932String::fromAscii("Kumihelp.hlp"));
    QVERIFY(m_program->application().helpViewer().visible());
    // The same file, by the file system's rules of letter case.
    QVERIFY(QFileInfo(m_program->application().helpViewer().shownFile())
        == QFileInfo(QFINDTESTDATA("../data/Kumihelp.hlp")));
}

void TestDisplayCommands::helpFileMissing()
{
    // A program installed without its help.
    const QTemporaryDir installed;
    // The program's place is an empty temporary directory, so no help file can be found there. The
    // restorer undoes this when the test function returns.
    const SeamRestorer place = setProgramPlace([&] {
        return ProgramPlace {QString(), installed.path(), false, {}};
    });
    // Exactly one message is expected, and it names the missing Kumihelp.hlp.
    Form1->Button2.click();
    QCOMPARE(m_program->messages.size(), 1);
    QVERIFY(m_program->messages[0].text.contains(QStringLiteral("Kumihelp.hlp")));
    m_program->messages.clear();
}

QTEST_MAIN(TestDisplayCommands)
#include "tst_displaycommands.moc"
