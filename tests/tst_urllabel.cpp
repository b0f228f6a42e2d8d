// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The link label: its colours under the pointer, opening its caption, the hand cursor.
#include "about/URLLabel.h"
#include "platform/screencursors.h"
#include "platform/services.h"
#include "problem/cp932codec.h"

#include <QEnterEvent>
#include <QLabel>
#include <QTest>

namespace {

// kTeal is the label's own palette text colour, set in init. kAqua and kRed are the hot and pushed
// colours that a new link is expected to start with. kBlue differs from both and is used to make a
// setter change something.
const QColor kTeal(0, 128, 128);
const QColor kAqua(0, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Counts the paint events that reach a widget.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets each paint go on to the label, so counting never stops the label
        // from drawing.
        return false;
    }
};

} // namespace

class TestUrlLabel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newLabelHasTheDefaults();
    void colourFollowsThePointer_data();
    void colourFollowsThePointer();
    void colourFollowsTheRealPointer();
    void settersRepaintOnlyOnAChange_data();
    void settersRepaintOnlyOnAChange();
    void pressOpensTheCaption_data();
    void pressOpensTheCaption();
    void everyLabelSharesOneHandCursor();

private:
    // Read from the link's font; colourFollowsThePointer also checks the label's palette, so the
    // two must agree.
    QColor textColour() const { return m_link->font().color; }
    void step(const QString &name);
    void press(Qt::MouseButton button);
    void release(QPoint at);

    // The window is the label's parent, so destroying the window also deletes m_label; m_label is
    // only a view of that.
    std::unique_ptr<QWidget> m_window;
    QLabel *m_label = nullptr;
    std::unique_ptr<TURLLabel> m_link;
    QStringList m_opened;
    std::vector<SeamRestorer> m_seams; // the test's scripts, until cleanup
    // The buttons that press or a double-click step left down and that no release has lifted yet,
    // so cleanup can let them go.
    Qt::MouseButtons m_held;
};

void TestUrlLabel::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 100);
    // A caption that a shell would split or expand, to show that it goes over untouched.
    m_label = new QLabel(QStringLiteral("https://kumiro.example.org/a b&c=$HOME"), m_window.get());
    m_label->setGeometry(20, 20, 200, 20);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, kTeal);
    m_label->setPalette(palette);
    // The palette is set before the link is built, and newLabelHasTheDefaults expects the link's
    // text colour to be that teal.
    m_link = std::make_unique<TURLLabel>(m_label);
    // Every caption the link opens is recorded in m_opened instead of being sent out. The returned
    // restorer is held in m_seams until cleanup clears it.
    m_seams.push_back(setShellOpener([this](const QString &target) { m_opened << target; }));
    m_window->show();
    // The pointer tests that go through the window system and the paint counting both need the
    // window on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestUrlLabel::cleanup()
{
    // Buttons that a test left down would stay down for the next one.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (m_held & button)
            QTest::mouseRelease(m_label, button);
    m_held = {};
    // The link goes first, while the label it wraps still exists, and then the window, which
    // deletes the label.
    m_link.reset();
    m_window.reset();
    m_seams.clear();
    m_opened.clear();
}

void TestUrlLabel::press(Qt::MouseButton button)
{
    m_held |= button;
    QTest::mousePress(m_label, button);
}

void TestUrlLabel::release(QPoint at)
{
    // The stories hold one button at a time.
    const auto button = static_cast<Qt::MouseButton>(m_held.toInt());
    m_held = {};
    QTest::mouseRelease(m_label, button, {}, at);
}

// One step of a pointer's story, as the label receives it.
void TestUrlLabel::step(const QString &name)
{
    const QPoint inside(5, 5);
    // With the label at x = 20 in the window, x = -30 is left of the label and of the whole
    // window.
    const QPoint outside(-30, 50);
    if (name == QLatin1String("enter")) {
        // Sent straight to the label, so an enter arrives even while a button is down, which the
        // window system would hold back.
        QEnterEvent event(inside, inside, m_label->mapToGlobal(inside));
        QCoreApplication::sendEvent(m_label, &event);
    } else if (name == QLatin1String("leave")) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(m_label, &event);
    } else if (name == QLatin1String("press")) {
        press(Qt::LeftButton);
    } else if (name == QLatin1String("press-right")) {
        press(Qt::RightButton);
    } else if (name == QLatin1String("double-click")) {
        // mouseDClick delivers only the double-click event, with no release, so the left button is
        // marked held for a later release or for cleanup.
        m_held |= Qt::LeftButton;
        QTest::mouseDClick(m_label, Qt::LeftButton);
    } else if (name == QLatin1String("release-inside")) {
        release(inside);
    } else if (name == QLatin1String("release-outside")) {
        release(outside);
    } else if (name == QLatin1String("drag-out")) {
        QTest::mouseMove(m_label, outside);
    } else if (name == QLatin1String("drag-in")) {
        QTest::mouseMove(m_label, inside);
    } else if (name == QLatin1String("hot-blue")) {
        m_link->setHotColor(kBlue);
    } else if (name == QLatin1String("track-off")) {
        m_link->setHotTrack(false);
    } else if (name == QLatin1String("track-on")) {
        m_link->setHotTrack(true);
    } else {
        // A misspelt step fails the row instead of being skipped silently.
        QFAIL(qPrintable(QStringLiteral("no such step: ") + name));
    }
}

