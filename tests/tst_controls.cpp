// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The component layer: what the windows rely on from their controls.
#include "platform/filefilter.h"
#include "platform/messagebox.h"
#include "platform/tapplication.h"
#include "platform/tbutton.h"
#include "platform/tcombobox.h"
#include "platform/tedit.h"
#include "platform/tlabel.h"
#include "platform/tmenuitem.h"
#include "problem/cp932codec.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {
// Japanese text reaches an edit box from the input method as a committed string.
void type(QWidget *widget, const QString &text)
{
    // An event with only a commit string and no preedit text inserts that text at the cursor, the
    // path a composed character takes; sendEvent delivers it at once, so the widget already holds
    // the text when this returns.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row.
class TestControls : public QObject
{
    Q_OBJECT
private slots:
    // initTestCase runs once before every test; cleanup runs after each test function and after
    // each of its data rows.
    void initTestCase();
    void cleanup();

    void fontSizeAndPixelHeight_data();
    void fontSizeAndPixelHeight();
    void labelShowsCaptionAsPlainText();
    void rightAlignedAutoSizeLabelKeepsItsRightEdge();
    void literalButtonCaptionShowsAmpersand();
    void wordGroupIsDrawnSmallerNeverClipped_data();
    void wordGroupIsDrawnSmallerNeverClipped();
    void enterPressesTheFocusedButtonOnce_data();
    void enterPressesTheFocusedButtonOnce();
    void editGivesBackUntouchedBytes();
    void editRefusesTypedTextWithoutCp932Form();
    void userEditKeepsUntouchedBytes_data();
    void userEditKeepsUntouchedBytes();
    void refusalNamesOnlyWhatTheUserBroughtIn();
    void editKeepsPastedTextOnOneLine_data();
    void editKeepsPastedTextOnOneLine();
    void comboBoxChangesOnlyForTheUser();
    void comboBoxKeepsWhatIsTyped();
    void submenuRaisesClickWhenItOpens();
    void failingHandlerStopsAndShowsErrorBox();
    void realMessageBoxAnswers_data();
    void realMessageBoxAnswers();
    void nameFilters_data();
    void nameFilters();

private:
    // Built once for the whole run. Its title is the caption that error boxes carry, which
    // failingHandlerStopsAndShowsErrorBox checks as "kumiro21".
    std::unique_ptr<TApplication> m_application;
    // Holds, for the rest of the run, the restorer that setMessageBoxHandler returns.
    // realMessageBoxAnswers holds one the same way, but only for a single row.
    std::vector<SeamRestorer> m_seams;
    // Each request the recording handler received. The handler shows nothing, so a test checks a
    // message's caption, text and icon here instead of on screen.
    QList<MessageRequest> m_messages;
    // Parent of every widget the tests create with new. Those widgets are deleted with this
    // window, so they pile up as children across tests unless a test deletes its own. The focus
    // tests show this window and make it active.
    QWidget m_window;
};

void TestControls::initTestCase()
{
    m_application = std::make_unique<TApplication>();
    m_application->setTitle(Cp932String::fromAscii("kumiro21"));
    // Replaces the real message box for every test. Each request is recorded and answered Ok at
    // once, so a test never blocks on a modal dialog.
    m_seams.push_back(setMessageBoxHandler([this](const MessageRequest &request) {
        m_messages << request;
        return MessageAnswer::Ok;
    }));
}

void TestControls::cleanup()
{
    // Clearing after each row lets every test compare m_messages.size() against its own count: 0,
    // 1 or 2.
    m_messages.clear();
}

void TestControls::fontSizeAndPixelHeight_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels");
    // The sizes the windows use, at 96 pixels per inch, rounded to whole pixels.
    for (auto [points, pixels] :
        {std::pair {9, 12}, {10, 13}, {11, 15}, {12, 16}, {14, 19}, {16, 21}, {18, 24}, {20, 27}})
        QTest::addRow("%d pt", points) << points << pixels;
}

