// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The main window as the program starts it.
#include "problem/cp932codec.h"
#include "tests/support/programfixture.h"
#include "widgettext.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openingTheEditorLateLeavesTheDrawsAlone();

    void startsWithTheFourWindowsInOrder();
    void onlyTheStartCommandsRespond();
    void controlsHaveTheirDesign_data();
    void controlsHaveTheirDesign();
    void fontsResolveToJapaneseGothic();
    void windowIsFixedAndCentred();
    void menuCaptions();
    void buttonsShowTheHandAndSpeedButtonsTakeNoFocus();
    void tabOrder();
    void closingBeforeAnyFileEndsCleanly();
    void closingAsksAboutUnsavedProblems_data();
    void closingAsksAboutUnsavedProblems();

private:
    // Finds a widget by object name anywhere under the main window; it returns null when no widget
    // has that name, and callers that dereference the result assume the name exists.
    QWidget *child(const char *name) const
    {
        return Form1->window()->findChild<QWidget *>(QLatin1String(name));
    }

    // Holds the program for one test: init builds it and cleanup destroys it.
    std::unique_ptr<ProgramFixture> m_program;
};

void TestMainWindow::init()
{
    // A new program for each test, so each one starts from the program's start-up state.
    m_program = std::make_unique<ProgramFixture>();
    Form1->show();
    // Geometry, focus and palette checks need the window to be actually shown, so the test waits
    // until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(Form1->window()));
}

void TestMainWindow::cleanup()
{
    // Each test must count and clear every message box it provokes; any box left over fails here.
    QCOMPARE(m_program->messages.size(), 0);
    m_program.reset();
    // Destroying the program must clear all four global form pointers.
    QVERIFY(!Form1 && !AboutBox && !Form2 && !KumiEdit);
}

void TestMainWindow::startsWithTheFourWindowsInOrder()
{
    // Form1 is the application's main form, and the other three forms start hidden.
    QCOMPARE(m_program->application().mainForm(), Form1);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("kumiro21"));
    QCOMPARE(Form1->caption(), Cp932String::fromAscii("Ezora Diza"));
    QVERIFY(!AboutBox->visible() && !Form2->visible() && !KumiEdit->visible());
    // The window's creation left an empty list and the English size at 16 points.
    QVERIFY(Form1->lines());
    QCOMPARE(Form1->lines()->count(), 0);
    QCOMPARE(Form1->englishSize(), 16);
    QCOMPARE(Form1->budget(), 0);
    QCOMPARE(KumiEdit->editLines->count(), 12);
}

void TestMainWindow::onlyTheStartCommandsRespond()
{
    // The four start commands and the drill-size box accept input; the choice buttons and the
    // drill's commands do not.
    for (TButton *button : {&Form1->BitBtn1, &Form1->BitBtn2, &Form1->Button1, &Form1->Button2})
        QVERIFY(button->enabled());
    QVERIFY(Form1->ComboBox1.enabled());
    for (TButton *button : {&Form1->Btn1, &Form1->Btn2, &Form1->Btn3, &Form1->Btn4, &Form1->Btn5,
             &Form1->Btn6, &Form1->Btn7, &Form1->Btn8, &Form1->NEXT, &Form1->BitBtn5,
             &Form1->BtnHint, &Form1->Clear})
        QVERIFY(!button->enabled());
    // Each state is checked twice, on the form's own flag and on the Qt widget of the same name,
    // so the two must agree.
    QVERIFY(!Form1->Label4.visible());
    QVERIFY(!Form1->BitBtn3.visible());
    QVERIFY(!Form1->BitBtn4.visible());
    QVERIFY(!child("Label4")->isVisible());
    QVERIFY(!child("BitBtn3")->isVisible());
    QVERIFY(!child("BitBtn4")->isVisible());
}

