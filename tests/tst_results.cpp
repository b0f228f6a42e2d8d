// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The results window: its log, its clock and saving the log.
#include "platform/clocktext.h"
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "tests/support/programfixture.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {
Cp932String bytes(const char *text)
{
    return Cp932String::fromBytes(text);
}
} // namespace

// Drives the results window Form2. Memo1 keeps the log as CP932 bytes with CRLF breaks, while the
// QPlainTextEdit behind it shows and edits decoded text. Most tests check that the two stay in
// step.
class TestResults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsHiddenWithItsDesign();
    void builtAtFirstUseWithTheClockOfThatMoment_data();
    void builtAtFirstUseWithTheClockOfThatMoment();
    void linesEndInCrLf();
    void lineAfterTheUserRemovedTheLastBreak();
    void userEditsKeepTheOtherBytes();
    void undecodableBytesSurviveEditsAroundThem();
    void secondCodesSurviveEditsAndUndo();
    void movedTextTakesItsBytes_data();
    void movedTextTakesItsBytes();
    void textWithoutCp932FormIsRefused();
    void tabMovesTheFocus();
    void save_data();
    void save();
    void saveProposesKekEveryTime();
    void failedSaveKeepsOldFileAndLog();
    void clockTicksIntoTheLabels();
    void clockTexts_data();
    void clockTexts();
    void closingHidesAndKeepsTheLog();
    void quittingAsksForUnsavedLines_data();
    void quittingAsksForUnsavedLines();
    void clearingStartsACleanLog_data();
    void clearingStartsACleanLog();

private:
    QPlainTextEdit *memo() const
    {
        // The widget behind Memo1, found by its object name.
        return Form2->window()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    }
    void commit(const QString &text);

    std::unique_ptr<ProgramFixture> m_program;
    QTemporaryDir m_dir;
};

void TestResults::init()
{
    // Form2 is not built here: builtAtFirstUseWithTheClockOfThatMoment checks that it tests false
    // at first and is built when first used.
    m_program = std::make_unique<ProgramFixture>();
}

void TestResults::cleanup()
{
    m_program.reset();
}

// Text arrives from the input method as a committed string.
void TestResults::commit(const QString &text)
{
    // Sends text as an input method's committed string, which inserts it without any key events.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(memo(), &event);
}

void TestResults::startsHiddenWithItsDesign()
{
    QVERIFY(!Form2->visible());
    QCOMPARE(Form2->caption(), cp932(" ＫＵＭＩＲＯ ２．０"));
    QCOMPARE(Form2->Label1.caption(), cp932("結果発表"));
    // The clock shows the time from the start, not the labels' design captions.
    QCOMPARE(Form2->Label2.caption(), shortDateText(m_program->now.date()));
    // At start, the clock labels show the fixture's current time instead of their design captions.
    QCOMPARE(Form2->Label3.caption(), longTimeText(m_program->now.time()));
    QCOMPARE(Form2->BitBtn2.caption(), cp932("保存"));
    QCOMPARE(Form2->BitBtn1.caption(), cp932("閉じる(&C)"));
    QCOMPARE(Form2->Memo1.text(), Cp932String());
    QVERIFY(Form2->Timer1.enabled());
    QCOMPARE(Form2->Timer1.interval(), 1000);

    Form2->show();
    // The window opens at its design position and client width.
    QCOMPARE(Form2->window()->pos(), QPoint(247, 129));
    QCOMPARE(Form2->clientWidth(), 463);
    // The memo and the panel follow the window's size.
    const int memoHeight = memo()->height();
    // The memo grows with the window, taking its full width and 83 pixels more height for this
    // size. BitBtn1 keeps its place in the panel.
    Form2->window()->resize(600, 500);
    QTRY_COMPARE(memo()->width(), 600);
    QCOMPARE(memo()->height(), memoHeight + 83);
    QCOMPARE(Form2->BitBtn1.top(), 19);
}