void TestUrlLabel::newLabelHasTheDefaults()
{
    QCOMPARE(m_link->hotColor(), kAqua);
    QCOMPARE(m_link->pushedColor(), kRed);
    QVERIFY(m_link->hotTrack());
    QVERIFY(!m_link->executable);
    // The link also sets the label's hand cursor; everyLabelSharesOneHandCursor checks that
    // cursor's shape.
    QCOMPARE(m_link->cursor(), kHandPointCursor);
    QCOMPARE(textColour(), kTeal);

    // The design turns executable on; nothing else of the label's changes with it.
    auto *designed = new QLabel(m_window.get());
    // The property is set on the label before the link is built, and the link's constructor picks
    // it up.
    designed->setProperty("executable", true);
    const TURLLabel link(designed);
    QVERIFY(link.executable);
    QVERIFY(link.hotTrack());
}

void TestUrlLabel::colourFollowsThePointer_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QColor>("colour");

    // Expected colours: hot while the pointer is over the label, pushed while a button went down
    // over it, and the label's own teal otherwise. Coming back with the button still held shows
    // hot, not pushed. For example, "enter press leave enter" ends in aqua.
    QTest::addRow("pointer over") << "enter" << kAqua;
    QTest::addRow("pointer gone") << "enter leave" << kTeal;
    QTest::addRow("pressed") << "enter press" << kRed;
    QTest::addRow("pressed with the right button") << "enter press-right" << kRed;
    QTest::addRow("released inside") << "enter press release-inside" << kAqua;
    QTest::addRow("right button released inside") << "enter press-right release-inside" << kAqua;
    QTest::addRow("released outside") << "enter press release-outside" << kTeal;
    QTest::addRow("left while pressed") << "enter press leave" << kTeal;
    QTest::addRow("back while pressed") << "enter press leave enter" << kAqua;
    QTest::addRow("dragged out") << "enter press drag-out" << kTeal;
    QTest::addRow("dragged out and back") << "enter press drag-out drag-in" << kAqua;
    QTest::addRow("dragged out, released, left")
        << "enter press drag-out release-outside leave" << kTeal;
    // The double-click event counts as a fresh press, so the label turns red again after the
    // earlier release.
    QTest::addRow("second press of a double-click")
        << "enter press release-inside double-click" << kRed;
    QTest::addRow("pressed before any enter, released outside") << "press release-outside" << kTeal;
    QTest::addRow("leave without an enter") << "leave" << kTeal;
    // setHotColor does not recolour a label that is already hot. The blue shows only at the next
    // enter.
    QTest::addRow("new hot colour waits for the next enter") << "enter hot-blue" << kAqua;
    QTest::addRow("new hot colour at the next enter") << "enter hot-blue leave enter" << kBlue;
    // Turning tracking off drops the label to teal at once, even while it is pushed. With tracking
    // off, neither the hot colour nor the pushed colour ever appears.
    QTest::addRow("hot tracking off while hot") << "enter track-off" << kTeal;
    QTest::addRow("hot tracking off while pushed") << "enter press track-off" << kTeal;
    QTest::addRow("hot tracking off, then pointer and press")
        << "track-off enter press release-inside enter" << kTeal;
    // Turning tracking on while the pointer is already over the label does not make it hot by
    // itself, and after a release outside the label ends teal.
    QTest::addRow("hot tracking on while over it, released outside")
        << "track-off enter track-on press release-outside" << kTeal;
}

void TestUrlLabel::colourFollowsThePointer()
{
    QFETCH(QString, steps);
    QFETCH(QColor, colour);

    // Steps are separated by single spaces and run in order on the same label.
    for (const QString &name : steps.split(QLatin1Char(' ')))
        step(name);
    QCOMPARE(textColour(), colour);
    QCOMPARE(m_label->palette().color(QPalette::WindowText), colour);
}