void TestMainWindow::controlsHaveTheirDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color"); // invalid: the system's text colour

    // Colours are given as RGB triples; a row with an invalid QColor expects the control to keep
    // its palette colour.
    const QColor teal(0, 128, 128), green(0, 128, 0), navy(0, 0, 128), purple(128, 0, 128),
        fuchsia(255, 0, 255);
    // Adds one row named after the control; the name is passed through "%s" so it is never read as
    // a format.
    auto row = [](const char *name, QRect rect, const char *caption, int pixels, bool bold,
                   QColor color) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << rect << QString::fromUtf8(caption)
                                  << pixels << bold << color;
    };
    // A width of zero marks a label that sizes itself.
    row("Label1", {11, 9, 543, 60}, "      KUMIRO ver 2.1      Ezora Diza", 27, true, green);
    row("Label2", {11, 73, 543, 60}, "", 21, true, {});
    row("Label4", {11, 141, 542, 57}, "   Let's get started!", 21, true, navy);
    row("Label5", {601, 9, 0, 0}, "%", 19, true, navy);
    row("Label3", {19, 352, 0, 0}, "Ezora Diza KUMIRO", 13, false, teal);
    row("Btn8", {7, 214, 205, 41}, "", 21, true, {});
    row("Btn2", {213, 214, 205, 41}, "", 21, true, {});
    row("Btn3", {419, 214, 205, 41}, "", 21, true, {});
    row("Btn1", {7, 258, 205, 41}, "", 21, true, {});
    row("Btn5", {213, 258, 205, 41}, "", 21, true, {});
    row("Btn6", {419, 258, 205, 41}, "", 21, true, {});
    row("Btn4", {7, 302, 205, 41}, "", 21, true, {});
    row("Btn7", {214, 302, 410, 41}, "KUMIRO ver 2.1", 21, true, {});
    row("NEXT", {419, 350, 204, 50}, "ＮＥＸＴ", 21, true, navy);
    row("BitBtn2", {8, 372, 79, 28}, "CLOSE", 15, true, fuchsia);
    row("BitBtn1", {89, 372, 79, 28}, "OPEN", 15, true, purple);
    row("BitBtn5", {170, 372, 79, 28}, "Result", 16, true, teal);
    row("BtnHint", {251, 372, 79, 28}, "HINT", 13, true, teal);
    row("Clear", {332, 372, 79, 28}, "CLEAR", 13, true, teal);
    row("BitBtn3", {422, 170, 67, 28}, "Edit", 16, false, navy);
    row("BitBtn4", {492, 170, 67, 28}, "Font", 16, false, navy);
    row("Button1", {570, 142, 49, 26}, "VER", 13, false, green);
    row("Button2", {570, 171, 49, 26}, "HELP", 13, false, green);
    row("ComboBox1", {570, 114, 53, 20}, "出題", 12, false, teal);
}

void TestMainWindow::controlsHaveTheirDesign()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, caption);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QColor, color);

    // qPrintable's buffer lives until the end of this statement, which covers the whole findChild
    // call inside child.
    QWidget *widget = child(qPrintable(name));
    QVERIFY(widget);
    // Self-sizing labels are checked by their left edge only.
    if (rect.width() > 0)
        QCOMPARE(widget->geometry(), rect);
    else
        QCOMPARE(widget->pos(), rect.topLeft());
    QCOMPARE(widget->font().pixelSize(), pixels);
    QCOMPARE(widget->font().bold(), bold);

    // widgetText gives the shown text and the palette role its colour is read from; the colour
    // check below uses that role.
    const auto [shown, role] = widgetText(widget);
    QCOMPARE(shown, caption);
    // With no colour set, the widget's colour must equal the application palette's colour for the
    // same widget and role.
    if (color.isValid())
        QCOMPARE(widget->palette().color(QPalette::Active, role), color);
    else
        QCOMPARE(widget->palette().color(QPalette::Active, role),
            QApplication::palette(widget).color(QPalette::Active, role));
}

void TestMainWindow::fontsResolveToJapaneseGothic()
{
    // The form asks for kGothicFace; QFontInfo reports the family actually used, which may be any
    // installed Gothic or CJK face.
    QCOMPARE(Form1->Label1.font().name, QString::fromUtf8(kGothicFace));
    const QString used = QFontInfo(child("Label1")->font()).family();
    QVERIFY2(used.contains(QLatin1String("Gothic")) || used.contains(QStringLiteral("ゴシック"))
            || used.contains(QLatin1String("CJK")),
        qPrintable(used));
    // The white text areas and the counters keeping their right edges at x = 605 and 596.
    QCOMPARE(child("Label1")->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(child("Label1")->autoFillBackground());
    for (const char *name : {"seikai", "monsu", "soumon"})
        QCOMPARE(child(name)->geometry().right() + 1, 605);
    QCOMPARE(child("pst")->geometry().right() + 1, 596);
}

void TestMainWindow::windowIsFixedAndCentred()
{
    QCOMPARE(Form1->clientWidth(), 632);
    QCOMPARE(Form1->clientHeight(), 408);
    QMainWindow *window = Form1->window();
    // Equal minimum and maximum sizes fix the window, so the resize to 800 by 600 must leave the
    // client area 632 pixels wide.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    window->resize(800, 600);
    QCOMPARE(Form1->clientWidth(), 632);
    const QRect screen = window->screen()->availableGeometry();
    // The centres may differ by one pixel, since halving an odd size rounds.
    QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);
}