void TestResults::builtAtFirstUseWithTheClockOfThatMoment_data()
{
    QTest::addColumn<bool>("drillWritesFirst");
    QTest::addRow("shown first") << false;
    QTest::addRow("the drill's first line") << true;
}

// The window is built when first needed, hours after the start: its clock must not show the
// start's time, and the drill's first line (the stamp) must be in the log, not lost.
void TestResults::builtAtFirstUseWithTheClockOfThatMoment()
{
    QFETCH(bool, drillWritesFirst);
    QVERIFY(!Form2);
    // Three hours and 61 seconds pass before the window is first built, so a clock taken at the
    // start would differ in both date and time fields.
    m_program->now = m_program->now.addSecs(3 * 3600 + 61);
    const Cp932String date = shortDateText(m_program->now.date());
    const Cp932String time = longTimeText(m_program->now.time());
    Cp932String log;
    if (drillWritesFirst) {
        const QString path = m_dir.filePath(QStringLiteral("set.kmd"));
        ProblemFiles::write(path, ProblemFiles::records(1));
        m_program->dialogAnswers << path;
        Form1->BitBtn1.click();
        QVERIFY(Form2);
        // The drill's first line is the stamp: the date, two spaces, the time and an empty line,
        // each ended by CRLF.
        log = date + Cp932String::fromAscii("  ") + time + Cp932String::fromAscii("\r\n\r\n");
    }
    Form2->show();
    QCOMPARE(Form2->Label2.caption(), date);
    QCOMPARE(Form2->Label3.caption(), time);
    QCOMPARE(Form2->Memo1.text(), log);
    QCOMPARE(Form2->window()->pos(), QPoint(247, 129));
}

void TestResults::linesEndInCrLf()
{
    Form2->Memo1.addLine(bytes("a"));
    Form2->Memo1.addLine(Cp932String());
    Form2->Memo1.addLine(bytes("b"));
    // The log keeps CRLF breaks, while the widget shows plain newlines.
    QCOMPARE(Form2->Memo1.text(), bytes("a\r\n\r\nb\r\n"));
    QCOMPARE(memo()->toPlainText(), QStringLiteral("a\n\nb\n"));
}

void TestResults::lineAfterTheUserRemovedTheLastBreak()
{
    Form2->Memo1.addLine(bytes("a"));
    Form2->Memo1.addLine(bytes("b"));
    Form2->show();
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    // Backspace at the end removes the last break. The next addLine then puts its break before the
    // new line and none after it, so the log never gains an empty line.
    QTest::keyClick(memo(), Qt::Key_Backspace);
    QCOMPARE(Form2->Memo1.text(), bytes("a\r\nb"));

    Form2->Memo1.addLine(bytes("c"));
    QCOMPARE(Form2->Memo1.text(), bytes("a\r\nb\r\nc"));
    Form2->Memo1.addLine(bytes("d"));
    QCOMPARE(Form2->Memo1.text(), bytes("a\r\nb\r\nc\r\nd"));
}

void TestResults::userEditsKeepTheOtherBytes()
{
    // A lone lead byte and a byte CP932 has no character for, around an edit of the user's.
    Form2->Memo1.addLine(bytes("x\x83"));
    Form2->Memo1.addLine(bytes("ok"));
    Form2->Memo1.addLine(bytes("\xA0y"));
    Form2->show();
    memo()->setFocus();
    QTextCursor cursor(memo()->document());
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.movePosition(QTextCursor::EndOfBlock);
    memo()->setTextCursor(cursor);
    commit(QStringLiteral("！ソ"));
    QTest::keyClick(memo(), Qt::Key_Return);
    QTest::keyClicks(memo(), QStringLiteral("new"));

    // The committed characters are stored as their CP932 bytes, and the Return key adds a CRLF.
    // The other lines keep their original bytes.
    QCOMPARE(Form2->Memo1.text(), bytes("x\x83\r\nok\x81\x49\x83\x5C\r\nnew\r\n\xA0y\r\n"));
    Form2->Memo1.addLine(bytes("z"));
    QCOMPARE(Form2->Memo1.text(), bytes("x\x83\r\nok\x81\x49\x83\x5C\r\nnew\r\n\xA0y\r\nz\r\n"));
}

