// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// A drill from START to its end, clicking the real buttons.
#include "platform/sound.h"
#include "platform/speech.h"
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "tests/support/programfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {
Cp932String bytes(const char *text)
{
    return Cp932String::fromBytes(text);
}

// Names the widgets that are painted while it listens.
class PaintWatch : public QObject
{
public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    bool listening = false;
    QStringList painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (listening && event->type() == QEvent::Paint)
            painted << watched->objectName();
        return false;
    }
};
} // namespace

class TestDrill : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void drillOfTenAsksTheFirstTenOnce();
    void score_data();
    void score();
    void choicesRotateWithThePick();
    void recordMovesBehindTheOthers();
    void answerFromAnEmptyHead_data();
    void answerFromAnEmptyHead();
    void endButtonAlone();
    void spacesCount_data();
    void spacesCount();
    void logOfAShortDrill();
    void resultRightAfterOpen();
    void drillSizeZeroEndsAtOnce();
    void openingDuringAQuestion();
    void fileGoneAtTheDrillEnd();
    void nextDrillAfterAFailedReloadAsksWholeRecords();
    void nothingIsPaintedWhileTheSoundPlays();
    void scoringAfterAnEmptyFileIsWhole();
    void endButtonAppendsWhatItShows();
    void closingWhileTheSoundPlaysWaitsForTheAnswer();
    void keyboardDrillLogsAsTheClickedOne();
    void countBoxKeepsItsKeysUntilStart();
    void keyMarksOnEnabledChoices();
    void digitsPressGroupsWhereverTheFocusIs();
    void emptyChoicesAreNoKeys();
    void wrongAnswerIsMarkedUntilNext();
    void heldEnterKeepsTheFeedback();
    void quickSecondKeyKeepsTheCorrection_data();
    void quickSecondKeyKeepsTheCorrection();
    void recordsWithoutEnglishArePassedBy_data();
    void recordsWithoutEnglishArePassedBy();
    void menuBarKeepsItsKeys();
    void typedAnswer_data();
    void typedAnswer();
    void typedDrillLogsAsTheClickedOne();
    void typedTextCp932CannotHoldIsRefused();
    void sentenceSpokenOnlyOnceScored();

private:
    void open(const QByteArray &bytes);
    void click(const char *name);
    void clickGroup(const char *caption);
    void answer(bool right);
    void typeDrillSize(const QString &text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void keyGroup(const char *caption);
    QByteArray shortDrillLog(bool byKeys);
    QAbstractButton *button(const char *name) const;

    std::unique_ptr<ProgramFixture> m_program;
    QTemporaryDir m_dir;
    QString m_path;
    QList<int> m_draws;
    QStringList m_events; // sounds, with how many log lines stood before each
    std::vector<SeamRestorer> m_seams;
};

void TestDrill::init()
{
    m_program = std::make_unique<ProgramFixture>();
    m_path = m_dir.filePath(QStringLiteral("drill.kmd"));
    m_draws.clear();
    m_events.clear();
    m_seams.push_back(
        setRandomSource([this] { return m_draws.isEmpty() ? 0 : m_draws.takeFirst(); }));
    m_seams.push_back(setSoundPlayer([this](const QString &name) {
        m_events << QStringLiteral("%1 after %2 log lines")
                        .arg(name)
                        .arg(decodeCp932(Form2->Memo1.text()).count(QLatin1Char('\n')));
    }));
    Form1->show();
}

void TestDrill::cleanup()
{
    m_program.reset();
    m_seams.clear();
}

QAbstractButton *TestDrill::button(const char *name) const
{
    return Form1->window()->findChild<QAbstractButton *>(QLatin1String(name));
}

void TestDrill::open(const QByteArray &bytes)
{
    ProblemFiles::write(m_path, bytes);
    m_program->dialogAnswers << m_path;
    Form1->BitBtn1.click();
    QCOMPARE(m_program->messages.size(), 0);
}

void TestDrill::click(const char *name)
{
    QTest::mouseClick(button(name), Qt::LeftButton);
}