// TFont turns points into a pixel height at 96 per inch and back. For example, 11 pt is 11 × 96 /
// 72 = 14.67 px, which rounds to 15, while 9 pt is exactly 12. size() must give the points back
// unchanged.
void TestControls::fontSizeAndPixelHeight()
{
    QFETCH(int, points);
    QFETCH(int, pixels);
    TFont font;
    font.setSize(points);
    QCOMPARE(font.height, pixels);
    QCOMPARE(font.size(), points);
}

// The caption holds markup-like text and an ampersand. With Qt::PlainText the label shows them as
// written, not as rich text, and caption() returns the same Cp932String that was set.
void TestControls::labelShowsCaptionAsPlainText()
{
    auto *widget = new QLabel(&m_window);
    TLabel label(widget);
    const Cp932String caption = cp932("<b>Tom & Jerry</b> ソ");
    label.setCaption(caption);
    QCOMPARE(label.caption(), caption);
    QCOMPARE(widget->text(), QStringLiteral("<b>Tom & Jerry</b> ソ"));
    QCOMPARE(widget->textFormat(), Qt::PlainText);
}

// The label starts at x 584 and is 12 wide, so geometry().right(), which is x + width − 1, is 595.
// Each caption change and the font change must resize the label leftward, so that 595 stays put.
void TestControls::rightAlignedAutoSizeLabelKeepsItsRightEdge()
{
    auto *widget = new QLabel(QStringLiteral("0"), &m_window);
    widget->setAlignment(Qt::AlignRight | Qt::AlignTop);
    widget->setGeometry(584, 8, 12, 19);
    widget->setProperty("autoSize", true);
    TLabel label(widget);
    const int rightEdge = widget->geometry().right();

    label.setCaption(Cp932String::fromAscii("100"));
    QCOMPARE(widget->geometry().right(), rightEdge);
    // The width with "100" is the reference: a one-digit caption must come out narrower, which
    // shows the width follows the caption and not just the position.
    const int wide = widget->width();
    label.setCaption(Cp932String::fromAscii("7"));
    QCOMPARE(widget->geometry().right(), rightEdge);
    QVERIFY(widget->width() < wide);
    label.setFontSize(20);
    QCOMPARE(widget->geometry().right(), rightEdge);
}

// A button keeps its designed "&C" access key, and caption() gives it back as is. With
// literalCaption set, TButton doubles each & in the widget text, so the button shows one ampersand
// instead of underlining the next letter. caption() still returns the single & that was set.
void TestControls::literalButtonCaptionShowsAmpersand()
{
    auto *designed = new QPushButton(QStringLiteral("閉じる(&C)"), &m_window);
    auto *literal = new QPushButton(&m_window);
    literal->setProperty("literalCaption", true);
    TButton accessKey(designed);
    TButton wordGroup(literal);

    QCOMPARE(accessKey.caption(), cp932("閉じる(&C)"));
    wordGroup.setCaption(Cp932String::fromAscii("rock & roll"));
    QCOMPARE(wordGroup.caption(), Cp932String::fromAscii("rock & roll"));
    QCOMPARE(literal->text(), QStringLiteral("rock && roll"));
}

// A word button of the main window's size and font: a caption that fits keeps the font; a longer
// one is drawn smaller, down to 60 %, then on two lines, and whole in every case.
void TestControls::wordGroupIsDrawnSmallerNeverClipped_data()
{
    // Plain Unicode, turned into a Cp932String with encodeCp932 before it is set on the button.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("drawn"); // "as designed", "smaller", "two lines"
    QTest::addRow("fits") << "every morning"
                          << "as designed";
    QTest::addRow("a little too long") << "about fifteen minutes"
                                       << "smaller";
    QTest::addRow("far too long for one line") << "to the station near my grandmother's house"
                                               << "two lines";
    // This caption has no space. The row expects it to stay on one line at a smaller size rather
    // than go to two lines.
    QTest::addRow("one long word") << "internationalization-and-localization"
                                   << "smaller";
}