// Edits on both sides of bytes that do not decode (a UTF-8 file's text in the log), and an undo
// that brings deleted ones back: the bytes come back, and the log goes on taking lines.
void TestResults::undecodableBytesSurviveEditsAroundThem()
{
    Form2->Memo1.addLine(bytes("\xA0x\xEF\xBC\x9F"));
    Form2->Memo1.addLine(bytes("y"));
    Form2->show();
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::Start);
    // S is inserted before the undecodable bytes and E after the final break, so the edits touch
    // them on both sides.
    commit(QStringLiteral("S"));
    memo()->moveCursor(QTextCursor::End);
    commit(QStringLiteral("E"));
    QCOMPARE(Form2->Memo1.text(), bytes("S\xA0x\xEF\xBC\x9F\r\ny\r\nE"));

    QTextCursor line(memo()->document());
    // The selection runs from just after S to the end of the first line, so Delete removes exactly
    // the undecodable part.
    line.setPosition(1);
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memo()->setTextCursor(line);
    QTest::keyClick(memo(), Qt::Key_Delete);
    QCOMPARE(Form2->Memo1.text(), bytes("S\r\ny\r\nE"));
    memo()->undo();
    QCOMPARE(Form2->Memo1.text(), bytes("S\xA0x\xEF\xBC\x9F\r\ny\r\nE"));

    Form2->Memo1.addLine(bytes("z"));
    // After the undo, E has no break, so addLine starts with one: "E\r\nz".
    QCOMPARE(Form2->Memo1.text(), bytes("S\xA0x\xEF\xBC\x9F\r\ny\r\nE\r\nz"));
    QVERIFY(m_program->messages.isEmpty());
}

// ≒ as 87 90 (its code in the NEC rows; 81 E0 is the other) between two separate edits, and
// deleted and brought back by an undo.
void TestResults::secondCodesSurviveEditsAndUndo()
{
    Form2->Memo1.addLine(bytes("\x87\x90"));
    Form2->show();
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::Start);
    commit(QStringLiteral("<"));
    memo()->moveCursor(QTextCursor::End);
    commit(QStringLiteral(">"));
    QCOMPARE(Form2->Memo1.text(), bytes("<\x87\x90\r\n>"));

    QTextCursor mark(memo()->document());
    // Positions 1 to 2 select the single character between the committed marks.
    mark.setPosition(1);
    mark.setPosition(2, QTextCursor::KeepAnchor);
    memo()->setTextCursor(mark);
    QTest::keyClick(memo(), Qt::Key_Delete);
    QCOMPARE(Form2->Memo1.text(), bytes("<\r\n>"));
    memo()->undo();
    QCOMPARE(Form2->Memo1.text(), bytes("<\x87\x90\r\n>"));
}

void TestResults::movedTextTakesItsBytes_data()
{
    QTest::addColumn<bool>("dropped"); // else cut and pasted
    QTest::addRow("cut and paste") << false;
    QTest::addRow("drag and drop") << true;
}