// Clicks the enabled choice button that shows @p caption, wherever the rotation put it.
void TestDrill::clickGroup(const char *caption)
{
    for (const char *name : {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn8"}) {
        if (button(name)->isEnabled() && button(name)->text() == QLatin1String(caption)) {
            click(name);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button shows %1").arg(QLatin1String(caption))));
}

void TestDrill::answer(bool right)
{
    if (right) {
        clickGroup("have");
        clickGroup("a");
    }
    click("Btn7");
}

void TestDrill::typeDrillSize(const QString &text)
{
    auto *combo = Form1->window()->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    combo->lineEdit()->setFocus(Qt::MouseFocusReason); // as a click into the box puts it
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
}

void TestDrill::drillOfTenAsksTheFirstTenOnce()
{
    open(ProblemFiles::records(30));
    typeDrillSize(QStringLiteral("10"));
    m_draws = {7, 123456789, 3, 2147483647, 0, 5, 99, 1, 4, 2};
    QSet<QString> asked;
    for (int question = 1; question <= 10; ++question) {
        click("NEXT");
        QCOMPARE(Form1->monsu.caption(), Cp932String::number(question - 1));
        asked << decodeCp932(Form1->Label1.caption());
        click("Btn7");
    }
    QSet<QString> firstTen;
    for (int r = 1; r <= 10; ++r)
        firstTen << QStringLiteral("J%1").arg(r);
    QCOMPARE(asked, firstTen);

    click("NEXT");
    QCOMPARE(Form1->Label1.caption(), cp932("   終了しました｡"));
    QCOMPARE(Form1->monsu.caption(), bytes("10"));
    // The file is read afresh: the records stand in file order again.
    QCOMPARE(Form1->lines()->at(1), bytes("J1/hint1"));
    QCOMPARE(Form1->lines()->count(), 331);
    QCOMPARE(Form1->budget(), 121);
}

void TestDrill::score_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("summaryTail");
    QTest::addColumn<bool>("fullMarks");
    QTest::addRow("7 of 10") << QList<bool> {true, false, true, true, false, true, true, false,
        true, true} << QStringLiteral("70")
                             << QStringLiteral("7 / 10") << false;
    QTest::addRow("3 of 3") << QList<bool> {true, true, true} << QStringLiteral("100")
                            << QStringLiteral("3 / 3") << true;
    QTest::addRow("2 of 3") << QList<bool> {true, false, true} << QStringLiteral("66")
                            << QStringLiteral("2 / 3") << false;
    QTest::addRow("none of 2") << QList<bool> {false, false} << QStringLiteral("0")
                               << QStringLiteral("0 / 2") << false;
}

void TestDrill::score()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QString, percent);
    QFETCH(QString, summaryTail);
    QFETCH(bool, fullMarks);
    open(ProblemFiles::answerable(int(answers.size())));
    for (bool right : answers) {
        click("NEXT");
        answer(right);
        QCOMPARE(decodeCp932(Form1->Label4.caption()),
            right ? QStringLiteral("       正 解") : QStringLiteral("I have a pen."));
        QVERIFY(Form1->Label4.visible());
    }
    QCOMPARE(decodeCp932(Form1->pst.caption()), percent);
    m_events.clear();
    click("NEXT");

    QCOMPARE(decodeCp932(Form1->Label2.caption()), percent + QStringLiteral(" % でした。"));
    QCOMPARE(decodeCp932(Form1->Label1.caption()),
        fullMarks ? QStringLiteral("   おめでとうございます。 正解率：100 %")
                  : QStringLiteral("   終了しました｡"));
    QCOMPARE(m_events.size(), fullMarks ? 1 : 0);
    if (fullMarks)
        QVERIFY(m_events[0].startsWith(QLatin1String("Tada.wav")));
    const QStringList log = decodeCp932(Form2->Memo1.text()).split(QStringLiteral("\r\n"));
    // ..., the summary line, an empty line, the date line, and the break after it.
    QCOMPARE(log.size() >= 4, true);
    QVERIFY(log[log.size() - 4].endsWith(QStringLiteral("正答数／出題数  ") + summaryTail));
    QCOMPARE(log[log.size() - 3], QString());
    QCOMPARE(log[log.size() - 2], decodeCp932(Form2->Label2.caption()));
    QVERIFY(Form2->visible());
    // The drill-ended state: ready for the next drill.
    QCOMPARE(Form1->NEXT.caption(), bytes("Start"));
    QVERIFY(Form1->NEXT.enabled() && !Form1->Clear.enabled() && !Form1->BtnHint.enabled()
        && !Form1->Btn7.enabled());
    QVERIFY(Form1->ComboBox1.enabled());
    for (TButton *b : {&Form1->Btn1, &Form1->Btn2, &Form1->Btn7, &Form1->Btn8})
        QCOMPARE(b->caption(), Cp932String());
    QCOMPARE(Form1->monsu.caption(), Cp932String::number(int(answers.size())));
}

void TestDrill::choicesRotateWithThePick()
{
    open(ProblemFiles::records(10));
    m_draws = {9}; // the tenth record of a pool of ten: the rotation by 2
    click("NEXT");
    QCOMPARE(Form1->Label1.caption(), bytes("J10"));
    const QList<QPair<const char *, const char *>> expected
        = {{"Btn1", "c10.3"}, {"Btn2", "c10.4"}, {"Btn3", "c10.5"}, {"Btn4", "c10.6"},
            {"Btn5", "c10.7"}, {"Btn6", "c10.1"}, {"Btn8", "c10.2"}, {"Btn7", "end10"}};
    for (const auto &[name, caption] : expected)
        QCOMPARE(button(name)->text(), QLatin1String(caption));
    QCOMPARE(Form1->Label2.caption(), bytes("head10"));
    QCOMPARE(Form1->Label4.caption(), bytes("E10"));
    QVERIFY(!Form1->Label4.visible());
}

void TestDrill::recordMovesBehindTheOthers()
{
    open(ProblemFiles::records(3));
    m_draws = {1};
    click("NEXT");
    QCOMPARE(Form1->budget(), 23);
    const StringList &lines = *Form1->lines();
    QCOMPARE(lines.count(), 34);
    QCOMPARE(lines.at(1), bytes("J1/hint1"));
    QCOMPARE(lines.at(12), bytes("J3/hint3"));
    QCOMPARE(lines.at(23), bytes("J2/hint2"));
    QCOMPARE(lines.at(33), bytes("head2"));
    // The second question comes from the two records not asked yet.
    m_draws = {1};
    click("Btn7");
    click("NEXT");
    QCOMPARE(Form1->Label1.caption(), bytes("J3"));
}

void TestDrill::answerFromAnEmptyHead_data()
{
    QTest::addColumn<QByteArray>("groups"); // the record's seven group lines
    QTest::addColumn<bool>("clearFirst"); // a wrong start taken back with Clear

    QTest::addRow("empty head line")
        << QByteArray("this\r\nis a pen\r\n1st\r\n") + QByteArray("\r\n").repeated(4) << false;
    QTest::addRow("Clear starts again")
        << QByteArray("this\r\nis a pen\r\n") + QByteArray("\r\n").repeated(5) << true;
}

