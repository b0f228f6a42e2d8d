// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Qt Multimedia and Qt Charts are loaded with the program's modules, and Link Grammar by itself,
// at their first use, never at start-up; without its module the progress window still shows
// its figures.
#include "editor/kumedit.h"
#include "platform/programplace.h"
#include "platform/sound.h"
#include "study/historystore.h"
#include "study/progresswindow.h"
#include "study/studycommands.h"
#include "tests/support/programfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// /proc/self/maps lists each file mapped into this process, so a substring such as
// "libQt6Multimedia" matches whatever version suffix the file has. If the file cannot be read, the
// library counts as not loaded.
bool loaded(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// Removes the whole folder of the default history file, so the test starts without history and
// leaves none behind.
void removeHistory()
{
    QDir(QFileInfo(HistoryStore::defaultPath()).absolutePath()).removeRecursively();
}

using Use = void (*)();
} // namespace
// Registers the function pointer type so it can be a column of test data.
Q_DECLARE_METATYPE(Use)

class TestProgramModules : public QObject
{
    Q_OBJECT
private slots:
    void loadAtTheirFirstUse_data();
    void loadAtTheirFirstUse();
    void progressWindowWithoutTheChartModule();
};

// The rows run in order, each in the same process: the sound's row leaves Qt Charts unloaded.
void TestProgramModules::loadAtTheirFirstUse_data()
{
    QTest::addColumn<Use>("use");
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("library");
    // Each row pairs an action that needs a module for the first time with the module's file and a
    // library that module pulls in. For the third row, Link Grammar is loaded by itself and
    // hunspell is the library checked.
    QTest::addRow("the first sound")
        << Use([] { playSound(QStringLiteral("seikai.wav")); }) << QByteArray("kumiro-sound.so")
        << QByteArray("libQt6Multimedia");
    QTest::addRow("the progress window opened")
        << Use([] { Form1->Progress1.click(); }) << QByteArray("kumiro-chart.so")
        << QByteArray("libQt6Charts");
    QTest::addRow("the first sentence cut into phrases") << Use([] {
        KumiEdit->Edit3.setText(Cp932String::fromAscii("I met Ken at the station."));
        KumiEdit->AutoSplitClick();
    }) << QByteArray("liblink-grammar") << QByteArray("libhunspell");
}

void TestProgramModules::loadAtTheirFirstUse()
{
    QFETCH(Use, use);
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, library);
    // The folder of the test data becomes the working folder for every row; the sound row passes
    // only a file name.
    QVERIFY(QDir::setCurrent(QFileInfo(QFINDTESTDATA("../data/seikai.wav")).absolutePath()));
    ProgramFixture program;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1->window()));
    // The library is not mapped once the window is shown, so start-up did not load it.
    QVERIFY(!loaded(library));

    // From here on, any warning naming a module fails the row, so a module that fails to load
    // cannot pass unnoticed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(" module ")));
    use();
    QVERIFY(loaded(module));
    QVERIFY(loaded(library));
}

// The module folder is an empty temporary folder. The progress window must still open, showing a
// message in place of the chart, with its totals and table of wrong answers filled.
void TestProgramModules::progressWindowWithoutTheChartModule()
{
    removeHistory();
    {
        QTemporaryDir empty;
        ProgramPlace withoutModules = programPlace();
        withoutModules.moduleFolder = empty.path();
        // The restorer lives until the inner block ends, so the changed place covers the fixture
        // and the window.
        const SeamRestorer place = setProgramPlace([&] { return withoutModules; });
        ProgramFixture program;
        HistoryAnswer wrong;
        // One wrong answer gives the totals 1 answered and 0 % right, and the table one row.
        wrong.answeredAt = wrong.drillStarted = program.now.toUTC();
        wrong.japanese = QStringLiteral("私はペンを持っています。");
        wrong.english = QStringLiteral("I have a pen.");
        wrong.item = QStringLiteral("pen");
        wrong.answer = QStringLiteral("I a pen have.");
        Form1->study().recorder().store().record(wrong);

        // The warning about the missing module is expected; it has to be declared before the click
        // that causes it.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                QStringLiteral("the chart module .*kumiro-chart.so cannot be loaded")));
        Form1->Progress1.click();
        const TProgressWindow &window = Form1->study().progress();
        QVERIFY(window.visible());
        const auto *message = qobject_cast<const QLabel *>(window.chartWidget());
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("グラフを表示できません"));
        const QWidget *client = window.window();
        QCOMPARE(client->findChild<QLabel *>(QStringLiteral("Totals"))->text(),
            QStringLiteral("この期間: 1 問に解答、正解率 0 %"));
        const auto *table = client->findChild<QTableWidget *>(QStringLiteral("WrongTable"));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, TProgressWindow::RightSentenceColumn)->text(),
            QStringLiteral("I have a pen."));
        QCOMPARE(table->item(0, TProgressWindow::LastWrongAnswerColumn)->text(),
            QStringLiteral("I a pen have."));
    }
    // Runs after the inner block, so the fixture is gone before the history folder is removed.
    removeHistory();
}

QTEST_MAIN(TestProgramModules)
#include "tst_programmodules.moc"