// A selection holding a byte that does not decode and a second code moves with its bytes, never
// refused as if the user had typed U+FFFD.
void TestResults::movedTextTakesItsBytes()
{
    QFETCH(bool, dropped);
    // The line holds "a", a byte that does not decode, a two-byte second code and "b". Positions 1
    // to 3 select the middle two characters.
    Form2->Memo1.addLine(bytes("a\xA0\x87\x90"
                               "b"));
    Form2->Memo1.addLine(bytes("z"));
    Form2->show();
    memo()->setFocus();
    QTextCursor selection(memo()->document());
    selection.setPosition(1);
    selection.setPosition(3, QTextCursor::KeepAnchor);
    memo()->setTextCursor(selection);
    QTextCursor target(memo()->document());
    // Position 6 lies after "z": a, two characters, b, the line break and z take positions 0 to 5.
    target.setPosition(6); // after "z"

    if (!dropped) {
        memo()->cut();
        memo()->setTextCursor(target);
        memo()->paste();
    } else {
        // What a drag within the box brings: the selection's data, dropped, the selection gone.
        memo()->copy();
        std::unique_ptr<QMimeData> data(new QMimeData);
        for (const QString &format : QApplication::clipboard()->mimeData()->formats())
            data->setData(format, QApplication::clipboard()->mimeData()->data(format));
        // Deleting the selection before the drop acts as a move. "ab", a break and "z" then end at
        // position 4, where the drop lands.
        QTest::keyClick(memo(), Qt::Key_Delete);
        target.setPosition(4);
        const QPoint at = memo()->cursorRect(target).center();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(memo()->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(memo()->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(memo()->viewport(), &drop);
    }
    // The moved bytes arrive unchanged after "z", and no message says they were refused.
    QCOMPARE(Form2->Memo1.text(), bytes("ab\r\nz\xA0\x87\x90\r\n"));
    QVERIFY(m_program->messages.isEmpty());
}

void TestResults::textWithoutCp932FormIsRefused()
{
    Form2->Memo1.addLine(bytes("a"));
    Form2->show();
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    // The accented letter has no CP932 form. It is offered once through the input method and once
    // as a key.
    commit(QStringLiteral("café"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QCoreApplication::sendEvent(memo(), &key);

    // Keys can also bring characters that are not printable on their own: an emoji (a pair of
    // surrogates), a zero-width space, a byte order mark.
    for (const QString &text :
        {QStringLiteral("\U0001F600"), QStringLiteral("\u200B"), QStringLiteral("\uFEFF")}) {
        QKeyEvent other(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(memo(), &other);
    }

    QCOMPARE(Form2->Memo1.text(), bytes("a\r\n"));
    // Five refusals: two for é and three for the characters that cannot be printed on their own.
    // The first refusal names é.
    QCOMPARE(m_program->messages.size(), 5);
    QVERIFY(m_program->messages[0].text.contains(QStringLiteral("é")));
    m_program->messages.clear();
    // The drill's next line still reaches the log.
    Form2->Memo1.addLine(bytes("b"));
    QCOMPARE(Form2->Memo1.text(), bytes("a\r\nb\r\n"));
}

void TestResults::save_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("file");
    // An empty log saves as an empty file. Every other line is written with CRLF after it,
    // including bytes that do not decode.
    QTest::addRow("empty log") << QByteArrayList {} << QByteArray();
    QTest::addRow("three lines") << QByteArrayList {"a", "", "b"} << QByteArray("a\r\n\r\nb\r\n");
    QTest::addRow("Shift-JIS and stray bytes") << QByteArrayList {"\x83\x5C\x83\x7C", "\xFD"}
                                               << QByteArray("\x83\x5C\x83\x7C\r\n\xFD\r\n");
    QTest::addRow("long line") << QByteArrayList {QByteArray(5000, 'w')}
                               << QByteArray(5000, 'w') + "\r\n";
}

void TestResults::save()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, file);
    for (const QByteArray &line : lines)
        Form2->Memo1.addLine(Cp932String::fromBytes(line.toStdString()));
    const QString path = m_dir.filePath(QStringLiteral("log.txt"));
    // The older file is longer than any log here, so a save that did not truncate would leave its
    // tail behind.
    ProblemFiles::write(path, "an older and longer file that the save replaces");

    m_program->dialogAnswers << path;
    Form2->BitBtn2.click();
    QCOMPARE(ProblemFiles::read(path), file);
    QCOMPARE(m_program->messages.size(), 0);
}

void TestResults::saveProposesKekEveryTime()
{
    const QString other = m_dir.filePath(QStringLiteral("mine.txt"));
    // The second dialog answer is empty, which cancels that dialog.
    m_program->dialogAnswers << other << QString();
    Form2->BitBtn2.click();
    Form2->BitBtn2.click();
    // Both dialogs propose kek.kek, even after the user saved under another name.
    QCOMPARE(m_program->proposedNames,
        (QStringList {QStringLiteral("kek.kek"), QStringLiteral("kek.kek")}));
    QVERIFY(QFile::exists(other));
}

void TestResults::failedSaveKeepsOldFileAndLog()
{
    Form2->Memo1.addLine(bytes("kept"));
    const QString missing = m_dir.filePath(QStringLiteral("no/such/folder/log.txt"));
    m_program->dialogAnswers << missing;
    // The folder does not exist, so the save cannot create its file.
    Form2->BitBtn2.click();
    QCOMPARE(m_program->messages.size(), 1);
    QCOMPARE(m_program->messages[0].text, QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(missing));
    // The failure leaves the log as it was.
    QCOMPARE(Form2->Memo1.text(), bytes("kept\r\n"));
    m_program->messages.clear();
}

void TestResults::tabMovesTheFocus()
{
    Form2->Memo1.addLine(bytes("one"));
    Form2->show();
    QApplication::setActiveWindow(Form2->window());
    QVERIFY(QTest::qWaitForWindowActive(Form2->window()));
    memo()->setFocus();
    // Tab moves the focus to BitBtn2 instead of inserting a tab, and Backtab returns to the memo.
    // The log is left unchanged.
    QTest::keyClick(memo(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), memo());
    QCOMPARE(Form2->Memo1.text(), bytes("one\r\n"));
}

void TestResults::clockTicksIntoTheLabels()
{
    // The wait is longer than the 1000 ms interval, so Timer1 has fired at least once.
    QTest::qWait(1100);
    QCOMPARE(Form2->Label2.caption(), shortDateText(m_program->now.date()));
    QCOMPARE(Form2->Label3.caption(), longTimeText(m_program->now.time()));
    // The date label must end before the time label begins.
    QVERIFY(Form2->Label2.left() + Form2->Label2.width() <= Form2->Label3.left());
}

void TestResults::clockTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("clock");
    const QTime morning(9, 5, 7), evening(21, 5, 7);
    QTest::addRow("Japanese") << "ja_JP" << morning << "2026/12/16"
                              << "9:05:07";
    QTest::addRow("American morning") << "en_US" << morning << "12/16/26"
                                      << "9:05:07 AM";
    QTest::addRow("American evening") << "en_US" << evening << "12/16/26"
                                      << "9:05:07 PM";
    QTest::addRow("German") << "de_DE" << morning << "16.12.26"
                            << "09:05:07";
    QTest::addRow("Chinese") << "zh_CN" << evening << "2026/12/16"
                             << "21:05:07";
    // Hangul and Arabic digits have no CP932 form: the numbers stand alone.
    QTest::addRow("Korean") << "ko_KR" << morning << "26. 12. 16."
                            << "09:05:07";
    QTest::addRow("Egyptian Arabic") << "ar_EG" << morning << "2026/12/16"
                                     << "09:05:07";
}

void TestResults::clockTexts()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, date);
    QFETCH(QString, clock);
    // The texts are decoded back from CP932 so that each row can be written as plain text.
    QCOMPARE(decodeCp932(shortDateText(QDate(2026, 12, 16), QLocale(locale))), date);
    QCOMPARE(decodeCp932(longTimeText(time, QLocale(locale))), clock);
}