// The fit comes from captionFit. The test then measures independently: it takes the style's
// content rectangle and the metrics of the same font at the fitted size, and checks that the text
// fits inside.
void TestControls::wordGroupIsDrawnSmallerNeverClipped()
{
    QFETCH(QString, caption);
    QFETCH(QString, drawn);
    auto *widget = new QPushButton(&m_window);
    widget->setProperty("literalCaption", true);
    widget->setGeometry(0, 0, 205, 41);
    // If this family is not installed, Qt picks another font. The metrics further down are built
    // from this same QFont, so the check measures with whatever font the button actually has.
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(21);
    font.setBold(true);
    widget->setFont(font);
    TButton button(widget);
    button.setCaption(encodeCp932(caption));

    // captionFit reports a size and a line count without changing the widget's own font or text,
    // which the checks at the end confirm.
    const ButtonFace::Fit fit = button.captionFit();
    QCOMPARE(fit.twoLines, drawn == QLatin1String("two lines"));
    // For two lines, only a floor is checked: 21 * 6 / 10 is 12 in integer arithmetic, the 60 %
    // limit.
    if (drawn == QLatin1String("as designed"))
        QCOMPARE(fit.pixelSize, 21);
    else if (drawn == QLatin1String("smaller"))
        QVERIFY(fit.pixelSize < 21);
    else
        QVERIFY(fit.pixelSize >= 21 * 6 / 10);
    // initFrom copies the widget's rectangle and state into the option, so subElementRect returns
    // the area left inside the frame and margins of the current style.
    QStyleOptionButton option;
    option.initFrom(widget);
    const QRect room
        = widget->style()->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
    font.setPixelSize(fit.pixelSize);
    const QFontMetrics metrics(font);
    // One or two line spacings must fit in the room's height. Width is checked only for one line,
    // because the test does not know where a two-line caption is split.
    QVERIFY(metrics.lineSpacing() * (fit.twoLines ? 2 : 1) <= room.height());
    if (!fit.twoLines)
        QVERIFY(metrics.horizontalAdvance(caption) <= room.width());
    // The button's own text and font stay as they were set.
    QCOMPARE(widget->text(), caption);
    QCOMPARE(widget->font().pixelSize(), 21);
    // grab renders the button into a pixmap, which runs its paint path with the fitted caption.
    widget->grab(); // paints through the fitted face without a fault
}

void TestControls::enterPressesTheFocusedButtonOnce_data()
{
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<Qt::Key>("key");
    QTest::addRow("button, Return") << false << Qt::Key_Return;
    QTest::addRow("button, keypad Enter") << false << Qt::Key_Enter;
    QTest::addRow("default button (Qt presses it)") << true << Qt::Key_Return;
}

// The window is shown, activated and given focus first, and the test waits until it is active, so
// the key presses reach a focused button in an active window the way a user's would.
void TestControls::enterPressesTheFocusedButtonOnce()
{
    QFETCH(bool, isDefault);
    QFETCH(Qt::Key, key);
    auto *widget = new QPushButton(&m_window);
    widget->setDefault(isDefault);
    TButton button(widget);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    widget->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&m_window));

    // The keypad Enter key arrives with KeypadModifier, as a keyboard reports it, and plain Return
    // arrives with no modifier. Either way, exactly one click must result.
    QTest::keyClick(widget, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicks, 1);
    // With Ctrl held, a plain button must not be clicked again, while a default button is still
    // pressed by Qt, bringing its count to 2.
    QTest::keyClick(widget, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(clicks, isDefault ? 2 : 1);
    m_window.hide();
    delete widget;
}

// Bytes given to setText come back exactly as given while the user leaves them alone, even bytes
// that do not decode. Text the user types is encoded fresh.
void TestControls::editGivesBackUntouchedBytes()
{
    auto *widget = new QLineEdit(&m_window);
    TEdit edit(widget);
    // A lead byte without its trail does not decode, yet comes back as it was.
    const Cp932String broken = Cp932String::fromBytes("abc\x83");
    edit.setText(broken);
    QCOMPARE(edit.text(), broken);

    // Clears the box directly on the widget, so the check that follows sees only the typed
    // characters.
    widget->setText(QString());
    type(widget, QStringLiteral("ソポ"));
    QCOMPARE(edit.text(), cp932("ソポ"));
    // QLineEdit's default limit is 32767 characters; TEdit lifts it to the largest int.
    QCOMPARE(widget->maxLength(), std::numeric_limits<int>::max());
}