void TestDrill::answerFromAnEmptyHead()
{
    QFETCH(QByteArray, groups);
    QFETCH(bool, clearFirst);
    open("Empty head\r\nQ/h\r\n This is a pen.\r\n" + groups + ".\r\n\r\n");
    click("NEXT");
    QCOMPARE(Form1->Label2.caption(), Cp932String());
    if (clearFirst) {
        clickGroup("is a pen");
        QCOMPARE(Form1->Label2.caption(), bytes(" Is a pen"));
        click("Clear");
        QCOMPARE(Form1->Label2.caption(), Cp932String());
        for (const char *name : {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7", "Btn8"})
            QVERIFY(button(name)->isEnabled());
    }
    clickGroup("this");
    QCOMPARE(Form1->Label2.caption(), bytes(" This"));
    clickGroup("is a pen");
    click("Btn7");
    QCOMPARE(Form1->Label2.caption(), bytes(" This is a pen."));
    QCOMPARE(Form1->Label4.caption(), cp932("       正 解"));
    QCOMPARE(Form1->seikai.caption(), bytes("1"));
}

void TestDrill::endButtonAlone()
{
    open(ProblemFiles::answerable(1));
    click("NEXT");
    click("Btn7");
    QCOMPARE(Form1->Label2.caption(), bytes("I pen."));
    QCOMPARE(Form1->monsu.caption(), bytes("1"));
    QCOMPARE(Form1->seikai.caption(), bytes("0"));
    QCOMPARE(Form1->pst.caption(), bytes("0"));
    for (const char *name :
        {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7", "Btn8", "Clear"})
        QVERIFY(!button(name)->isEnabled());
    QVERIFY(button("NEXT")->isEnabled());
    QVERIFY(!Form1->ComboBox1.enabled());
}

void TestDrill::spacesCount_data()
{
    QTest::addColumn<QByteArray>("english");
    QTest::addColumn<bool>("right");
    QTest::addRow("exact") << QByteArray("I have a pen.") << true;
    QTest::addRow("doubled space") << QByteArray("I have  a pen.") << false;
    QTest::addRow("trailing space") << QByteArray("I have a pen. ") << false;
    QTest::addRow("letter case") << QByteArray("I Have a pen.") << false;
}

void TestDrill::spacesCount()
{
    QFETCH(QByteArray, english);
    QFETCH(bool, right);
    QByteArray file = ProblemFiles::answerable(1);
    file.replace("I have a pen.", english);
    open(file);
    click("NEXT");
    answer(true);
    QCOMPARE(Form1->seikai.caption(), Cp932String::number(right ? 1 : 0));
    QCOMPARE(m_events.size(), 1);
    QVERIFY(
        m_events[0].startsWith(right ? QLatin1String("seikai.wav") : QLatin1String("gotou.wav")));
}

void TestDrill::logOfAShortDrill()
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    Form2->Timer1Timer();
    QByteArray file = ProblemFiles::answerable(2);
    file.replace("Q1/hint",
        "\x8E\x84\x82\xCD\x83\x79\x83\x93\x82\xF0\x8E\x9D\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7"
        "\x81\x42/have");
    open(file);
    typeDrillSize(QStringLiteral("2"));
    click("NEXT"); // the first record
    answer(true);
    click("NEXT"); // the second
    answer(false);
    click("NEXT");
    QLocale::setDefault(QLocale::system());

    QCOMPARE(QByteArray::fromStdString(Form2->Memo1.text().bytes()),
        ProblemFiles::read(QFINDTESTDATA("data/short-drill.log")));
    // Right: the log lines, then the sound. Wrong: the sound, then the log lines.
    QCOMPARE(m_events,
        (QStringList {QStringLiteral("seikai.wav after 5 log lines"),
            QStringLiteral("gotou.wav after 5 log lines")}));
}

void TestDrill::resultRightAfterOpen()
{
    open(ProblemFiles::records(3));
    click("BitBtn5");
    const QString log = decodeCp932(Form2->Memo1.text());
    QVERIFY2(log.endsWith(QStringLiteral("   正答数／出題数  0 / 0\r\n\r\n")), qPrintable(log));
    QVERIFY(Form2->visible());
    QCOMPARE(Form1->NEXT.caption(), bytes("START"));
}

void TestDrill::drillSizeZeroEndsAtOnce()
{
    open(ProblemFiles::answerable(3));
    typeDrillSize(QStringLiteral("0"));
    click("NEXT");
    QCOMPARE(Form1->Label1.caption(), cp932("   終了しました｡"));
    QCOMPARE(Form1->Label2.caption(), cp932("0 % でした。"));
    QCOMPARE(Form1->monsu.caption(), bytes("0"));
    QCOMPARE(Form1->NEXT.caption(), bytes("Start"));
    // The next drill takes the size from the box again: still none.
    click("NEXT");
    QCOMPARE(Form1->Label1.caption(), cp932("   終了しました｡"));
}

void TestDrill::openingDuringAQuestion()
{
    open(ProblemFiles::answerable(2));
    click("NEXT");
    open(ProblemFiles::answerable(2));
    QCOMPARE(Form1->NEXT.caption(), bytes("START"));
    QVERIFY(button("Btn7")->isEnabled());
    QCOMPARE(Form1->Label2.caption(), bytes("I"));
    answer(true);
    // Opening emptied the model answer, so the answer is wrong; nothing has been asked since
    // the file was opened, so there is no percentage, and no failure.
    QCOMPARE(Form1->Label4.caption(), Cp932String());
    QCOMPARE(Form1->seikai.caption(), bytes("0"));
    QCOMPARE(Form1->pst.caption(), bytes("0"));
    QCOMPARE(m_program->messages.size(), 0);
}

void TestDrill::fileGoneAtTheDrillEnd()
{
    open(ProblemFiles::answerable(1));
    click("NEXT");
    answer(true);
    QVERIFY(QFile::remove(m_path));
    click("NEXT");

    QCOMPARE(m_program->messages.size(), 1);
    QCOMPARE(m_program->messages[0].text, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(m_path));
    m_program->messages.clear();
    // The drill still ended in order and the window is ready for OPEN.
    QCOMPARE(Form1->NEXT.caption(), bytes("Start"));
    QVERIFY(!button("Btn7")->isEnabled());
    QVERIFY(Form2->visible());
    open(ProblemFiles::answerable(4));
    QCOMPARE(Form1->soumon.caption(), bytes("4"));
}

void TestDrill::nextDrillAfterAFailedReloadAsksWholeRecords()
{
    // The asked records stand behind the extra lines in memory; the next drill must not cut
    // records there.
    open(ProblemFiles::records(2, 2));
    for (int question = 0; question < 2; ++question) {
        click("NEXT");
        click("Btn7");
    }
    QVERIFY(QFile::remove(m_path));
    click("NEXT");
    QCOMPARE(m_program->messages.size(), 1);
    m_program->messages.clear();

    QSet<QString> asked;
    for (int question = 0; question < 2; ++question) {
        click("NEXT");
        asked << decodeCp932(Form1->Label1.caption());
        click("Btn7");
    }
    QCOMPARE(asked, (QSet<QString> {QStringLiteral("J1"), QStringLiteral("J2")}));
}

void TestDrill::nothingIsPaintedWhileTheSoundPlays()
{
    open(ProblemFiles::answerable(1));
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2->window()));
    PaintWatch watch;
    // The real player lets painting go on while it waits, as this one does.
    const SeamRestorer player = setSoundPlayer([&watch](const QString &name) {
        watch.listening = true;
        QCoreApplication::processEvents();
        watch.listening = false;
        watch.painted.prepend(name + QLatin1Char(':'));
    });
    click("NEXT");
    answer(true);
    click("NEXT"); // full marks: the end sound
    QCOMPARE(
        watch.painted, (QStringList {QStringLiteral("Tada.wav:"), QStringLiteral("seikai.wav:")}));
    // Once the handler is done, the score is shown.
    QTRY_COMPARE(Form1->pst.caption(), bytes("100"));
}

// An empty file opened while a question is shown gives its error; the answer is then scored
// whole against the question shown, and the learning history takes it without a word.
void TestDrill::scoringAfterAnEmptyFileIsWhole()
{
    open(ProblemFiles::answerable(1));
    click("NEXT");
    clickGroup("have");
    clickGroup("a");
    const QString empty = m_dir.filePath(QStringLiteral("empty.kmd"));
    ProblemFiles::write(empty, QByteArray());
    m_program->dialogAnswers << empty;
    Form1->BitBtn1.click();
    QCOMPARE(m_program->messages.size(), 1);
    click("Btn7");
    QCOMPARE(m_program->messages.size(), 1);
    QVERIFY(Form1->Label4.visible());
    QCOMPARE(Form1->Label4.caption(), cp932("       正 解"));
    QCOMPARE(Form1->seikai.caption(), bytes("1"));
    QCOMPARE(Form1->pst.caption(), bytes("100"));
    QVERIFY(!button("Btn7")->isEnabled());
    Form1->BitBtn5.click();
    const QByteArray log = QByteArray::fromStdString(Form2->Memo1.text().bytes());
    QVERIFY2(log.contains(" 1 / 1\r\n"), log.constData());
    QCOMPARE(Form1->monsu.caption(), bytes("1"));
}

// START on an empty list fails before a question is shown; the end button, still showing its
// first caption, appends that caption and the answer is scored wrong.
void TestDrill::endButtonAppendsWhatItShows()
{
    open(ProblemFiles::answerable(1));
    const QString empty = m_dir.filePath(QStringLiteral("empty.kmd"));
    ProblemFiles::write(empty, QByteArray());
    m_program->dialogAnswers << empty;
    Form1->BitBtn1.click();
    click("NEXT");
    QCOMPARE(m_program->messages.size(), 2);
    const Cp932String caption = Form1->Btn7.caption();
    QCOMPARE(caption, bytes("KUMIRO ver 2.1"));
    const Cp932String before = Form1->Label2.caption();
    click("Btn7");
    QCOMPARE(Form1->Label2.caption(), before + caption);
    QCOMPARE(Form1->seikai.caption(), bytes("0"));
    const QByteArray log = QByteArray::fromStdString(Form2->Memo1.text().bytes());
    QVERIFY2(log.contains(" X " + QByteArray::fromStdString((before + caption).bytes())),
        log.constData());
    QVERIFY(!log.contains(" \x81\x9B ")); // no " ○ " line
}

// The close box works while the answer's sound plays, but the drill finishes its answer first:
// the score and the log line are there, and only then does the window close.
void TestDrill::closingWhileTheSoundPlaysWaitsForTheAnswer()
{
    open(ProblemFiles::answerable(2));
    click("NEXT");
    m_program->messageAnswer = MessageAnswer::Discard; // the log's lines are not kept
    const SeamRestorer player = setSoundPlayer([](const QString &) {
        Form1->close();
        QVERIFY(Form1->visible());
    });
    answer(true);
    QCOMPARE(Form1->pst.caption(), bytes("100"));
    QTRY_VERIFY(!Form1->visible());
    QVERIFY(!Form1->lines());
}

// Sends a key where the focus is, as the keyboard would; to the window when nothing has it.
// A learner's key, a second after the one before.
void TestDrill::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    m_program->now = m_program->now.addSecs(1);
    QApplication::setActiveWindow(Form1->window());
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : Form1->window(), key, modifiers);
    QCoreApplication::processEvents();
}