void TestMainWindow::menuCaptions()
{
    QStringList captions;
    // Walks the menu bar depth first, writing each item as "caption" and a submenu's items
    // indented.
    std::function<void(const QList<QAction *> &, int)> walk
        = [&](const QList<QAction *> &actions, int depth) {
              // The std::function lets this lambda call itself for each submenu, one space deeper
              // each time.
              for (QAction *action : actions) {
                  // A separator has no text, so it shows as its indent alone, " " for the
                  // separators inside a top-level menu.
                  captions << QString(depth, QLatin1Char(' ')) + action->text();
                  if (action->menu())
                      walk(action->menu()->actions(), depth + 1);
              }
          };
    walk(Form1->window()->menuBar()->actions(), 0);
    const QStringList expected = {
        QStringLiteral("ファイル(&F)"),
        QStringLiteral(" 開く (&O)"),
        QStringLiteral(" 結果 (&R)"),
        QStringLiteral(" "), // a separator before and after the teacher's commands
        QStringLiteral(" 表から問題ファイルを作る…"),
        QStringLiteral(" 問題ファイルを表に書き出す…"),
        QStringLiteral(" プリントを作る (PDF)…"),
        QStringLiteral(" クラスの結果を集計…"),
        QStringLiteral(" LRS からクラスの結果を集計…"),
        QStringLiteral(" "),
        QStringLiteral(" 閉じる(&C)"),
        QStringLiteral("編集(&E)"),
        QStringLiteral(" 編集 (&E)"),
        QStringLiteral("フォント(&F)"),
        QStringLiteral(" 和文サイズ"),
        QStringLiteral("  12"),
        QStringLiteral("  14"),
        QStringLiteral("  16"),
        QStringLiteral("  18"),
        QStringLiteral("  20"),
        QStringLiteral(" 英文サイズ"),
        QStringLiteral("  12"),
        QStringLiteral("  14"),
        QStringLiteral("  16"),
        QStringLiteral("  18"),
        QStringLiteral("  20"),
        QStringLiteral(" フォント (&F)"),
        QStringLiteral("学習(&S)"),
        QStringLiteral(" タイプ入力"),
        QStringLiteral(" "),
        QStringLiteral(" 読み上げ"),
        QStringLiteral(" 読み上げの速さ"),
        QStringLiteral("  ゆっくり"),
        QStringLiteral("  ふつう"),
        QStringLiteral(" もう一度読む"),
        QStringLiteral(" 音声ガイド"),
        QStringLiteral(" ハイコントラスト"),
        QStringLiteral(" "), // the learner's history commands after a separator
        QStringLiteral(" 復習ドリル"),
        QStringLiteral(" 間違えた問題だけ"),
        QStringLiteral(" 成績グラフ…"),
        QStringLiteral(" 1日の始まり"),
        QStringLiteral("  0:00"),
        QStringLiteral("  1:00"),
        QStringLiteral("  2:00"),
        QStringLiteral("  3:00"),
        QStringLiteral("  4:00"),
        QStringLiteral("  5:00"),
        QStringLiteral("  6:00"),
        QStringLiteral(" 学習記録を書き出す…"),
        QStringLiteral(" 学校への報告…"),
        QStringLiteral("ヘルプ(&H)"),
        QStringLiteral(" ヘルプ(&H)"),
        QStringLiteral(" バージョン情報(&A)"),
    };
    // The whole tree must match in order, so any added, moved or renamed item fails here.
    QCOMPARE(captions, expected);
}