// é has no CP932 form. text() must throw Cp932EncodeError rather than drop the character or
// substitute another.
void TestControls::editRefusesTypedTextWithoutCp932Form()
{
    auto *widget = new QLineEdit(&m_window);
    TEdit edit(widget);
    type(widget, QStringLiteral("café"));
    QVERIFY_THROWS_EXCEPTION(Cp932EncodeError, edit.text());
}

void TestControls::userEditKeepsUntouchedBytes_data()
{
    QTest::addColumn<QByteArray>("given");
    // The character position where typing starts. In typed, a '\b' stands for one Backspace key
    // press; every other character is committed through the input method.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("typedAtEnd"); // a second, separate edit
    QTest::addColumn<QByteArray>("expected");

    // ≒ and 纊 have two codes each; converting the whole box would give 81 E0 and ED 40.
    QTest::addRow("second code of ≒ before the edit") << QByteArray("\x87\x90") << 1 << "x"
                                                      << "" << QByteArray("\x87\x90x");
    // ≒ typed in front converts to 81 E0, while the existing FA 5C is kept as it was. Converting
    // the whole box would have turned that into ED 40.
    QTest::addRow("IBM code of 纊 after the edit") << QByteArray("\xFA\x5C") << 0 << "≒"
                                                   << "" << QByteArray("\x81\xE0\xFA\x5C");
    // The trailing lead byte has no trail byte. Typing x at position 0 must leave it in place,
    // byte for byte.
    QTest::addRow("lone lead byte after the edit") << QByteArray("ab\x83") << 0 << "x"
                                                   << "" << QByteArray("xab\x83");
    // < is typed at the start, then > at the end as a second, separate edit. The five bytes
    // between them must come through untouched.
    QTest::addRow("edits on both sides, one at a time")
        << QByteArray("\x87\x90\xA0\xFA\x5C") << 0 << "<"
        << ">" << QByteArray("<\x87\x90\xA0\xFA\x5C>");
    // Cursor 2 is after the second ≒. Backspace removes that one, and the ≒ typed in its place is
    // converted to 81 E0, while the first keeps 87 90.
    QTest::addRow("the changed character itself is converted")
        << QByteArray("\x87\x90\x87\x90") << 2 << "\b≒"
        << "" << QByteArray("\x87\x90\x81\xE0");
    // ¥ and ‾ become the single bytes 5C and 7E: an edit after them must cut at the right byte.
    QTest::addRow("typed yen sign, then a character after it") << QByteArray("100") << 0 << "¥"
                                                               << ""
                                                               << QByteArray("\x5C"
                                                                             "100");
    // ¥ typed and then backspaced: both the text and the bytes go back to "100" with nothing left
    // over.
    QTest::addRow("typed yen sign taken back") << QByteArray("100") << 0 << "¥\b"
                                               << "" << QByteArray("100");
    // The same with an overline between x and y: after the Backspace, the bytes are again exactly
    // "xy".
    QTest::addRow("typed overline taken back between two letters") << QByteArray("xy") << 1 << "‾\b"
                                                                   << "" << QByteArray("xy");
}

// The same rule for the edit box and the combo box: only what the user changed is converted.
void TestControls::userEditKeepsUntouchedBytes()
{
    QFETCH(QByteArray, given);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, typedAtEnd);
    QFETCH(QByteArray, expected);
    // toStdString keeps every byte of the QByteArray, including ones that do not decode, so
    // fromBytes receives the row's bytes unchanged.
    const Cp932String bytes = Cp932String::fromBytes(given.toStdString());
    // The same steps are run on the plain edit box and on the combo box's line edit: place the
    // cursor, enter typed one character at a time, then move to the end and commit typedAtEnd.
    const auto edit = [&](QLineEdit *line) {
        line->setCursorPosition(cursor);
        for (const QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(line, Qt::Key_Backspace);
            else
                type(line, QString(c));
        }
        // end(false) moves the cursor without selecting, so typedAtEnd is inserted at the end and
        // replaces nothing.
        line->end(false);
        type(line, typedAtEnd);
    };

    auto *lineWidget = new QLineEdit(&m_window);
    TEdit editBox(lineWidget);
    editBox.setText(bytes);
    edit(lineWidget);
    QCOMPARE(editBox.text(), Cp932String::fromBytes(expected.toStdString()));

    auto *comboWidget = new QComboBox(&m_window);
    comboWidget->setEditable(true);
    TComboBox combo(comboWidget);
    combo.setText(bytes);
    edit(comboWidget->lineEdit());
    QCOMPARE(combo.text(), Cp932String::fromBytes(expected.toStdString()));
    QCoreApplication::processEvents(); // where a refusal's message would come
    // None of the rows brings in a character without a CP932 form, so no refusal message may
    // appear.
    QCOMPARE(m_messages.size(), 0);
}

