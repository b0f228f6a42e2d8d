// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The study menu and what the main window keeps from one run to the next.
#include "platform/settings.h"
#include "platform/tfontdialog.h"
#include "problemfiles.h"
#include "tests/support/programfixture.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// Each test gets a fresh ProgramFixture from init and loses it in cleanup. restart replaces it
// with one built with Run::Again, so the new window starts from the settings the last run left.
// Every check reads the window through the global Form1, never through m_program.
class TestStudyMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuStandsBetweenFontAndHelp();
    void firstRunIsTheDesign();
    void choicesSurviveARestart_data();
    void choicesSurviveARestart();
    void fontThenSizeOrSizeThenFont();
    void editedSettingsKeepToWhatTheMenusSet_data();
    void editedSettingsKeepToWhatTheMenusSet();
    void dayStartOutsideTheMenuIsFourOClock_data();
    void dayStartOutsideTheMenuIsFourOClock();

private:
    // Finds the hour item by object name under Form1's window, so hour 6 looks for "DayStart6".
    // findChild gives null when no item has that name.
    static QAction *dayStart(int hour);
    void restart();
    void openProblem();

    std::unique_ptr<ProgramFixture> m_program;
    QTemporaryDir m_dir;
};

void TestStudyMenu::init()
{
    m_program = std::make_unique<ProgramFixture>();
}

void TestStudyMenu::cleanup()
{
    m_program.reset();
}

// The old fixture is destroyed before the new one is built, so the second run can only see what
// the first one stored.
void TestStudyMenu::restart()
{
    m_program.reset();
    m_program = std::make_unique<ProgramFixture>(ProgramFixture::Run::Again);
}

QAction *TestStudyMenu::dayStart(int hour)
{
    return Form1->window()->findChild<QAction *>(QStringLiteral("DayStart%1").arg(hour));
}

// Writes a two-record answerable problem into the temporary folder and queues its path as the
// dialog's answer. The button click then opens that file, which also makes the folder the
// remembered one.
void TestStudyMenu::openProblem()
{
    const QString path = m_dir.filePath(QStringLiteral("drill.kmd"));
    ProblemFiles::write(path, ProblemFiles::answerable(2));
    m_program->dialogAnswers << path;
    Form1->BitBtn1.click();
}

void TestStudyMenu::menuStandsBetweenFontAndHelp()
{
    // A menu bar entry without a menu adds an empty name, so positions still match the bar. The
    // three names from Font2 onward must therefore sit next to each other.
    QStringList menus;
    for (QAction *action : Form1->window()->menuBar()->actions())
        menus << (action->menu() ? action->menu()->objectName() : QString());
    QCOMPARE(menus.mid(menus.indexOf(QStringLiteral("Font2")), 3),
        (QStringList {"Font2", "Study1", "Help1"}));
    // The repeat-speech item must keep F5 as its shortcut.
    const auto *again = Form1->window()->findChild<QAction *>(QStringLiteral("SpeakAgain1"));
    QCOMPARE(again->shortcut(), QKeySequence(Qt::Key_F5));
}

void TestStudyMenu::firstRunIsTheDesign()
{
    openProblem();
    QCOMPARE(Form1->Label1.font().size(), 14);
    QCOMPARE(Form1->englishSize(), 16);
    QVERIFY(!Form1->TypeAnswer1.checked());
    QVERIFY(!Form1->Speak1.checked());
    QVERIFY(Form1->NormalSpeech1.checked());
    QVERIFY(!Form1->SlowSpeech1.checked());
    QVERIFY(Form1->OpenDialog1.rememberedFolder() == m_dir.path());
    // Learning days start at 4:00; the menu offers every hour from 0:00 to 6:00.
    QCOMPARE(Form1->dayStartHour(), 4);
    // Each hour in the group is listed in order, and the checked one gets a mark. The comparison
    // then checks both the seven labels and that only 4:00 is selected.
    QStringList hours;
    for (QAction *item : dayStart(4)->actionGroup()->actions())
        hours << item->text() + (item->isChecked() ? QStringLiteral("✓") : QString());
    QCOMPARE(hours, (QStringList {"0:00", "1:00", "2:00", "3:00", "4:00✓", "5:00", "6:00"}));
}