void TestMainWindow::buttonsShowTheHandAndSpeedButtonsTakeNoFocus()
{
    // Every button in the client area shows a pointing hand, and there are 18 of them.
    const QList<QAbstractButton *> buttons = child("ClientArea")->findChildren<QAbstractButton *>();
    QCOMPARE(buttons.size(), 18);
    for (QAbstractButton *button : buttons) {
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        const bool pushButton = button->inherits("QPushButton");
        // A choice button without a group (all of them before a question) is no key's target.
        const bool emptyChoice = button->objectName() != QLatin1String("Btn7")
            && QRegularExpression(QStringLiteral("^Btn\\d$")).match(button->objectName()).hasMatch()
            && button->text().isEmpty();
        // NoFocus is required exactly for buttons that are not QPushButtons and for empty choices;
        // the regex accepts Btn and one digit, so BtnHint and the BitBtns never count as choices,
        // and Btn7 never counts as empty, so as a push button it must take focus.
        QCOMPARE(button->focusPolicy() == Qt::NoFocus, !pushButton || emptyChoice);
    }
    // No label may take focus.
    for (QLabel *label : Form1->window()->findChildren<QLabel *>())
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void TestMainWindow::tabOrder()
{
    const QStringList expected = {QStringLiteral("Btn1"), QStringLiteral("Btn2"),
        QStringLiteral("Btn3"), QStringLiteral("Btn4"), QStringLiteral("Btn5"),
        QStringLiteral("Btn6"), QStringLiteral("Btn7"), QStringLiteral("NEXT"),
        QStringLiteral("Btn8"), QStringLiteral("ComboBox1")};
    QStringList order;
    QWidget *widget = child("Btn1");
    // Goes once round the focus chain from Btn1 back to Btn1 and keeps only the listed names, so
    // other widgets in the chain leave the order alone; this relies on the chain being a cycle
    // through Btn1.
    do {
        if (expected.contains(widget->objectName()))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != child("Btn1"));
    // NEXT comes between Btn7 and Btn8, and the drill-size box comes last.
    QCOMPARE(order, expected);
}

void TestMainWindow::closingBeforeAnyFileEndsCleanly()
{
    QVERIFY(Form1->BitBtn2.enabled());
    // CLOSE with no file open hides the form and frees its list without asking; cleanup confirms
    // this by finding no message.
    QTest::mouseClick(child("BitBtn2"), Qt::LeftButton);
    QVERIFY(!Form1->visible());
    QVERIFY(!Form1->lines());
    // The editor is built at its first use: never opened, it holds no list either.
    QVERIFY(!KumiEdit || !KumiEdit->editLines);
}

void TestMainWindow::closingAsksAboutUnsavedProblems_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addRow("discard") << MessageAnswer::Discard << true;
    QTest::addRow("cancel") << MessageAnswer::Cancel << false;
}

void TestMainWindow::closingAsksAboutUnsavedProblems()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, closes);
    KumiEdit->Edit2.setText(Cp932String::fromAscii("a new question"));
    KumiEdit->BitBtn5.click(); // Change: the editor's list now differs from what was saved
    // The answer the fixture gives to the next message box.
    m_program->messageAnswer = answer;
    // With the list changed and unsaved, Close1 must ask once with Save, Discard and Cancel.
    Form1->Close1.click();

    QCOMPARE(m_program->messages.size(), 1);
    QCOMPARE(m_program->messages[0].buttons, MessageButtons::SaveDiscardCancel);
    QCOMPARE(Form1->visible(), !closes);
    // Discard closes the form and frees both lists; Cancel keeps the window, both lists and the
    // edited line.
    QCOMPARE(Form1->lines() == nullptr, closes);
    QCOMPARE(KumiEdit->editLines == nullptr, closes);
    if (!closes)
        QCOMPARE(KumiEdit->editLines->at(1), Cp932String::fromAscii("a new question"));
    // Clearing the recorded box lets cleanup's check for leftover messages pass.
    m_program->messages.clear();
}

// The editor is built when it is first opened, but the generator is seeded at start-up as the
// editor's creation always did: opening it in the middle of a drill does not start the draws again.
void TestMainWindow::openingTheEditorLateLeavesTheDrawsAlone()
{
    // Three draws from the program that init built.
    const QList<int> untouched = {drawRandom(), drawRandom(), drawRandom()};
    // The old program goes first; the new one starts with the generator seeded again, so its draws
    // must repeat the three above.
    m_program.reset();
    m_program = std::make_unique<ProgramFixture>();
    QList<int> withTheEditor = {drawRandom()};
    // Showing the editor builds it; if that seeded the generator again, the next two draws would
    // not match the untouched ones.
    KumiEdit->show();
    withTheEditor << drawRandom() << drawRandom();
    QCOMPARE(withTheEditor, untouched);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