// The same story told by the window system, which holds back enter and leave while a button
// is down.
void TestUrlLabel::colourFollowsTheRealPointer()
{
    QWindow *window = m_window->windowHandle();
    const QPoint over = m_label->geometry().center();
    // (260, 80) lies inside the 300 by 100 window but outside the label, which spans x 20 to 220
    // and y 20 to 40.
    const QPoint away(260, 80);

    QTest::mouseMove(window, over);
    QCOMPARE(textColour(), kAqua);
    QTest::mousePress(window, Qt::LeftButton, {}, over);
    QCOMPARE(textColour(), kRed);
    // Leaving with the button down brings back teal, although the window system sends the leave
    // only later.
    QTest::mouseMove(window, away);
    QCOMPARE(textColour(), kTeal);
    QTest::mouseMove(window, over);
    QCOMPARE(textColour(), kAqua);
    QTest::mouseMove(window, away);
    QTest::mouseRelease(window, Qt::LeftButton, {}, away);
    QCOMPARE(textColour(), kTeal);
    QTest::mouseMove(window, over);
    QCOMPARE(textColour(), kAqua);
    // A full click over the label ends with the button up, so the label is hot again rather than
    // pushed.
    QTest::mouseClick(window, Qt::LeftButton, {}, over);
    QCOMPARE(textColour(), kAqua);
    QTest::mouseMove(window, away);
    QCOMPARE(textColour(), kTeal);
}

void TestUrlLabel::settersRepaintOnlyOnAChange_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("changed");
    for (const char *setting : {"hotTrack", "hotColor", "pushedColor"}) {
        QTest::addRow("%s kept", setting) << QString::fromLatin1(setting) << false;
        QTest::addRow("%s changed", setting) << QString::fromLatin1(setting) << true;
    }
}

void TestUrlLabel::settersRepaintOnlyOnAChange()
{
    QFETCH(QString, setting);
    QFETCH(bool, changed);

    QCoreApplication::processEvents(); // paints still pending from the window's start
    PaintCounter paints;
    m_label->installEventFilter(&paints);
    // In the "kept" rows each setter gets the value it already has: tracking on, kAqua and kRed,
    // the defaults checked in newLabelHasTheDefaults. setHotTrack(!changed) gives true when the
    // value is kept and false when it changes.
    if (setting == QLatin1String("hotTrack"))
        m_link->setHotTrack(!changed);
    else if (setting == QLatin1String("hotColor"))
        m_link->setHotColor(changed ? kBlue : kAqua);
    else
        m_link->setPushedColor(changed ? kBlue : kRed);
    // No events are processed between the setter and this check, so only a paint delivered during
    // the setter's own call is counted.
    QCOMPARE(paints.count > 0, changed);
}

void TestUrlLabel::pressOpensTheCaption_data()
{
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("hotTrack");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("opened");

    // Any mouse button opens the caption, and tracking does not matter. A double-click opens it
    // twice: once for the click's press and once for the double-click event.
    QTest::addRow("not executable") << false << true << Qt::LeftButton << false << 0;
    QTest::addRow("left button") << true << true << Qt::LeftButton << false << 1;
    QTest::addRow("right button") << true << true << Qt::RightButton << false << 1;
    QTest::addRow("middle button") << true << true << Qt::MiddleButton << false << 1;
    QTest::addRow("without hot tracking") << true << false << Qt::LeftButton << false << 1;
    QTest::addRow("double-click") << true << true << Qt::LeftButton << true << 2;
}

void TestUrlLabel::pressOpensTheCaption()
{
    QFETCH(bool, executable);
    QFETCH(bool, hotTrack);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, doubleClick);
    QFETCH(int, opened);

    m_link->executable = executable;
    m_link->setHotTrack(hotTrack);
    // A double-click reaches a widget as a press, a release, a double-click and a release.
    QTest::mouseClick(m_label, button);
    if (doubleClick) {
        QTest::mouseDClick(m_label, button);
        QTest::mouseRelease(m_label, button);
    }
    QCOMPARE(m_opened.size(), opened);
    for (const QString &target : std::as_const(m_opened))
        QCOMPARE(target, QStringLiteral("https://kumiro.example.org/a b&c=$HOME"));
    if (!hotTrack)
        QCOMPARE(textColour(), kTeal);
}

void TestUrlLabel::everyLabelSharesOneHandCursor()
{
    auto *second = new QLabel(m_window.get());
    const TURLLabel link(second);
    // A second label does not add a second cursor: the hand is registered once, under
    // kHandPointCursor.
    QCOMPARE(screenCursorNumbers(), QList<int> {kHandPointCursor});

    const QCursor hand = screenCursor(kHandPointCursor);
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    // The hot spot (7, 1) is the pixel where a click lands. The alpha checks below show that it is
    // the topmost drawn pixel of the picture.
    QCOMPARE(hand.hotSpot(), QPoint(7, 1));
    QCOMPARE(hand.pixmap().size(), QSize(32, 32));
    for (const QLabel *label : {m_label, second}) {
        QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(label->cursor().hotSpot(), QPoint(7, 1));
    }
    // Where the pointer touches: the fingertip is drawn, the pixel above it is clear.
    const QImage picture = hand.pixmap().toImage();
    QCOMPARE(qAlpha(picture.pixel(7, 1)), 255);
    QCOMPARE(qAlpha(picture.pixel(7, 0)), 0);
}

QTEST_MAIN(TestUrlLabel)
#include "tst_urllabel.moc"
