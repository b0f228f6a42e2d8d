// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The version window as the program creates it, second of the four windows.
#include "about/unit1.h"
#include "editor/kumedit.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "platform/tapplication.h"
#include "problem/cp932codec.h"
#include "quiz/kumiro22.h"
#include "results/unit2.h"

#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Each test function gets a fresh application with the four forms created in the program's order,
// AboutBox second, and only Form1 shown; cleanup destroys them all.
class TestAboutBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowHasItsDesign();
    void controlsHaveTheirDesign_data();
    void controlsHaveTheirDesign();
    void linksOpenTheirCaptionOnEveryPress_data();
    void linksOpenTheirCaptionOnEveryPress();
    void showingTwiceShowsOneWindow();
    void keyHidesLikeOk_data();
    void keyHidesLikeOk();
    void okAndCloseBoxOnlyHide_data();
    void okAndCloseBoxOnlyHide();
    void centredFirstThenWhereTheUserLeftIt();

private:
    // Looks a widget up by object name among all descendants of the version window, not only its
    // direct children.
    QWidget *child(const char *name) const
    {
        return AboutBox->window()->findChild<QWidget *>(QLatin1String(name));
    }
    void showBox();

    std::unique_ptr<TApplication> m_application;
    QList<MessageRequest> m_messages;
    // Each target the shell opener was asked to open, in order.
    QStringList m_opened;
    std::vector<SeamRestorer> m_seams; // the test's scripts, until cleanup
};

// The seams come before the application so that nothing the forms do while being created can reach
// a real message box or the real shell.
void TestAboutBox::init()
{
    m_seams.push_back(setMessageBoxHandler([this](const MessageRequest &request) {
        m_messages << request;
        return MessageAnswer::Ok;
    }));
    m_seams.push_back(setShellOpener([this](const QString &target) { m_opened << target; }));
    m_application = std::make_unique<TApplication>();
    m_application->setTitle(Cp932String::fromAscii("kumiro21"));
    m_application->createForm(Form1);
    m_application->createForm(AboutBox);
    m_application->createForm(Form2);
    m_application->createForm(KumiEdit);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1->window()));
}

// Destroying the application must also clear the AboutBox pointer, and any message box raised
// during a test fails it here.
void TestAboutBox::cleanup()
{
    m_application.reset();
    QVERIFY(!AboutBox);
    QCOMPARE(m_messages.size(), 0);
    m_messages.clear();
    m_opened.clear();
    m_seams.clear();
}

// Waits until the version window is active, not merely exposed, so focus and key tests act on it.
void TestAboutBox::showBox()
{
    AboutBox->show();
    QVERIFY(QTest::qWaitForWindowActive(AboutBox->window()));
}

void TestAboutBox::windowHasItsDesign()
{
    // The form exists hidden until shown; its client size is checked before showing.
    QVERIFY(!AboutBox->visible());
    QCOMPARE(AboutBox->caption(), cp932("ﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(AboutBox->clientWidth(), 298);
    QCOMPARE(AboutBox->clientHeight(), 213);

    showBox();
    QMainWindow *window = AboutBox->window();
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The icon carries only one 32 by 32 image.
    QCOMPARE(window->windowIcon().availableSizes(), QList<QSize> {QSize(32, 32)});

    const QFont font = child("ClientArea")->font();
    QCOMPARE(font.family(), QString::fromUtf8(kGothicFace));
    QCOMPARE(font.pixelSize(), 12);

    auto *panel = qobject_cast<QFrame *>(child("Panel1"));
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(8, 8, 281, 161));
    QCOMPARE(panel->frameShape(), QFrame::Box);
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);

    auto *icon = qobject_cast<QLabel *>(child("ProgramIcon"));
    QVERIFY(icon);
    QCOMPARE(icon->parentWidget(), panel);
    QCOMPARE(icon->geometry(), QRect(8, 8, 41, 41));
    // The program icon is shown at its own 32 pixel size inside a 41 pixel label, not stretched.
    QCOMPARE(icon->pixmap().size(), QSize(32, 32));
    QVERIFY(!icon->hasScaledContents());
}

void TestAboutBox::controlsHaveTheirDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");

    // Each row names one label in Panel1 with its position, caption, pixel size, weight, slant and
    // text colour.
    const QColor green(0, 128, 0), maroon(128, 0, 0), teal(0, 128, 128);
    auto row = [](const char *name, QPoint at, const char *caption, int pixels, bool bold,
                   bool italic, QColor colour) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << at << QString::fromUtf8(caption)
                                  << pixels << bold << italic << colour;
    };
    row("ProductName", {87, 16}, "ＫＵＭＩＲＯ", 27, true, false, green);
    // The caption ends in a space, which the comparison keeps.
    row("Version", {107, 46}, "Version 2.1 ", 19, true, true, maroon);
    row("Copyright", {27, 80}, "Copyright (C) The KUMIRO authors", 15, false, false, teal);
    row("URLLabel1", {16, 104}, "https://kumiro.example.org/", 13, false, false, teal);
    row("URLLabel2", {35, 128}, "mailto:kumiro@example.org", 15, false, false, teal);
}

