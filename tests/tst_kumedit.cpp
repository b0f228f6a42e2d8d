// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The editor window: its controls, keyboard, pictures, and what survives hiding it.
#include "kumeditfixture.h"
#include "widgettext.h"

#include <QAbstractButton>
#include <QScreen>
#include <QSignalSpy>

// Each test function, and each data row, gets a fresh editor: init builds it through the fixture
// before the run and cleanup tears it down after, so no record, file or focus carries over from
// one test to the next.
class TestKumiEdit : public QObject, KumiEditFixture
{
    Q_OBJECT
private slots:
    void init() { setUpEditor(); }
    void cleanup() { tearDownEditor(); }

    void controlsHaveTheirDesign_data();
    void controlsHaveTheirDesign();
    void windowIsFixedAndCentred();
    void fivePicturesHaveTwoStates();
    void tabVisitsTheRecordBoxesThenAddAndClear();
    void accessKeysPressTheirButtons_data();
    void accessKeysPressTheirButtons();
    void freshEditorHoldsOneEmptyRecord();
    void hidingKeepsEverythingAndAsksNothing();
};

void TestKumiEdit::controlsHaveTheirDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // no size: a label that fits its text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color"); // invalid: the system's text colour
    QTest::addColumn<QString>("hint");

    const QColor black(Qt::black), green(0, 128, 0), teal(0, 128, 128), navy(0, 0, 128),
        aqua(0, 255, 255);
    // Each row is named after its control, so a failing comparison reports which control differs.
    // The hint defaults to empty, which means that control must have no tooltip at all.
    auto row = [](const char *name, QRect rect, const char *caption, int pixels, bool bold,
                   QColor color, const char *hint = "") {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << rect << QString::fromUtf8(caption)
                                  << pixels << bold << color << QString::fromUtf8(hint);
    };
    row("Edit1", {330, 291, 211, 23}, "", 15, true, black);
    row("Edit2", {43, 14, 497, 23}, "", 15, true, black);
    row("Edit3", {43, 42, 497, 23}, "", 15, true, black);
    // Edit13 is the only box that starts with text and the only green one. windowIsFixedAndCentred
    // also requires it to start hidden.
    row("Edit13", {43, 70, 497, 23}, " /を適当な位置に挿入して下さい。最後は | を入れます。", 15,
        true, green);
    row("Edit12", {43, 98, 232, 23}, "", 15, true, black);
    row("Edit4", {43, 126, 233, 23}, "", 15, true, black);
    row("Edit5", {43, 154, 233, 23}, "", 15, true, black);
    row("Edit6", {43, 182, 233, 23}, "", 15, true, black);
    row("Edit7", {43, 210, 233, 23}, "", 15, true, black);
    row("Edit8", {42, 238, 233, 23}, "", 15, true, black);
    row("Edit9", {43, 266, 233, 23}, "", 15, true, black);
    row("Edit10", {43, 294, 233, 23}, "", 15, true, black);
    row("Edit11", {43, 322, 497, 23}, "", 15, true, black);
    // Labels are given a zero-size rectangle, so controlsHaveTheirDesign compares only their
    // top-left corner and lets them size themselves to their text.
    row("Label5", {9, 24, 0, 0}, "和文", 12, false, teal);
    row("Label6", {9, 53, 0, 0}, "英文", 12, false, teal);
    row("Label8", {9, 79, 0, 0}, "編集", 12, false, teal);
    row("Label10", {9, 107, 0, 0}, "文頭", 12, false, teal);
    row("Label7", {9, 135, 0, 0}, "1-7", 12, false, teal);
    row("Label9", {9, 332, 0, 0}, "文末", 12, false, teal);
    row("Label4", {286, 301, 0, 0}, "タイトル", 12, false, teal);
    // A default-constructed QColor is invalid, so for these controls the test expects whatever
    // colour the application palette gives that widget, not a fixed one.
    row("SpeedButton2", {295, 106, 76, 28}, "編集", 12, false, {},
        "英文を  / で区切ってください。");
    row("SpeedButton1", {381, 106, 76, 28}, "切分け", 12, false, {}, "英文を選択枝に分けます。");
    // The letter after & in each caption is the access key that accessKeysPressTheirButtons
    // presses with Alt.
    row("BitBtn10", {466, 106, 76, 28}, "移動 (&M)", 12, false, {}, "この問題をファイルの末尾へ");
    row("BitBtn5", {295, 143, 76, 28}, "変更 (&H)", 12, false, {});
    row("BitBtn6", {381, 143, 76, 28}, "追加 (&T)", 12, false, {});
    row("BitBtn9", {466, 143, 76, 28}, "クリア (&K)", 12, false, {}, "画面消去");
    row("BitBtn7", {295, 180, 76, 28}, "最後 (&L)", 12, false, {}, "ファイル末尾の問題を表示");
    row("BitBtn8", {381, 180, 76, 28}, "戻る (&B)", 12, false, {});
    row("BitBtn4", {466, 180, 76, 28}, "進む (&F)", 12, false, {});
    row("Bevel1", {296, 218, 107, 31}, "", 12, false, {});
    // Label1 and Label2 sit on either side of Label3's slash and both start at "1", matching the
    // "1/1" a fresh editor shows.
    row("Label1", {304, 224, 37, 21}, "1", 21, true, navy);
    row("Label3", {342, 226, 0, 0}, "/", 16, true, {});
    row("Label2", {357, 224, 37, 21}, "1", 21, true, navy);
    row("StaticText1", {409, 227, 128, 19}, " KumiEdit ver 2.0", 15, true, aqua);
    row("BitBtn2", {294, 255, 76, 28}, "開く (&O)", 12, false, {});
    row("BitBtn3", {381, 255, 76, 28}, "保存 (&S)", 12, false, {});
    row("BitBtn1", {466, 255, 76, 28}, "閉じる(&C)", 12, false, {});
}