// Presses the digit of the enabled choice button that shows @p caption (keypad for "a").
void TestDrill::keyGroup(const char *caption)
{
    const auto buttons = Form1->keyedChoices();
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        if (buttons[k]->enabled() && buttons[k]->caption() == bytes(caption)) {
            const bool keypad = qstrcmp(caption, "a") == 0;
            key(Qt::Key(Qt::Key_1 + int(k)), keypad ? Qt::KeypadModifier : Qt::NoModifier);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button shows %1").arg(QLatin1String(caption))));
}

// A drill of three: right, wrong after a take-back and a CLEAR, right after a wrong group taken
// back; by clicks or by keys only.
QByteArray TestDrill::shortDrillLog(bool byKeys)
{
    open(ProblemFiles::answerable(3));
    m_draws = {1, 0, 0};
    if (byKeys) {
        // The focus in the count box, as a click there would put it.
        QApplication::setActiveWindow(Form1->window());
        auto *combo = Form1->window()->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        combo->lineEdit()->setFocus(Qt::MouseFocusReason);
        combo->lineEdit()->selectAll();
        // The keys move the clock on; the log's times stay those it showed at the start.
        Form2->Timer1.setEnabled(false);
        key(Qt::Key_3);
        key(Qt::Key_Return); // ends the typing of the drill size
        key(Qt::Key_Return); // START
        keyGroup("have");
        keyGroup("a");
        key(Qt::Key_Enter, Qt::KeypadModifier);
        key(Qt::Key_Return); // NEXT
        keyGroup("a");
        keyGroup("have");
        key(Qt::Key_Backspace);
        key(Qt::Key_Escape);
        keyGroup("a");
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        keyGroup("have");
        keyGroup("a");
        key(Qt::Key_Backspace);
        keyGroup("a");
        key(Qt::Key_Return);
        key(Qt::Key_Return); // the drill end
    } else {
        typeDrillSize(QStringLiteral("3"));
        click("NEXT");
        answer(true);
        click("NEXT");
        clickGroup("a");
        click("Btn7");
        click("NEXT");
        answer(true);
        click("NEXT");
    }
    return QByteArray::fromStdString(Form2->Memo1.text().bytes());
}

void TestDrill::keyboardDrillLogsAsTheClickedOne()
{
    const QByteArray clicked = shortDrillLog(false);
    cleanup();
    init();
    // No mouse event may reach the program while the keys play the drill.
    int mouseEvents = 0;
    struct MouseWatch : QObject
    {
        int &count;
        explicit MouseWatch(int &count)
            : count(count)
        {
            qApp->installEventFilter(this);
        }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++count;
            return false;
        }
    } watch(mouseEvents);
    const QByteArray typed = shortDrillLog(true);
    QCOMPARE(mouseEvents, 0);
    QCOMPARE(typed, clicked);
    QCOMPARE(Form1->Label1.caption(), cp932("   終了しました｡"));
    QCOMPARE(Form1->seikai.caption(), bytes("2"));
}