void TestAboutBox::controlsHaveTheirDesign()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QString, caption);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);

    auto *label = qobject_cast<QLabel *>(child(qPrintable(name)));
    QVERIFY(label);
    QCOMPARE(label->parentWidget(), child("Panel1"));
    QCOMPARE(label->pos(), at);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->font().pixelSize(), pixels);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().italic(), italic);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // Sized to its text, and the text stays inside the panel's bevels.
    QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(caption));
    QVERIFY(label->geometry().right() < child("Panel1")->width() - 2);
}

void TestAboutBox::linksOpenTheirCaptionOnEveryPress_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addRow("home page") << "URLLabel1"
                               << "https://kumiro.example.org/";
    QTest::addRow("mail") << "URLLabel2"
                          << "mailto:kumiro@example.org";
}

// Both links must open their caption through the shell opener each time, not only on the first
// click, and leave the box open.
void TestAboutBox::linksOpenTheirCaptionOnEveryPress()
{
    QFETCH(QString, name);
    QFETCH(QString, target);

    // Picks the label object itself for the row, since the hover and cursor properties belong to
    // it rather than to its widget.
    const TURLLabel &link
        = name == QLatin1String("URLLabel1") ? AboutBox->URLLabel1 : AboutBox->URLLabel2;
    QVERIFY(link.executable);
    QVERIFY(link.hotTrack());
    QCOMPARE(link.hotColor(), QColor(0, 255, 255));
    QCOMPARE(link.pushedColor(), QColor(255, 0, 0));
    QCOMPARE(link.cursor(), kHandPointCursor);
    // The hand cursor's hot spot, checked on the widget actually shown.
    QCOMPARE(link.widget()->cursor().hotSpot(), QPoint(7, 1));

    showBox();
    QTest::mouseClick(child(qPrintable(name)), Qt::LeftButton);
    QTest::mouseClick(child(qPrintable(name)), Qt::LeftButton);
    QCOMPARE(m_opened, QStringList({target, target}));
    QVERIFY(AboutBox->visible());
}

// Counts visible top-level windows by the box's caption, so a second window created by the second
// show would be caught.
void TestAboutBox::showingTwiceShowsOneWindow()
{
    auto shownBoxes = [] {
        int count = 0;
        for (const QWidget *widget : QApplication::topLevelWidgets())
            count += widget->isVisible() && widget->windowTitle() == QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報");
        return count;
    };
    showBox();
    // Moving activation to the main window first makes the second show have to bring the box
    // forward again.
    Form1->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1->window()));
    showBox();
    QCOMPARE(shownBoxes(), 1);
    QCOMPARE(QApplication::activeWindow(), AboutBox->window());
    // Shown without blocking: the main window still answers.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(Form1->window()->isEnabled());
}

void TestAboutBox::keyHidesLikeOk_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addRow("Return") << Qt::Key_Return;
    QTest::addRow("keypad Enter") << Qt::Key_Enter;
}

// The OK button holds focus and is the default button, so both Return and keypad Enter hide the
// box.
void TestAboutBox::keyHidesLikeOk()
{
    QFETCH(Qt::Key, key);
    showBox();
    QWidget *focus = QApplication::focusWidget();
    QCOMPARE(focus, child("OKButton"));
    QVERIFY(qobject_cast<QPushButton *>(focus)->isDefault());
    QTest::keyClick(focus, key);
    QVERIFY(!AboutBox->visible());
}

void TestAboutBox::okAndCloseBoxOnlyHide_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addRow("OK") << false;
    QTest::addRow("close box") << true;
}

// Either way the window is only hidden: showing again gives back the same QMainWindow object and
// the main window stays visible.
void TestAboutBox::okAndCloseBoxOnlyHide()
{
    QFETCH(bool, closeBox);
    showBox();
    QMainWindow *window = AboutBox->window();
    if (closeBox)
        AboutBox->close();
    else
        QTest::mouseClick(child("OKButton"), Qt::LeftButton);
    QVERIFY(!AboutBox->visible());
    QVERIFY(Form1->visible());

    showBox();
    QCOMPARE(AboutBox->window(), window);
    QVERIFY(AboutBox->visible());
}

// On the first show the frame's centre lies within one pixel of the available screen area's
// centre, allowing for odd sizes.
void TestAboutBox::centredFirstThenWhereTheUserLeftIt()
{
    showBox();
    QMainWindow *window = AboutBox->window();
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);

    window->move(40, 50);
    // Reads the position back rather than assuming (40, 50), since the window system may adjust
    // the move.
    const QPoint left = window->pos();
    // After hiding with OK, the next show must keep the place the user left it instead of centring
    // again.
    AboutBox->OKButton.click();
    showBox();
    QCOMPARE(window->pos(), left);
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