// A box holding a byte that does not decode can still be edited; only a character the user
// brings in is refused, and the message names that one.
void TestControls::refusalNamesOnlyWhatTheUserBroughtIn()
{
    // The first byte is the one that does not decode; the plain "a" after it does.
    const Cp932String broken = Cp932String::fromBytes("\xA0"
                                                      "a");
    auto *lineWidget = new QLineEdit(&m_window);
    TEdit editBox(lineWidget);
    editBox.setText(broken);
    // The edit box takes the é in but refuses it when text() is read, naming é rather than the
    // undecodable byte already in the box. Backspace then removes the é, and the original bytes
    // come back.
    type(lineWidget, QStringLiteral("é"));
    try {
        editBox.text();
        QFAIL("no Cp932EncodeError");
    } catch (const Cp932EncodeError &error) {
        QCOMPARE(error.offendingCharacter(), U'é');
    }
    QTest::keyClick(lineWidget, Qt::Key_Backspace);
    QCOMPARE(editBox.text(), broken);

    auto *comboWidget = new QComboBox(&m_window);
    comboWidget->setEditable(true);
    TComboBox combo(comboWidget);
    // The combo box refuses a character as it comes in rather than when read. Its message arrives
    // through the event loop, so QTRY_COMPARE keeps processing events until it appears.
    combo.setText(broken);
    type(comboWidget->lineEdit(), QStringLiteral("é"));
    QTRY_COMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].text.contains(QStringLiteral("é")));
    // After the refusal, the combo box still holds the undecodable byte and the "a", exactly as
    // set.
    QCOMPARE(combo.text(), broken);
}

void TestControls::editKeepsPastedTextOnOneLine_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    // The cursor position after pasting. For example, in "into the middle" it is 10 + 7 = 17: the
    // ten characters before, plus "Tokyo. " with its added space.
    QTest::addColumn<int>("cursorAfter");

    // In the rows, a break at either end of the resulting line is dropped, and a break with text
    // on both sides becomes one space, with CR LF counting as one break. NUL and U+2029 are
    // handled like a break, and a leading space that was pasted stays.
    QTest::newRow("a copied line with its break")
        << QString() << 0 << QStringLiteral("She has lived in Tokyo.\r\n")
        << QStringLiteral("She has lived in Tokyo.") << 23;
    QTest::newRow("breaks before")
        << QString() << 0 << QStringLiteral("\n\nx") << QStringLiteral("x") << 1;
    QTest::newRow("two lines") << QString() << 0 << QStringLiteral("one\r\ntwo")
                               << QStringLiteral("one two") << 7;
    QTest::newRow("into the middle")
        << QStringLiteral("I live in now") << 10 << QStringLiteral("Tokyo.\n")
        << QStringLiteral("I live in Tokyo. now") << 17;
    QTest::newRow("NUL") << QStringLiteral("ab") << 1 << QString(QChar::Null)
                         << QStringLiteral("a b") << 2;
    QTest::newRow("paragraph separator")
        << QString() << 0 << QStringLiteral("a\u2029b") << QStringLiteral("a b") << 3;
    QTest::newRow("a leading space stays")
        << QString() << 0 << QStringLiteral(" answer.") << QStringLiteral(" answer.") << 8;
}