void TestDrill::countBoxKeepsItsKeysUntilStart()
{
    open(ProblemFiles::answerable(3));
    auto *combo = Form1->window()->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    QApplication::setActiveWindow(Form1->window());
    combo->lineEdit()->setFocus(Qt::MouseFocusReason);
    combo->lineEdit()->selectAll();
    key(Qt::Key_2);
    key(Qt::Key_Backspace);
    key(Qt::Key_1);
    key(Qt::Key_Return);
    QCOMPARE(combo->currentText(), QStringLiteral("1"));
    QVERIFY(button("NEXT")->isEnabled()); // Enter stayed in the box
    click("NEXT");
    QVERIFY(!combo->hasFocus() && !combo->lineEdit()->hasFocus());
    const Cp932String head = Form1->Label2.caption();
    keyGroup("have");
    QCOMPARE(Form1->Label2.caption(), head + bytes(" have"));
    const auto haveEnabled = [] {
        for (TButton *choice : Form1->readingOrder()) {
            if (choice->caption() == bytes("have"))
                return choice->enabled();
        }
        return false;
    };
    QVERIFY(!haveEnabled());
    key(Qt::Key_Backspace);
    QCOMPARE(Form1->Label2.caption(), head);
    QVERIFY(haveEnabled());
    // Digits of buttons already used or beyond seven do nothing.
    key(Qt::Key_8);
    key(Qt::Key_0);
    QCOMPARE(Form1->Label2.caption(), head);
    // Once scored, Backspace takes nothing back from the submitted answer.
    key(Qt::Key_Return);
    const Cp932String scored = Form1->Label2.caption();
    key(Qt::Key_Backspace);
    QCOMPARE(Form1->Label2.caption(), scored);
    QCOMPARE(combo->currentText(), QStringLiteral("1"));
}

void TestDrill::keyMarksOnEnabledChoices()
{
    open(ProblemFiles::answerable(1));
    click("NEXT");
    // Two buttons with the same caption differ only by their marks, "1" and "2".
    QAbstractButton *first = button("Btn8");
    QAbstractButton *second = button("Btn2");
    first->setText(QStringLiteral("x"));
    second->setText(QStringLiteral("x"));
    const auto corner
        = [](QAbstractButton *button) { return button->grab(QRect(0, 0, 18, 16)).toImage(); };
    QVERIFY(corner(first) != corner(second));
    QCOMPARE(first->text(), QStringLiteral("x")); // painted, not written into the caption
    first->setEnabled(false);
    second->setEnabled(false);
    QCOMPARE(corner(first), corner(second));
}