// Each row pairs an action, run before the restart, with a check, run after it. Rows that capture
// this can still reach openProblem and m_dir, because restart replaces only m_program.
void TestStudyMenu::choicesSurviveARestart_data()
{
    QTest::addColumn<std::function<void()>>("choose");
    QTest::addColumn<std::function<bool()>>("kept");
    // Opening a file still sets the title's size, as in a run without settings.
    QTest::addRow("Japanese size until a file is opened")
        << std::function<void()>([] { Form1->N181.click(); }) << std::function<bool()>([this] {
               // The size is read before openProblem, because opening a file sets the title back
               // to 14. The row passes only if it is 18 after the restart and 14 after opening.
               const bool kept = Form1->Label1.font().size() == 18;
               openProblem();
               return kept && Form1->Label1.font().size() == 14;
           });
    QTest::addRow("English size on the answer line and the buttons")
        << std::function<void()>([] { Form1->N202.click(); }) << std::function<bool()>([] {
               return Form1->englishSize() == 20 && Form1->Label2.font().size() == 20
                   && Form1->Btn7.font().size() == 20;
           });
    QTest::addRow("typing") << std::function<void()>([] { Form1->TypeAnswer1.click(); })
                            << std::function<bool()>([] { return Form1->TypeAnswer1.checked(); });
    QTest::addRow("speech") << std::function<void()>([] { Form1->Speak1.click(); })
                            << std::function<bool()>([] { return Form1->Speak1.checked(); });
    QTest::addRow("slow speech, and only one rate checked")
        << std::function<void()>([] { Form1->SlowSpeech1.click(); }) << std::function<bool()>([] {
               return Form1->SlowSpeech1.checked() && !Form1->NormalSpeech1.checked();
           });
    // Slow and then normal checks two things: the rate items exclude each other, and the later
    // click is the one stored.
    QTest::addRow("normal speech after slow") << std::function<void()>([] {
        Form1->SlowSpeech1.click();
        Form1->NormalSpeech1.click();
    }) << std::function<bool()>([] {
        return !Form1->SlowSpeech1.checked() && Form1->NormalSpeech1.checked();
    });
    // Two clicks leave speech off. The stored value must therefore come back false, not true from
    // the first click.
    QTest::addRow("a check item turned off again") << std::function<void()>([] {
        Form1->Speak1.click();
        Form1->Speak1.click();
    }) << std::function<bool()>([] { return !Form1->Speak1.checked(); });
    // dayStart returns a plain QAction, so it is triggered rather than clicked. The check also
    // wants 4:00 unchecked, so the group must stay exclusive after the restart.
    QTest::addRow("the hour learning days start at") << std::function<void()>(
        [] { dayStart(6)->trigger(); }) << std::function<bool()>([] {
        return Form1->dayStartHour() == 6 && dayStart(6)->isChecked() && !dayStart(4)->isChecked();
    });
    QTest::addRow("the folder of the problem file opened")
        << std::function<void()>([this] { openProblem(); }) << std::function<bool()>([this] {
               return Form1->OpenDialog1.rememberedFolder() == m_dir.path();
           });
}

// choose runs in the first window and kept runs in the one restart builds. A row passes only if
// its state crossed the settings.
void TestStudyMenu::choicesSurviveARestart()
{
    QFETCH(std::function<void()>, choose);
    QFETCH(std::function<bool()>, kept);
    choose();
    restart();
    QVERIFY(kept());
}

void TestStudyMenu::fontThenSizeOrSizeThenFont()
{
    // The runner captures chosen by reference, and the SeamRestorer puts the previous runner back
    // when it leaves scope. So chosen must be declared before dialog.
    TFont chosen;
    chosen.name = QStringLiteral("DejaVu Serif");
    chosen.height = 30;
    chosen.italic = true;
    // Every time the dialog runs in this test, it takes chosen and reports acceptance.
    const SeamRestorer dialog = TFontDialog::setRunner([&](TFontDialog &fontDialog) {
        fontDialog.font = chosen;
        return true;
    });
    // The font dialog's font, then a size from the menu: both stay.
    Form1->BitBtn4.click();
    // The menu size after the dialog keeps chosen's name and italic but sets size 12, as the
    // checks after the restart show.
    Form1->N122.click();
    restart();
    QCOMPARE(Form1->Label2.font().name, chosen.name);
    QVERIFY(Form1->Btn1.font().italic);
    QCOMPARE(Form1->Label2.font().size(), 12);
    QCOMPARE(Form1->FontDialog1.font, chosen); // the dialog starts from it again
    // A size, then the font dialog: the font's own height wins, as it did in the run.
    Form1->N202.click();
    Form1->BitBtn4.click();
    const TFont shown = Form1->Label2.font();
    restart();
    QCOMPARE(Form1->Label2.font(), shown);
}