// A break inside a line would split it in two when the file is read again; a NUL would end it.
void TestControls::editKeepsPastedTextOnOneLine()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);
    auto *widget = new QLineEdit(&m_window);
    TEdit edit(widget);
    edit.setText(encodeCp932(before));
    widget->setCursorPosition(cursor);
    QApplication::clipboard()->setText(pasted);
    // paste() reads the clipboard set just above and inserts at the cursor. The widget's text,
    // TEdit's bytes and the cursor must all agree with the row.
    widget->paste();
    QCOMPARE(widget->text(), after);
    QCOMPARE(edit.text(), encodeCp932(after));
    QCOMPARE(widget->cursorPosition(), cursorAfter);
}

// Text set by the program must not raise onChange. A key the user types must raise it once, with
// the new text already readable, and so must a pick from the list.
void TestControls::comboBoxChangesOnlyForTheUser()
{
    auto *widget = new QComboBox(&m_window);
    widget->setEditable(true);
    widget->addItems({QStringLiteral("10"), QStringLiteral("20")});
    TComboBox combo(widget);
    int changes = 0;
    Cp932String seen;
    combo.onChange = [&] {
        ++changes;
        seen = combo.text();
    };

    combo.setText(Cp932String::fromAscii("34"));
    QCOMPARE(changes, 0);
    QCOMPARE(combo.text(), Cp932String::fromAscii("34"));

    widget->lineEdit()->selectAll();
    // selectAll followed by one key replaces "34" with "7": one change, and the handler sees "7".
    QTest::keyClicks(widget->lineEdit(), QStringLiteral("7"));
    QCOMPARE(changes, 1);
    QCOMPARE(seen, Cp932String::fromAscii("7"));

    // activated is emitted by hand, as the drop-down would emit it, without opening the list.
    emit widget->activated(1); // what a pick in the drop-down list sends
    QCOMPARE(changes, 2);
}

// Typed with the focus in the box, as a user types: no entry of the list completes the text, and
// a character CP932 cannot hold is refused with a message however it comes in.
void TestControls::comboBoxKeepsWhatIsTyped()
{
    auto *widget = new QComboBox(&m_window);
    widget->setEditable(true);
    widget->addItems({QStringLiteral("10"), QStringLiteral("20")});
    // The list holds "10", and an editable QComboBox normally completes "1" inline to "10". The
    // check below shows TComboBox keeps just what is typed.
    TComboBox combo(widget);
    Cp932String seen;
    combo.onChange = [&] { seen = combo.text(); };
    // Inline completion acts on typing with the focus in the box, so the window is made active and
    // the box focused first.
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    widget->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&m_window));

    widget->lineEdit()->selectAll();
    QTest::keyClicks(widget->lineEdit(), QStringLiteral("1"));
    QCOMPARE(seen, Cp932String::fromAscii("1"));
    QCOMPARE(combo.text(), Cp932String::fromAscii("1"));

    // ♡ comes in through the input method and "5ü" through a paste. Both are refused with messages
    // in that order, and the text stays "1", so the 5 of the paste does not get in either.
    type(widget->lineEdit(), QStringLiteral("♡"));
    QApplication::clipboard()->setText(QStringLiteral("5ü"));
    widget->lineEdit()->paste();
    QCOMPARE(combo.text(), Cp932String::fromAscii("1"));
    QTRY_COMPARE(m_messages.size(), 2);
    QVERIFY(m_messages[0].text.contains(QStringLiteral("♡")));
    QVERIFY(m_messages[1].text.contains(QStringLiteral("ü")));
    QCOMPARE(m_messages[1].icon, MessageIcon::Error);
    m_window.hide();
}

// Opening the submenu raises onClick without any item being picked; QTRY_COMPARE waits for the
// show to be processed. Calling click() directly raises it again.
void TestControls::submenuRaisesClickWhenItOpens()
{
    QMenu parent;
    QMenu *submenu = parent.addMenu(QStringLiteral("英文サイズ"));
    submenu->addAction(QStringLiteral("12"));
    TMenuItem item(submenu);
    int clicks = 0;
    item.onClick = [&] { ++clicks; };

    submenu->popup(QPoint(0, 0));
    QTRY_COMPARE(clicks, 1);
    submenu->hide();
    item.click();
    QCOMPARE(clicks, 2);
}