void TestKumiEdit::controlsHaveTheirDesign()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, caption);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QColor, color);
    QFETCH(QString, hint);

    QWidget *widget = child(qPrintable(name));
    // A positive width selects a full geometry check; the zero-size label rows fall to the
    // position-only branch.
    if (rect.width() > 0)
        QCOMPARE(widget->geometry(), rect);
    else
        QCOMPARE(widget->pos(), rect.topLeft());
    // Every control in the table must use the same face; only the pixel size and weight vary per
    // row.
    QCOMPARE(widget->font().family(), QString::fromUtf8(kGothicFace));
    QCOMPARE(widget->font().pixelSize(), pixels);
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->toolTip(), hint);

    // The role returned with the text is the one used for the colour check, so the colour is read
    // from the same palette entry the caption is painted with.
    const auto [text, role] = widgetText(widget);
    QCOMPARE(text, caption);
    // QApplication::palette(widget) gives the default palette for that widget's class, so an
    // invalid colour in the table means the control must not override that entry.
    const QColor expected
        = color.isValid() ? color : QApplication::palette(widget).color(QPalette::Active, role);
    QCOMPARE(widget->palette().color(QPalette::Active, role), expected);
}

void TestKumiEdit::windowIsFixedAndCentred()
{
    // The two trailing spaces in the caption are part of the expected value and are compared
    // exactly.
    QCOMPARE(KumiEdit->caption(), Cp932String::fromAscii("KumiEdit  "));
    QCOMPARE(KumiEdit->clientWidth(), 564);
    QCOMPARE(KumiEdit->clientHeight(), 363);
    QMainWindow *window = KumiEdit->window();
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const QRect screen = window->screen()->availableGeometry();
    // One pixel of slack on each axis allows for rounding when an odd width or height is halved.
    QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);

    // The client area's 12 px font is the size most buttons and labels in the design table use.
    QCOMPARE(child("ClientArea")->font().pixelSize(), 12);
    QVERIFY(qobject_cast<QLabel *>(child("Label1"))->alignment() & Qt::AlignRight);
    QVERIFY(qobject_cast<QLabel *>(child("Label2"))->alignment() & Qt::AlignRight);
    QCOMPARE(child("StaticText1")->palette().color(QPalette::Window), QColor(0, 128, 0));
    QVERIFY(child("StaticText1")->autoFillBackground());
    QVERIFY(!child("Edit13")->isVisible());
}

void TestKumiEdit::fivePicturesHaveTwoStates()
{
    // These five buttons carry pictures. At 16 px the disabled image must differ from the normal
    // one, so a disabled button is visibly distinct and not the same picture.
    for (const char *name : {"BitBtn2", "BitBtn3", "BitBtn1", "BitBtn4", "BitBtn8"}) {
        const QIcon icon = qobject_cast<QAbstractButton *>(child(name))->icon();
        QVERIFY2(!icon.availableSizes(QIcon::Normal).isEmpty(), name);
        QVERIFY2(!icon.availableSizes(QIcon::Disabled).isEmpty(), name);
        QVERIFY2(
            icon.pixmap(16, QIcon::Normal).toImage() != icon.pixmap(16, QIcon::Disabled).toImage(),
            name);
    }
    // The other five buttons must have no icon at all.
    for (const char *name : {"BitBtn5", "BitBtn6", "BitBtn7", "BitBtn9", "BitBtn10"})
        QVERIFY2(qobject_cast<QAbstractButton *>(child(name))->icon().isNull(), name);
}

void TestKumiEdit::tabVisitsTheRecordBoxesThenAddAndClear()
{
    // Keyboard focus and Tab handling only take effect once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(KumiEdit->window()));
    click("SpeedButton2"); // shown, so that Tab would reach the split box if it were a stop
    child("Edit2")->setFocus();
    QStringList visited;
    // Thirteen presses cover the ten record boxes from Edit3 to Edit11, then Add and Clear, and
    // then the wrap back to Edit2. This proves the chain closes and skips Edit1, Edit13 and every
    // other button.
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    const QStringList expected = {QStringLiteral("Edit3"), QStringLiteral("Edit12"),
        QStringLiteral("Edit4"), QStringLiteral("Edit5"), QStringLiteral("Edit6"),
        QStringLiteral("Edit7"), QStringLiteral("Edit8"), QStringLiteral("Edit9"),
        QStringLiteral("Edit10"), QStringLiteral("Edit11"), QStringLiteral("BitBtn6"),
        QStringLiteral("BitBtn9"), QStringLiteral("Edit2")};
    QCOMPARE(visited, expected);

    // The title and split boxes still take the focus from a click.
    for (const char *name : {"Edit1", "Edit13"}) {
        // Edit1 and Edit13 are not Tab stops, but a mouse click must still give them focus.
        QTest::mouseClick(child(name), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), child(name));
    }
}