void TestResults::closingHidesAndKeepsTheLog()
{
    Form2->Memo1.addLine(bytes("one"));
    Form2->show();
    // BitBtn1 and close() both only hide the window. The log keeps the lines added before and
    // after.
    Form2->BitBtn1.click();
    QVERIFY(!Form2->visible());
    Form2->Memo1.addLine(bytes("two"));
    Form2->show();
    Form2->close();
    QVERIFY(!Form2->visible());
    QVERIFY(Form1); // the main window stays, the program goes on
    Form2->show();
    QCOMPARE(Form2->Memo1.text(), bytes("one\r\ntwo\r\n"));
    QCOMPARE(memo()->toPlainText(), QStringLiteral("one\ntwo\n"));
}

// Closing the program (the main window) while the log holds lines added since it was last saved
// asks first; the program ends only when the lines are saved or given up.
void TestResults::quittingAsksForUnsavedLines_data()
{
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<MessageAnswer>("answer");
    // messages counts the question plus, in the failing-save row, the message that the file cannot
    // be created.
    QTest::addColumn<QString>("dialogAnswer"); // "": cancelled, "bad": a folder that is not there
    QTest::addColumn<bool>("ends");
    QTest::addColumn<int>("messages");
    QTest::addRow("all saved: no question") << true << MessageAnswer::Cancel << "" << true << 0;
    QTest::addRow("save") << false << MessageAnswer::Save << "log.kek" << true << 1;
    QTest::addRow("save, dialog cancelled") << false << MessageAnswer::Save << "" << false << 1;
    QTest::addRow("save fails") << false << MessageAnswer::Save << "bad" << false << 2;
    QTest::addRow("do not save") << false << MessageAnswer::Discard << "" << true << 1;
    QTest::addRow("cancel") << false << MessageAnswer::Cancel << "" << false << 1;
}