// The handler throws partway through. TButton must stop it there and show an error box whose
// caption is the application title, whose text is the exception's message and whose icon is Error.
void TestControls::failingHandlerStopsAndShowsErrorBox()
{
    auto *widget = new QPushButton(&m_window);
    TButton button(widget);
    QStringList steps;
    button.onClick = [&] {
        steps << QStringLiteral("before");
        throw std::runtime_error("ﾌｧｲﾙ x は開けません");
        steps << QStringLiteral("after");
    };
    m_window.show();
    QTest::mouseClick(widget, Qt::LeftButton);

    QCOMPARE(steps, QStringList {QStringLiteral("before")});
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].caption, QStringLiteral("kumiro21"));
    QCOMPARE(m_messages[0].text, QStringLiteral("ﾌｧｲﾙ x は開けません"));
    QCOMPARE(m_messages[0].icon, MessageIcon::Error);
    m_window.hide();
}

// The real box, not the seam: the button the user presses is the answer the caller gets.
void TestControls::realMessageBoxAnswers_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<int>("pressed"); // a QMessageBox::StandardButton
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addRow("OK alone") << MessageButtons::Ok << int(QMessageBox::Ok) << MessageAnswer::Ok;
    QTest::addRow("OK of OK and Cancel")
        << MessageButtons::OkCancel << int(QMessageBox::Ok) << MessageAnswer::Ok;
    QTest::addRow("Cancel of OK and Cancel")
        << MessageButtons::OkCancel << int(QMessageBox::Cancel) << MessageAnswer::Cancel;
    QTest::addRow("Save") << MessageButtons::SaveDiscardCancel << int(QMessageBox::Save)
                          << MessageAnswer::Save;
    QTest::addRow("Discard") << MessageButtons::SaveDiscardCancel << int(QMessageBox::Discard)
                             << MessageAnswer::Discard;
    QTest::addRow("Cancel") << MessageButtons::SaveDiscardCancel << int(QMessageBox::Cancel)
                            << MessageAnswer::Cancel;
}

void TestControls::realMessageBoxAnswers()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(int, pressed);
    QFETCH(MessageAnswer, answer);
    // The restorer puts back the real message box for this row only. Once realBox goes out of
    // scope at the end of the row, the recording handler from initTestCase applies again.
    const SeamRestorer realBox = setMessageBoxHandler(nullptr);
    // showMessageBox blocks in the modal box's own event loop. This zero-delay timer runs inside
    // that loop, finds the box as the active modal widget and clicks the row's button, which lets
    // showMessageBox return.
    QTimer::singleShot(0, [pressed] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->button(QMessageBox::StandardButton(pressed))->click();
    });
    // The request is caption, text, icon and buttons. The answer returned must match the button
    // that was clicked.
    QCOMPARE(showMessageBox(
                 {QStringLiteral("kumiro21"), QStringLiteral("?"), MessageIcon::Question, buttons}),
        answer);
}

void TestControls::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // The filter alternates descriptions and patterns, separated by |. A description that already
    // carries its pattern in parentheses is kept exactly as written, and *.* becomes * in Qt's
    // "description (patterns)" form.
    QTest::addRow("quiz open") << QStringLiteral("問題ファイル(*.kmd)|*.kmd|すべて|*.*")
                               << QStringList {QStringLiteral("問題ファイル(*.kmd)"),
                                      QStringLiteral("すべて (*)")};
    QTest::addRow("editor save") << QStringLiteral(
        "問題ファイル (*.kmd)|*.kmd|問題ファイル (*.dat)|*.dat|すべて|*.*")
                                 << QStringList {QStringLiteral("問題ファイル (*.kmd)"),
                                        QStringLiteral("問題ファイル (*.dat)"),
                                        QStringLiteral("すべて (*)")};
    // Patterns separated by ; become a space-separated list inside the parentheses.
    QTest::addRow("pattern list") << QStringLiteral("Text|*.txt;*.log")
                                  << QStringList {QStringLiteral("Text (*.txt *.log)")};
    QTest::addRow("empty") << QString() << QStringList {};
}

void TestControls::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(qtNameFilters(filter), expected);
}

// QTEST_MAIN makes a full QApplication, which the widgets, the clipboard and the focus tests need.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