// A settings file edited by hand (or by another program) must not leave the word buttons showing
// boxes: every kept number comes back within what the menus and the font dialog can set.
void TestStudyMenu::editedSettingsKeepToWhatTheMenusSet_data()
{
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<std::function<bool()>>("shown");
    // The check for an English size covers the stored size, the answer line and a word button, all
    // of which must agree.
    const auto englishSize = [](int size) {
        return std::function<bool()>([size] {
            return Form1->englishSize() == size && Form1->Label2.font().size() == size
                && Form1->Btn7.font().size() == size;
        });
    };
    const auto japaneseSize = [](int size) {
        return std::function<bool()>([size] { return Form1->Label1.font().size() == size; });
    };
    const auto englishFontHeight = [](int pixels) {
        return std::function<bool()>([pixels] {
            return Form1->Label2.font().height == pixels && Form1->Btn1.font().height == pixels;
        });
    };
    // Stored values are clamped: a million comes back as 20, -7 as 12, a value past int range as
    // 20, and text falls back to 16.
    QTest::addRow("English size of a million")
        << QStringList {"font/englishSize=1000000"} << englishSize(20);
    QTest::addRow("English size below the menu")
        << QStringList {"font/englishSize=-7"} << englishSize(12);
    QTest::addRow("English size past an int")
        << QStringList {"font/englishSize=4294967308"} << englishSize(20);
    QTest::addRow("English size that is no number")
        << QStringList {"font/englishSize=huge"} << englishSize(16);
    QTest::addRow("Japanese size of a million")
        << QStringList {"font/japaneseSize=1000000"} << japaneseSize(20);
    // Zero comes back as the smallest menu size, 12.
    QTest::addRow("Japanese size of nothing")
        << QStringList {"font/japaneseSize=0"} << japaneseSize(12);
    // The font dialog lists 6 to 72 points: 8 to 96 pixels.
    QTest::addRow("English font a million pixels high")
        << QStringList {"font/english/name=DejaVu Serif", "font/english/height=1000000"}
        << englishFontHeight(96);
    QTest::addRow("English font of a negative height")
        << QStringList {"font/english/name=DejaVu Serif", "font/english/height=-40"}
        << englishFontHeight(8);
    // Text where the height should be gives the height a default-constructed TFont has.
    QTest::addRow("English font height that is no number")
        << QStringList {"font/english/name=DejaVu Serif", "font/english/height=tall"}
        << englishFontHeight(TFont().height);
}

void TestStudyMenu::editedSettingsKeepToWhatTheMenusSet()
{
    QFETCH(QStringList, kept);
    QFETCH(std::function<bool()>, shown);
    // Each entry is split at its first '='. For example, "font/english/name=DejaVu Serif" stores
    // "DejaVu Serif" under "font/english/name"; section from field 1 keeps any later '=' in the
    // value.
    for (const QString &setting : std::as_const(kept))
        Settings::setValue(
            setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    restart();
    QVERIFY(shown());
}

void TestStudyMenu::dayStartOutsideTheMenuIsFourOClock_data()
{
    // A QVariant column lets rows store an int or a string under the same key.
    QTest::addColumn<QVariant>("kept");
    QTest::addRow("after 6:00") << QVariant(7);
    QTest::addRow("before 0:00") << QVariant(-1);
    QTest::addRow("no number") << QVariant(QStringLiteral("early"));
}

void TestStudyMenu::dayStartOutsideTheMenuIsFourOClock()
{
    QFETCH(QVariant, kept);
    // The bad value goes straight into the settings, so only the restarted run's reading of it is
    // tested.
    Settings::setValue(QStringLiteral("study/dayStartHour"), kept);
    restart();
    // Both the hour and the checked menu item must fall back to 4.
    QCOMPARE(Form1->dayStartHour(), 4);
    QVERIFY(dayStart(4)->isChecked());
}

QTEST_MAIN(TestStudyMenu)
#include "tst_studymenu.moc"