void TestKumiEdit::accessKeysPressTheirButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    const std::pair<Qt::Key, const char *> keys[] = {{Qt::Key_O, "BitBtn2"}, {Qt::Key_S, "BitBtn3"},
        {Qt::Key_C, "BitBtn1"}, {Qt::Key_F, "BitBtn4"}, {Qt::Key_B, "BitBtn8"},
        {Qt::Key_L, "BitBtn7"}, {Qt::Key_H, "BitBtn5"}, {Qt::Key_T, "BitBtn6"},
        {Qt::Key_M, "BitBtn10"}, {Qt::Key_K, "BitBtn9"}};
    // Casting a letter key to char gives its upper-case ASCII code. For example, Qt::Key_O is
    // 0x4F, so the row is named "Alt+O".
    for (const auto &[key, button] : keys)
        QTest::addRow("Alt+%c", static_cast<char>(key)) << int(key) << QString::fromLatin1(button);
}

void TestKumiEdit::accessKeysPressTheirButtons()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QVERIFY(QTest::qWaitForWindowActive(KumiEdit->window()));
    // The spy is attached before the key press so it catches the click the shortcut triggers.
    QSignalSpy clicked(
        qobject_cast<QAbstractButton *>(child(qPrintable(button))), &QAbstractButton::clicked);
    // The key is sent while Edit2 has focus, so the shortcut must work from inside an edit box.
    // QTRY_COMPARE polls because the click can arrive through the event loop.
    QTest::keyClick(child("Edit2"), Qt::Key(key), Qt::AltModifier);
    QTRY_COMPARE(clicked.count(), 1);
}

void TestKumiEdit::freshEditorHoldsOneEmptyRecord()
{
    // Twelve empty lines: one title line plus one eleven-line record, the same layout that
    // record() in the alternatives tests builds.
    QCOMPARE(editorLines(), QByteArrayList(12));
    // Forward, Back and Last on a single empty record must keep the counter at 1/1, leave the
    // boxes empty, change no line and not mark the file as modified.
    for (const char *button : {"BitBtn4", "BitBtn8", "BitBtn7"}) {
        click(button);
        QCOMPARE(counters(), QStringLiteral("1/1"));
        for (const char *box : {"Edit1", "Edit2", "Edit3", "Edit7", "Edit11", "Edit12"})
            QCOMPARE(shown(box), QString());
    }
    QCOMPARE(editorLines(), QByteArrayList(12));
    QVERIFY(!KumiEdit->isModified());
}

void TestKumiEdit::hidingKeepsEverythingAndAsksNothing()
{
    // With 34 lines, one title line plus 33 record lines, the file holds three eleven-line
    // records, which is why the counter later reads 2/3.
    writeFile(QStringLiteral("three.kmd"), fileText(numbered("L", 0, 34)));
    openFile(QStringLiteral("three.kmd"));
    click("BitBtn4");
    type("Edit4", QStringLiteral("changed"));
    click("BitBtn5"); // a change that is not saved
    type("Edit3", QStringLiteral("typed"));
    // The split button shows Edit13 filled from the English box, which is why Edit13 later shows
    // "typed" as well.
    click("SpeedButton2");

    // Closing from the title bar must only hide the editor; the checks that follow show nothing
    // was lost.
    KumiEdit->window()->close(); // the title-bar close box
    QVERIFY(!KumiEdit->visible());
    KumiEdit->show();
    QVERIFY(QTest::qWaitForWindowActive(KumiEdit->window()));
    // Focus reaches Edit1 through events after the window is shown again, so the comparison polls.
    QTRY_COMPARE(QApplication::focusWidget(), child("Edit1"));
    click("BitBtn1");
    QVERIFY(!KumiEdit->visible());
    KumiEdit->show();

    // Both hides kept the position, the unsaved change, the uncommitted typing and the visible
    // split box.
    QCOMPARE(counters(), QStringLiteral("2/3"));
    QCOMPARE(shown("Edit3"), QStringLiteral("typed"));
    QCOMPARE(shown("Edit13"), QStringLiteral("typed"));
    QVERIFY(child("Edit13")->isVisible());
    QCOMPARE(editorLines().at(14), QByteArray("changed"));
    QVERIFY(KumiEdit->isModified());
    // No message was raised on either hide, so hiding never asks whether to save.
    QVERIFY(program().messages.isEmpty());
}

QTEST_MAIN(TestKumiEdit)
#include "tst_kumedit.moc"