// Each group pressed by its digit while it holds the focus (as after Tab): the focus it hands on
// never lets the count box take the next digits; a box the learner clicks into does take them.
void TestDrill::digitsPressGroupsWhereverTheFocusIs()
{
    open(ProblemFiles::records(2));
    auto *combo = Form1->window()->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    const QString drillSize = combo->currentText();
    QApplication::setActiveWindow(Form1->window());
    key(Qt::Key_Return); // START
    const std::vector<TButton *> keyed = Form1->keyedChoices();
    QCOMPARE(keyed.size(), std::size_t(7));
    Cp932String expected = Form1->Label2.caption();
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        keyed[k]->widget()->setFocus(Qt::TabFocusReason);
        key(Qt::Key(Qt::Key_1 + int(k)));
        QCoreApplication::processEvents();
        expected = expected + bytes(" ") + keyed[k]->caption();
        QCOMPARE(Form1->Label2.caption(), expected);
        QVERIFY(!combo->isAncestorOf(QApplication::focusWidget())
            && QApplication::focusWidget() != combo);
    }
    // The focus the window gives back on activation is no choice of the learner's either.
    key(Qt::Key_Backspace);
    combo->lineEdit()->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_7);
    QCOMPARE(Form1->Label2.caption(), expected);
    QCOMPARE(combo->currentText(), drillSize);
    key(Qt::Key_Backspace);
    combo->lineEdit()->setFocus(Qt::MouseFocusReason);
    combo->lineEdit()->selectAll();
    key(Qt::Key_5);
    QCOMPARE(combo->currentText(), QStringLiteral("5"));
}

// Keys reach only the buttons that hold a group: the digits of empty ones, Tab and Space never
// add an empty group, which a click still does and the wrong-answer mark shows as a blank sign.
void TestDrill::emptyChoicesAreNoKeys()
{
    open(ProblemFiles::answerable(1));
    QApplication::setActiveWindow(Form1->window());
    key(Qt::Key_Return); // START
    const Cp932String head = Form1->Label2.caption();
    QCOMPARE(Form1->keyedChoices().size(), std::size_t(2));
    Form1->window()->setFocus(Qt::OtherFocusReason); // the keys go to the drill
    for (Qt::Key digit : {Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7})
        key(digit);
    QCOMPARE(Form1->Label2.caption(), head);
    for (int tab = 0; tab < 20; ++tab) {
        key(Qt::Key_Tab);
        const auto *focus = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        QVERIFY(!focus || !focus->text().isEmpty() || focus->objectName() == QLatin1String("Btn7"));
    }
    QCOMPARE(Form1->Label2.caption(), head);

    clickGroup("have");
    clickGroup(""); // the mouse still adds an empty group, as ever
    clickGroup("a");
    click("Btn7");
    QCOMPARE(Form1->Label2.caption(), bytes("I have  a pen."));
    QTextDocument shown;
    shown.setHtml(Form1->window()->findChild<QLabel *>(QStringLiteral("Label2"))->text());
    QCOMPARE(shown.toPlainText(), QStringLiteral("I have \u2423 a pen."));
}

void TestDrill::wrongAnswerIsMarkedUntilNext()
{
    open(ProblemFiles::answerable(2));
    click("NEXT");
    clickGroup("a");
    clickGroup("have");
    click("Btn7");
    auto *line = Form1->window()->findChild<QLabel *>(QStringLiteral("Label2"));
    QCOMPARE(Form1->Label2.caption(), bytes("I a have pen.")); // the bytes stay as they are
    QCOMPARE(line->textFormat(), Qt::RichText);
    QTextDocument shown;
    shown.setHtml(line->text());
    QCOMPARE(shown.toPlainText(), QStringLiteral("I a have pen."));
    // Colour and underline from the first wrong group to the end, none before it.
    QTextCursor cursor(&shown);
    cursor.setPosition(2);
    QVERIFY(!cursor.charFormat().fontUnderline());
    cursor.setPosition(3);
    QVERIFY(cursor.charFormat().fontUnderline());
    QVERIFY(
        cursor.charFormat().foreground().color() != line->palette().color(QPalette::WindowText));
    cursor.setPosition(shown.characterCount() - 1);
    QVERIFY(cursor.charFormat().fontUnderline());
    click("NEXT");
    QCOMPARE(line->textFormat(), Qt::PlainText);
    QCOMPARE(line->text(), QStringLiteral("I"));
}

void TestDrill::typedAnswer_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("answerLine");
    QTest::addRow("the rest of the sentence")
        << QByteArray("I") << QStringLiteral("have a") << QByteArray("I have a pen.");
    QTest::addRow("digits are typed, not keys of the buttons")
        << QByteArray("I") << QStringLiteral("have 1 2") << QByteArray("I have 1 2 pen.");
    QTest::addRow("a doubled blank counts")
        << QByteArray("I") << QStringLiteral("have  a") << QByteArray("I have  a pen.");
    QTest::addRow("a leading blank counts")
        << QByteArray("I") << QStringLiteral(" have a") << QByteArray("I  have a pen.");
    QTest::addRow("the whole rest typed, end included")
        << QByteArray("I") << QStringLiteral("have a pen.") << QByteArray("I have a pen.");
    QTest::addRow("the end typed, then blanks")
        << QByteArray("I") << QStringLiteral("have a pen.  ") << QByteArray("I have a pen.");
    QTest::addRow("a word that only ends with the end's letters")
        << QByteArray("I") << QStringLiteral("have a open") << QByteArray("I have a open pen.");
    QTest::addRow("nothing typed: the head and the end group")
        << QByteArray("I") << QString() << QByteArray("I pen.");
    QTest::addRow("empty head: a blank and a capital, as the first click gives")
        << QByteArray() << QStringLiteral("i have a") << QByteArray(" I have a pen.");
}

