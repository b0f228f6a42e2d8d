// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The main window for a learner who cannot see it well: the names a screen reader reads, what
// is announced, the voice guide and the desktop's colours. tst_screenreader reads the same
// through the real accessibility bus.
#include "platform/desktopcolours.h"
#include "platform/sound.h"
#include "platform/speech.h"
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "tests/support/programfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// Drives the main window Form1 through a ProgramFixture, as a learner would. It checks what a
// screen reader is told, what the speech seam hears and which palettes the widgets end up with.
class TestReadingAids : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scoreIsReadWithWhatItCounts();
    void choicesAreReadWithTheirKeys();
    void questionAndVerdictAreAnnounced_data();
    void questionAndVerdictAreAnnounced();
    void voiceGuide_data();
    void voiceGuide();
    void highContrastFollowsTheDesktopAndComesBack();
    void highContrastTextIsReadable_data();
    void highContrastTextIsReadable();
    void readingSettingsAreRemembered();

private:
    // Opens a generated drill with the given number of answerable records through the same dialog
    // and button a learner uses.
    void open(int records = 2);
    QAbstractButton *button(const char *name) const;
    QAccessibleInterface *readerOf(const char *name) const;
    QString spokenName(const char *name) const;
    void clickGroup(const char *caption);

    // Rebuilt in init() and torn down in cleanup(). The high-contrast tests replace it partway
    // through so that a new program starts under a chosen desktop palette.
    std::unique_ptr<ProgramFixture> m_program;
    QTemporaryDir m_dir;
    // Each SeamRestorer puts back a seam this test replaced, such as the random source or the
    // sound player.
    std::vector<SeamRestorer> m_seams;
};

void TestReadingAids::init()
{
    m_program = std::make_unique<ProgramFixture>();
    // A random source that always returns 0 makes the draw repeatable, so each button's caption
    // and each announced text are the same on every run.
    m_seams.push_back(setRandomSource([] { return 0; }));
    m_seams.push_back(setSoundPlayer([](const QString &) {}));
    Form1->show();
}

void TestReadingAids::cleanup()
{
    // The program goes first, while the fixed random source and the silent sound player are still
    // installed; the seams are restored after it.
    m_program.reset();
    m_seams.clear();
}

void TestReadingAids::open(int records)
{
    // The file name is fixed, so each call writes over the drill of an earlier call in the same
    // test.
    const QString path = m_dir.filePath(QStringLiteral("drill.kmd"));
    ProblemFiles::write(path, ProblemFiles::answerable(records));
    // The queued path answers the next file dialog, which the BitBtn1 click opens.
    m_program->dialogAnswers << path;
    Form1->BitBtn1.click();
    // The drill must open without any message box, or the test stops here.
    QCOMPARE(m_program->messages.size(), 0);
}

QAbstractButton *TestReadingAids::button(const char *name) const
{
    // Finds a button by its object name anywhere in Form1's window. It returns null when none has
    // that name.
    return Form1->window()->findChild<QAbstractButton *>(QLatin1String(name));
}

QAccessibleInterface *TestReadingAids::readerOf(const char *name) const
{
    QWidget *widget = Form1->window()->findChild<QWidget *>(QLatin1String(name));
    return QAccessible::queryAccessibleInterface(widget);
}

QString TestReadingAids::spokenName(const char *name) const
{
    // The widget must exist, because the interface is used without a check.
    return readerOf(name)->text(QAccessible::Name);
}