void TestResults::quittingAsksForUnsavedLines()
{
    QFETCH(bool, savedBefore);
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, dialogAnswer);
    QFETCH(bool, ends);
    QFETCH(int, messages);
    Form1->show();
    Form2->Memo1.addLine(bytes(" X a line of a drill"));
    if (savedBefore) {
        // Saving before quitting leaves no unsaved lines, so quitting asks nothing.
        m_program->dialogAnswers << m_dir.filePath(QStringLiteral("before.kek"));
        Form2->BitBtn2.click();
    }
    const QString path = dialogAnswer == QLatin1String("bad")
        ? m_dir.filePath(QStringLiteral("no/such/folder/log.kek"))
        : dialogAnswer.isEmpty() ? QString()
                                 : m_dir.filePath(dialogAnswer);
    m_program->dialogAnswers << path;
    m_program->messageAnswer = answer;
    Form1->close();
    // The program has ended exactly when the main window is no longer visible.
    QCOMPARE(!Form1->visible(), ends);
    QCOMPARE(m_program->messages.size(), messages);
    // When a question is asked, it is the first message and offers save, discard and cancel.
    if (messages > 0)
        QCOMPARE(m_program->messages[0].buttons, MessageButtons::SaveDiscardCancel);
    if (answer == MessageAnswer::Save && ends)
        QCOMPARE(ProblemFiles::read(path), QByteArray(" X a line of a drill\r\n"));
    // Whatever the answer, quitting leaves the log's text untouched.
    QCOMPARE(Form2->Memo1.text(), bytes(" X a line of a drill\r\n"));
    m_program->messages.clear();
}

// 結果をクリア empties the log once its unsaved lines are saved or given up; cancelled, the
// log stays as it is.
void TestResults::clearingStartsACleanLog_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::addRow("do not save") << MessageAnswer::Discard << true;
    QTest::addRow("save") << MessageAnswer::Save << true;
    QTest::addRow("cancel") << MessageAnswer::Cancel << false;
}

void TestResults::clearingStartsACleanLog()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, cleared);
    Form2->Memo1.addLine(bytes("first student"));
    m_program->messageAnswer = answer;
    const QString path = m_dir.filePath(QStringLiteral("first.kek"));
    m_program->dialogAnswers << path;
    // clearLog asks once. With Save, the queued path answers the save dialog before the log is
    // emptied.
    Form2->clearLog();
    QCOMPARE(m_program->messages.size(), 1);
    QCOMPARE(Form2->Memo1.text(), cleared ? Cp932String() : bytes("first student\r\n"));
    if (answer == MessageAnswer::Save)
        QCOMPARE(ProblemFiles::read(path), QByteArray("first student\r\n"));
    // A clean log has nothing to lose: the next clear and the close ask nothing.
    if (cleared) {
        Form2->clearLog();
        Form1->close();
        // After a clear, neither a second clear nor closing the program adds a message.
        QCOMPARE(m_program->messages.size(), 1);
    }
    m_program->messages.clear();
}

QTEST_MAIN(TestResults)
#include "tst_results.moc"