void TestDrill::typedAnswer()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, typed);
    QFETCH(QByteArray, answerLine);
    QByteArray file = ProblemFiles::answerable(1);
    file.replace("\r\nI have a pen.\r\n", "\r\n" + answerLine.trimmed() + "\r\n");
    if (head.isEmpty()) {
        file.replace("\r\nI\r\n", "\r\n\r\n");
        file.replace("\r\nI have", "\r\n I have");
    }
    open(file);
    Form1->TypeAnswer1.click();
    QApplication::setActiveWindow(Form1->window());
    key(Qt::Key_Return); // START
    // The choices are hints now: shown, but not to be pressed.
    QCOMPARE(Form1->Btn1.caption(), bytes("have"));
    for (TButton *choice : Form1->readingOrder())
        QVERIFY(!choice->enabled());
    auto *line = Form1->window()->findChild<QLineEdit *>(QStringLiteral("TypeEdit1"));
    QVERIFY(line->isVisible());
    QCOMPARE(QApplication::focusWidget(), line);
    for (const QChar c : typed)
        QTest::keyClick(line, c.toLatin1());
    key(Qt::Key_Return);
    QCOMPARE(QByteArray::fromStdString(Form1->Label2.caption().bytes()), answerLine);
    QVERIFY(Form1->drill()->typedAnswer());
    QVERIFY(Form1->drill()->checks().back().typed);
    QCOMPARE(Form1->drill()->checks().back().right,
        answerLine == Form1->drill()->checks().back().model.bytes().c_str());
    QVERIFY(!line->isVisible());
}

void TestDrill::typedDrillLogsAsTheClickedOne()
{
    const QByteArray clicked = [this] {
        open(ProblemFiles::answerable(2));
        typeDrillSize(QStringLiteral("2"));
        click("NEXT");
        answer(true);
        click("NEXT");
        clickGroup("a");
        click("Btn7");
        click("NEXT");
        return QByteArray::fromStdString(Form2->Memo1.text().bytes());
    }();
    const QStringList clickedSounds = m_events;
    cleanup();
    init();
    open(ProblemFiles::answerable(2));
    typeDrillSize(QStringLiteral("2"));
    Form1->TypeAnswer1.click();
    click("NEXT");
    auto *line = Form1->window()->findChild<QLineEdit *>(QStringLiteral("TypeEdit1"));
    QTest::keyClicks(line, QStringLiteral("have a"));
    click("Btn7"); // the end button submits the typed answer too
    click("NEXT");
    QTest::keyClicks(line, QStringLiteral("a"));
    QTest::keyClick(line, Qt::Key_Return);
    click("NEXT");
    QCOMPARE(QByteArray::fromStdString(Form2->Memo1.text().bytes()), clicked);
    QCOMPARE(m_events, clickedSounds);
}

void TestDrill::typedTextCp932CannotHoldIsRefused()
{
    open(ProblemFiles::answerable(1));
    Form1->TypeAnswer1.click();
    click("NEXT");
    const QByteArray logBefore = QByteArray::fromStdString(Form2->Memo1.text().bytes());
    auto *line = Form1->window()->findChild<QLineEdit *>(QStringLiteral("TypeEdit1"));
    line->setText(QStringLiteral("have a \U0001F600"));
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(m_program->messages.size(), 1);
    // Nothing was submitted: the answer can still be corrected and sent.
    QVERIFY(button("Btn7")->isEnabled());
    QCOMPARE(QByteArray::fromStdString(Form2->Memo1.text().bytes()), logBefore);
    QCOMPARE(Form1->Label2.caption(), bytes("I"));
    line->setText(QStringLiteral("have a"));
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(Form1->seikai.caption(), bytes("1"));
}

void TestDrill::sentenceSpokenOnlyOnceScored()
{
    // What is said joins the sounds, so that their order shows.
    const SeamRestorer speaker
        = Speech::setSpeaker([this](const QString &sentence, Speech::Rate rate) {
              m_events << (sentence.isEmpty()
                      ? QStringLiteral("stop")
                      : QStringLiteral("say %1%2")
                            .arg(sentence, rate == Speech::Rate::Slow ? " slowly" : ""));
          });
    open(ProblemFiles::answerable(2));
    Form1->Speak1.click();
    click("NEXT");
    Form1->SpeakAgain1.click(); // F5 before the scoring: it would give the answer away
    clickGroup("have");
    QCOMPARE(m_events, QStringList());
    click("Btn7");
    Form1->SlowSpeech1.click();
    Form1->SpeakAgain1.click();
    click("NEXT"); // cuts it off
    Form1->SpeakAgain1.click();
    QCOMPARE(m_events,
        (QStringList {"gotou.wav after 2 log lines", "say I have a pen.",
            "say I have a pen. slowly", "stop"}));
    // Without 読み上げ nothing is said by itself; F5 still speaks once scored.
    m_events.clear();
    Form1->Speak1.click();
    click("Btn7");
    QCOMPARE(m_events, QStringList {"gotou.wav after 6 log lines"});
    Form1->SpeakAgain1.click();
    QCOMPARE(m_events.last(), QStringLiteral("say I have a pen. slowly"));
}