// Clicks the first enabled choice button whose caption equals the group. Btn7 is not searched: the
// tests click it to submit an answer. A group that was already used is skipped, because used
// groups are disabled.
void TestReadingAids::clickGroup(const char *caption)
{
    for (const char *name : {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn8"}) {
        if (button(name)->isEnabled() && button(name)->text() == QLatin1String(caption)) {
            QTest::mouseClick(button(name), Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button shows %1").arg(QLatin1String(caption))));
}

void TestReadingAids::scoreIsReadWithWhatItCounts()
{
    // open() with its default two records: the count the reader hears for 問題数 is the record count.
    open();
    QCOMPARE(spokenName("soumon"), QStringLiteral("問題数 2"));
    QVERIFY(readerOf("Label5")->state().invisible); // the "%" is part of 正答率
    Form1->NEXT.click();
    clickGroup("have");
    QCOMPARE(spokenName("Label2"), QStringLiteral("答え I have"));
    // Only one group has been chosen, so the answer is incomplete and counts as wrong.
    Form1->Btn7.click(); // wrong: "I have pen."
    Form1->NEXT.click();
    clickGroup("have");
    clickGroup("a");
    Form1->Btn7.click();
    // The second question is answered in full. One right out of two asked makes 50, read as one
    // name with the percent sign attached.
    QCOMPARE(spokenName("pst"), QStringLiteral("正答率 50%"));
    QCOMPARE(spokenName("seikai"), QStringLiteral("正答数 1"));
    QCOMPARE(spokenName("monsu"), QStringLiteral("出題数 2"));
}

void TestReadingAids::choicesAreReadWithTheirKeys()
{
    open();
    Form1->NEXT.click();
    QStringList keyed;
    int unavailable = 0;
    // readingOrder() lists the seven choice buttons. Those with an empty caption must be silent to
    // a reader yet stay enabled, so the design looks and clicks the same.
    for (TButton *choice : Form1->readingOrder()) {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(choice->widget());
        if (choice->caption().empty()) {
            // Unavailable to a screen reader, unchanged for the eye and the mouse.
            QVERIFY(reader->state().disabled);
            QVERIFY(!reader->state().focusable);
            QVERIFY(reader->actionInterface()->actionNames().isEmpty());
            QVERIFY(choice->widget()->isEnabled());
            ++unavailable;
        } else {
            keyed << reader->text(QAccessible::Name);
            // The key offered for the press is the first character of the spoken name, which is
            // the number before the colon.
            QCOMPARE(reader->actionInterface()->keyBindingsForAction(
                         QAccessibleActionInterface::pressAction()),
                {keyed.last().left(1)});
        }
    }
    // Numbered in reading order, where the draw put them.
    QCOMPARE(keyed, (QStringList {"1: a", "2: have"}));
    // Seven buttons and two groups leave five without a caption.
    QCOMPARE(unavailable, 5);
    // Looks up a keyed choice by its caption. It returns null if none matches, so the calls below
    // depend on "have" and "a" still being listed after a click.
    const auto reader = [](const char *caption) {
        for (TButton *choice : Form1->keyedChoices()) {
            if (choice->caption() == cp932(caption))
                return QAccessible::queryAccessibleInterface(choice->widget());
        }
        return static_cast<QAccessibleInterface *>(nullptr);
    };
    // A group used is pressed no more: without its key, as the button shows none.
    clickGroup("have");
    QCOMPARE(reader("have")->text(QAccessible::Name), QStringLiteral("have"));
    QVERIFY(reader("have")->state().disabled);
    // The accessible press is the click.
    reader("a")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // QTRY waits, in case the accessible press reaches the click handler only through the event
    // loop.
    QTRY_COMPARE(Form1->Label2.caption(), cp932("I have a"));
}

void TestReadingAids::questionAndVerdictAreAnnounced_data()
{
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("verdict");
    // A wrong answer is announced with the model sentence and the first group that differs. When a
    // group is missing, that is the record's last group, "pen.".
    QTest::addRow("right") << QStringList {"have", "a"} << QStringLiteral("正解。I have a pen.");
    QTest::addRow("wrong group") << QStringList {
        "a", "have"} << QStringLiteral("不正解。正しい答え: I have a pen.　最初のまちがい: a");
    QTest::addRow("a group missing: the end") << QStringList {
        "have"} << QStringLiteral("不正解。正しい答え: I have a pen.　最初のまちがい: pen.");
}

void TestReadingAids::questionAndVerdictAreAnnounced()
{
    QFETCH(QStringList, groups);
    QFETCH(QString, verdict);
    open();
    Form1->NEXT.click();
    // NEXT announces the question and its head at once, before any group is clicked.
    QCOMPARE(Form1->lastAnnouncement(), QStringLiteral("問題: Q1　書き出し: I"));
    for (const QString &group : groups)
        clickGroup(qPrintable(group));
    Form1->Btn7.click();
    QCOMPARE(Form1->lastAnnouncement(), verdict);
    // The notification covers nothing of the design.
    auto *notice = Form1->window()->findChild<QLabel *>(QStringLiteral("Announcement"));
    // The label that carries announcements has no size, so it never covers the designed layout.
    // Its Notification role is what makes readers speak it.
    QCOMPARE(notice->size(), QSize(0, 0));
    QCOMPARE(readerOf("Announcement")->role(), QAccessible::Notification);
}

void TestReadingAids::voiceGuide_data()
{
    QTest::addColumn<bool>("japaneseVoice");
    QTest::addColumn<bool>("right");
    // Each row lists the sentences the speaker must hear, in order. A Japanese voice adds the
    // question "Q1" and Japanese verdict words; otherwise the verdict is said in English. The
    // groups are heard only because they are clicked only in the right rows.
    QTest::addColumn<QStringList>("said");
    // 読み上げ is on too: the model sentence waits for the verdict.
    QTest::addRow("English voice only, right")
        << false << true << QStringList {"have", "a", "Correct.", "I have a pen."};
    QTest::addRow("English voice only, wrong")
        << false << false << QStringList {"Wrong.", "I have a pen."};
    QTest::addRow("Japanese voice, right")
        << true << true << QStringList {"Q1", "have", "a", "正解", "I have a pen."};
    QTest::addRow("Japanese voice, wrong")
        << true << false << QStringList {"Q1", "不正解", "I have a pen."};
}

void TestReadingAids::voiceGuide()
{
    QFETCH(bool, japaneseVoice);
    QFETCH(bool, right);
    QFETCH(QStringList, said);
    QStringList heard;
    // The replacement speaker keeps every non-empty sentence. Its second argument says whether a
    // Japanese voice is offered. The original speaker returns when `speaker` goes out of scope.
    const SeamRestorer speaker = Speech::setSpeaker(
        [&heard](const QString &sentence, Speech::Rate) {
            if (!sentence.isEmpty())
                heard << sentence;
        },
        japaneseVoice);
    open();
    // Both 読み上げ and the voice guide are turned on before the question is drawn.
    Form1->Speak1.click();
    Form1->VoiceGuide1.click();
    Form1->NEXT.click();
    if (right) {
        clickGroup("have");
        clickGroup("a");
    }
    Form1->Btn7.click();
    QCOMPARE(heard, said);
    // Off again: only 読み上げ speaks.
    heard.clear();
    Form1->VoiceGuide1.click();
    Form1->NEXT.click();
    clickGroup("have");
    Form1->Btn7.click();
    // With the guide off, only the model sentence of 読み上げ is heard, even though a group was
    // clicked.
    QCOMPARE(heard, QStringList {"I have a pen."});
}

void TestReadingAids::highContrastFollowsTheDesktopAndComesBack()
{
    // A desktop with a dark theme, there before the program starts as a learner's is.
    m_program.reset();
    QPalette dark {QColor(Qt::black)};
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(dark);
    // The scope guard puts the desktop palette back even when a failed QCOMPARE leaves the test
    // early.
    const auto restore = qScopeGuard([desktop] { QApplication::setPalette(desktop); });
    m_program = std::make_unique<ProgramFixture>();
    open();
    QWidget *sentence = Form1->Label1.widget();
    const QRect place = sentence->geometry();
    const auto text = [sentence] { return sentence->palette().color(QPalette::WindowText); };
    const auto box = [sentence] { return sentence->palette().color(QPalette::Window); };
    const QColor designText = text();
    // Before high contrast, the sentence keeps the design's white box even on a dark desktop.
    QCOMPARE(box(), QColor(Qt::white));
    Form1->HighContrast1.click();
    QCOMPARE(text(), QColor(Qt::white));
    QCOMPARE(box(), QColor(Qt::black));
    // NEXT sets the sentence black, for when the design's colours come back.
    Form1->NEXT.click();
    QCOMPARE(text(), QColor(Qt::white));
    Form1->HighContrast1.click();
    QCOMPARE(text(), QColor(Qt::black));
    QVERIFY(designText != QColor(Qt::black));
    QCOMPARE(box(), QColor(Qt::white));
    // Switching colours must not move or resize the sentence.
    QCOMPARE(sentence->geometry(), place);
}

namespace {
// A desktop's palette from its window, text, box, button and disabled text colours.
QPalette desktopPalette(QRgb window, QRgb text, QRgb box, QRgb button, QRgb disabled, QRgb link)
{
    // The QPalette(button, window) constructor derives the other roles. The calls below then set
    // every role the readability check reads, including the Disabled group.
    QPalette palette {QColor(button), QColor(window)};
    palette.setColor(QPalette::Window, QColor(window));
    palette.setColor(QPalette::Base, QColor(box));
    palette.setColor(QPalette::Button, QColor(button));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor(text));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(disabled));
    // The selection colours are the text and window colours swapped.
    palette.setColor(QPalette::Highlight, QColor(text));
    palette.setColor(QPalette::HighlightedText, QColor(window));
    palette.setColor(QPalette::Link, QColor(link));
    return palette;
}

// What is painted behind @p widget: its own background or that of the first parent with one.
QColor backgroundOf(const QWidget *widget, QPalette::ColorGroup group, QPalette::ColorRole role)
{
    // The walk upward happens only for the Window role. It stops at the first widget that fills
    // its own background, or at the top-level window. A label without autoFillBackground therefore
    // reports its parent's colour.
    while (!widget->isWindow() && !widget->autoFillBackground() && role == QPalette::Window)
        widget = widget->parentWidget();
    return widget->palette().color(group, role);
}
} // namespace

// With ハイコントラスト on, every text the window shows has a contrast of 7:1 or more against
// what lies behind it, the mark of a wrong answer too, on any desktop: the desktop's colours where
// they give it, the program's own where they do not.
void TestReadingAids::highContrastTextIsReadable_data()
{
    QTest::addColumn<bool>("setDesktop");
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("desktopKept");
    // desktopKept is true only where the desktop's own colours already reach 7:1. There the window
    // must keep the desktop's Window colour; everywhere else it must use its own.
    QTest::addRow("none") << false << QPalette() << false;
    // Grey window, white boxes, pale disabled text, a blue that is dim on grey.
    QTest::addRow("light desktop")
        << true << desktopPalette(0xf6f5f4, 0x2e3436, 0xffffff, 0xededed, 0x8b8e8f, 0x1b6acb)
        << false;
    QTest::addRow("dark desktop") << true
                                  << desktopPalette(
                                         0x353535, 0xeeeeec, 0x2d2d2d, 0x444444, 0x919190, 0x3584e4)
                                  << false;
    QTest::addRow("high-contrast desktop")
        << true << desktopPalette(0x000030, 0xffffff, 0x000030, 0x000030, 0xc0c0c0, 0x00ffff)
        << true;
}

void TestReadingAids::highContrastTextIsReadable()
{
    QFETCH(bool, setDesktop);
    QFETCH(QPalette, desktop);
    QFETCH(bool, desktopKept);
    // The program is rebuilt after the chosen desktop palette is installed. The "none" row keeps
    // whatever palette the application already had.
    m_program.reset();
    const QPalette before = QApplication::palette();
    if (setDesktop)
        QApplication::setPalette(desktop);
    const auto restore = qScopeGuard([before] { QApplication::setPalette(before); });
    m_program = std::make_unique<ProgramFixture>();
    Form1->show();
    open();
    Form1->NEXT.click();
    clickGroup("a");
    // A wrong answer makes the answer line show the mark, so its colour is checked too.
    Form1->Btn7.click(); // wrong: the mark is shown
    Form1->HighContrast1.click();

    QWidget *window = Form1->window();
    // The window follows the desktop exactly when desktopKept says it should.
    QCOMPARE(window->palette().color(QPalette::Window)
            == QApplication::palette().color(QPalette::Window),
        desktopKept);
    QStringList faults;
    // Every failing pair is collected with its colours and ratio, so one run reports all of them
    // instead of stopping at the first.
    const auto check = [&](const QWidget *widget, const QColor &text, const QColor &background,
                           const char *what) {
        const double ratio = DesktopColours::contrast(text, background);
        if (ratio < DesktopColours::minimumContrast)
            faults << QStringLiteral("%1 %2: %3 on %4 is %5:1")
                          .arg(widget->objectName(), QLatin1String(what), text.name(),
                              background.name())
                          .arg(ratio, 0, 'f', 2);
    };
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        // Only widgets that would be visible in the window are checked. Enabled widgets are
        // checked in both the Active and Inactive groups; disabled widgets are checked in the
        // Disabled group.
        if (!widget->isVisibleTo(window))
            continue;
        const QPalette &palette = widget->palette();
        const auto groups = widget->isEnabled()
            ? QList<QPalette::ColorGroup> {QPalette::Active, QPalette::Inactive}
            : QList<QPalette::ColorGroup> {QPalette::Disabled};
        for (const auto group : groups) {
            // Each kind is paired with the colours it is painted with: labels against what lies
            // behind them, button captions against the button and line edits against their base.
            // Other widgets are not checked.
            if (qobject_cast<const QLabel *>(widget))
                check(widget, palette.color(group, QPalette::WindowText),
                    backgroundOf(widget, group, QPalette::Window), "text");
            else if (qobject_cast<const QAbstractButton *>(widget))
                check(widget, palette.color(group, QPalette::ButtonText),
                    palette.color(group, QPalette::Button), "caption");
            else if (qobject_cast<const QLineEdit *>(widget))
                check(widget, palette.color(group, QPalette::Text),
                    palette.color(group, QPalette::Base), "text");
        }
    }
    // The mark, in the colour the answer line's text gives it.
    const auto *answer = window->findChild<QLabel *>(QStringLiteral("Label2"));
    // The mark's colour is read from the answer label's rich text as the first lowercase
    // "color:#rrggbb". A missing match fails with the text shown.
    const QRegularExpressionMatch mark
        = QRegularExpression(QStringLiteral("color:(#[0-9a-f]{6})")).match(answer->text());
    QVERIFY2(mark.hasMatch(), qPrintable(answer->text()));
    check(answer, QColor(mark.captured(1)),
        backgroundOf(answer, QPalette::Active, QPalette::Window), "mark");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // Off again, the design's mark is back with the design's colours.
    Form1->HighContrast1.click();
    // The design's mark colour comes back as soon as high contrast is turned off.
    QVERIFY(answer->text().contains(QStringLiteral("#d55e00")));
}

void TestReadingAids::readingSettingsAreRemembered()
{
    Form1->VoiceGuide1.click();
    Form1->HighContrast1.click();
    m_program.reset();
    // Run::Again starts the program as a second run, which must find both switches on from the
    // first.
    m_program = std::make_unique<ProgramFixture>(ProgramFixture::Run::Again);
    QVERIFY(Form1->VoiceGuide1.checked());
    QVERIFY(Form1->HighContrast1.checked());
    // The restored high contrast uses the same palette that highContrastPalette derives from the
    // current desktop palette.
    QCOMPARE(Form1->Label1.widget()->palette().color(QPalette::Window),
        DesktopColours::highContrastPalette(QApplication::palette()).color(QPalette::Window));
}

QTEST_MAIN(TestReadingAids)
#include "tst_readingaids.moc"