// Enter held down repeats while the scoring sound plays; the repeats must not press NEXT over
// the model answer and the mark the student has not seen yet.
void TestDrill::heldEnterKeepsTheFeedback()
{
    open(ProblemFiles::answerable(2));
    click("NEXT");
    keyGroup("a");
    key(Qt::Key_Return);
    QCOMPARE(Form1->Label4.caption(), bytes("I have a pen."));
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(
        QApplication::focusWidget() ? QApplication::focusWidget() : Form1->window(), &repeat);
    QCOMPARE(Form1->Label4.caption(), bytes("I have a pen."));
    QCOMPARE(Form1->Label2.caption(), bytes("I a pen."));
}

// Enter (or Space on a focused NEXT) pressed again right after the verdict does not go on before
// the learner has seen the model answer and the mark; half a second later it does, and a click
// on NEXT always does.
void TestDrill::quickSecondKeyKeepsTheCorrection_data()
{
    QTest::addColumn<Qt::Key>("second");
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("goesOn");
    QTest::addRow("Enter after 150 ms") << Qt::Key_Return << 150 << false;
    QTest::addRow("keypad Enter after 499 ms") << Qt::Key_Enter << 499 << false;
    QTest::addRow("Enter after 500 ms") << Qt::Key_Return << 500 << true;
    QTest::addRow("Space on NEXT after 150 ms") << Qt::Key_Space << 150 << false;
    QTest::addRow("Space on NEXT after 600 ms") << Qt::Key_Space << 600 << true;
}

void TestDrill::quickSecondKeyKeepsTheCorrection()
{
    QFETCH(Qt::Key, second);
    QFETCH(int, afterMs);
    QFETCH(bool, goesOn);
    open(ProblemFiles::answerable(2));
    click("NEXT");
    keyGroup("a");
    key(Qt::Key_Return); // a wrong answer
    QCOMPARE(Form1->Label4.caption(), bytes("I have a pen."));
    m_program->now = m_program->now.addMSecs(afterMs);
    if (second == Qt::Key_Space)
        button("NEXT")->setFocus(Qt::TabFocusReason);
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : Form1->window(), second,
        second == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(Form1->Label4.visible(), !goesOn);
    QCOMPARE(Form1->Label2.caption(), goesOn ? bytes("I") : bytes("I a pen."));
    if (goesOn)
        return;
    click("NEXT"); // the mouse is not held back
    QCOMPARE(Form1->Label2.caption(), bytes("I"));
    QVERIFY(!Form1->Label4.visible());
}

// A record whose English line is empty cannot be asked: the learner is told and the drill goes
// on, and the log is byte for byte that of the same drill without it.
void TestDrill::recordsWithoutEnglishArePassedBy_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("without");
    QTest::addColumn<QString>("told");
    const QByteArray empty = QByteArray("\r\n").repeated(Records::linesPerRecord);
    const QByteArray two = ProblemFiles::answerable(2);
    const QByteArray first = two.first(two.indexOf("Q2"));
    const QByteArray second = two.mid(two.indexOf("Q2"));
    QTest::addRow("one in the middle") << first + "Q9/hint" + empty + second << two
                                       << QStringLiteral("・Q9\n飛ばして次の問題を出します。");
    QTest::addRow("two at the end, made with 追加 on empty boxes")
        << two + empty + empty << two
        << QStringLiteral(
               "・（和文も空です）\n・（和文も空です）\nほかに出題できる問題はもうありません。");
    QTest::addRow("seven at the end: five named")
        << two + empty.repeated(7) << two
        << QStringLiteral(
               "・（和文も空です）\n・ほか 2 問\nほかに出題できる問題はもうありません。");
    QTest::addRow("every record") << QByteArray("Drill\r\n") + empty + empty
                                  << QByteArray("Drill\r\n")
                                  << QStringLiteral("ほかに出題できる問題はもうありません。");
}

void TestDrill::recordsWithoutEnglishArePassedBy()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, without);
    QFETCH(QString, told);
    const auto drill = [this](const QByteArray &bytes) {
        open(bytes);
        click("NEXT");
        for (int question = 0; question < 2 && Form1->Clear.enabled(); ++question) {
            answer(question == 0);
            click("NEXT");
        }
        if (Form1->Clear.enabled())
            click("NEXT");
        return QByteArray::fromStdString(Form2->Memo1.text().bytes());
    };
    const QByteArray expected = drill(without);
    QVERIFY(m_program->messages.isEmpty());
    const QStringList expectedEvents = m_events;
    cleanup();
    init();
    m_events.clear();
    QCOMPARE(drill(file), expected);
    QCOMPARE(m_events, expectedEvents);
    QCOMPARE(m_program->messages.size(), 1);
    QVERIFY2(m_program->messages[0].text.startsWith(
                 QStringLiteral("次の問題は英文が空なので出題できません。\n")),
        qPrintable(m_program->messages[0].text));
    QVERIFY2(m_program->messages[0].text.endsWith(told), qPrintable(m_program->messages[0].text));
    // The drill ended as a drill ends, ready for the next.
    QCOMPARE(Form1->Label1.caption(), cp932("   終了しました｡"));
    QCOMPARE(button("NEXT")->text(), QStringLiteral("Start"));
}

// While the menu bar has the keyboard, Escape and Enter are the menu's: the answer being built
// stays as it is.
void TestDrill::menuBarKeepsItsKeys()
{
    open(ProblemFiles::answerable(2));
    click("NEXT");
    clickGroup("have");
    auto *menuBar = Form1->window()->findChild<QMenuBar *>();
    QApplication::setActiveWindow(Form1->window());
    menuBar->setFocus();
    for (Qt::Key pressed : {Qt::Key_Escape, Qt::Key_1, Qt::Key_Return})
        QTest::keyClick(menuBar, pressed);
    QCOMPARE(Form1->Label2.caption(), bytes("I have"));
}

QTEST_MAIN(TestDrill)
#include "tst_drill.moc"
