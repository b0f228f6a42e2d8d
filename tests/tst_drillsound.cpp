// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Whole drills with the real sound module on the real sound server that scripts/test starts:
// after each answer and at the drill's end the verdict must reach the screen once the sound has
// played, whatever the sound server does in between.
#include "platform/sound.h"
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "tests/support/programfixture.h"

#include <QAbstractButton>
#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a widget showed each time it was painted, with the time since the watch started.
class PaintLog : public QObject
{
public:
    PaintLog()
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }
    ~PaintLog() override { qApp->removeEventFilter(this); }

    /** Milliseconds until @p name was first painted showing @p text, or -1. */
    qint64 paintedAt(const QString &name, const QString &text) const
    {
        for (const Paint &paint : m_paints) {
            if (paint.name == name && paint.text.contains(text))
                return paint.at;
        }
        return -1;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            QString text;
            if (auto *label = qobject_cast<QLabel *>(watched))
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(watched))
                text = button->isEnabled() ? button->text() : QString();
            m_paints.push_back({watched->objectName(), text, m_clock.elapsed()});
        }
        return false;
    }

private:
    struct Paint
    {
        QString name;
        QString text;
        qint64 at;
    };
    QElapsedTimer m_clock;
    QList<Paint> m_paints;
};

// The sounds' lengths in milliseconds, and what the verdict may take beyond them.
constexpr qint64 kRightSoundMs = 690;
constexpr qint64 kWrongSoundMs = 660;
constexpr qint64 kEndSoundMs = 1170;
constexpr qint64 kSlackMs = 500;

} // namespace

class TestDrillSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void verdictIsPaintedOnceTheSoundEnds();

private:
    QAbstractButton *button(const char *name) const;
    void clickGroup(const char *caption);
    void answerAndExpect(bool right, const QString &painted, const char *widget, qint64 soundMs);

    std::unique_ptr<ProgramFixture> m_program;
    QTemporaryDir m_dir;
};

void TestDrillSound::initTestCase()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        QSKIP("no sound output here; scripts/test starts a sound server for this test");
    // The sounds lie beside the problem file, where the program is started.
    const QDir data = QFileInfo(QFINDTESTDATA("../data/seikai.wav")).absoluteDir();
    for (const char *sound : {"seikai.wav", "gotou.wav", "Tada.wav"})
        QVERIFY(
            QFile::copy(data.filePath(QLatin1String(sound)), m_dir.filePath(QLatin1String(sound))));
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // The module and the sound system start once, before anything is timed.
    playSound(QStringLiteral("gotou.wav"));
}

void TestDrillSound::init()
{
    m_program = std::make_unique<ProgramFixture>();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1->window()));
}

void TestDrillSound::cleanup()
{
    m_program.reset();
}

QAbstractButton *TestDrillSound::button(const char *name) const
{
    return Form1->window()->findChild<QAbstractButton *>(QLatin1String(name));
}

void TestDrillSound::clickGroup(const char *caption)
{
    for (const char *name : {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn8"}) {
        if (button(name)->isEnabled() && button(name)->text() == QLatin1String(caption)) {
            QTest::mouseClick(button(name), Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button shows %1").arg(QLatin1String(caption))));
}

// Answers the question on screen and checks that @p widget was painted showing @p painted, and
// NEXT painted enabled, within the sound's length and the slack after the end button's click.
void TestDrillSound::answerAndExpect(
    bool right, const QString &painted, const char *widget, qint64 soundMs)
{
    if (right)
        clickGroup("have");
    clickGroup("a");
    if (!right)
        clickGroup("have");
    const PaintLog log;
    QTest::mouseClick(button("Btn7"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(log.paintedAt(QLatin1String(widget), painted) >= 0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
        log.paintedAt(QStringLiteral("NEXT"), QStringLiteral("NEXT")) >= 0, 5000);
    const qint64 at = log.paintedAt(QLatin1String(widget), painted);
    QVERIFY2(at <= soundMs + kSlackMs, qPrintable(QStringLiteral("painted after %1 ms").arg(at)));
}

void TestDrillSound::verdictIsPaintedOnceTheSoundEnds()
{
    const QString path = m_dir.filePath(QStringLiteral("drill.kmd"));
    ProblemFiles::write(path, ProblemFiles::answerable(2));
    for (int drill = 0; drill < 2; ++drill) {
        m_program->dialogAnswers << path;
        Form1->BitBtn1.click();
        QTest::mouseClick(button("NEXT"), Qt::LeftButton); // START
        const bool fullMarks = drill == 1;
        answerAndExpect(true, QStringLiteral("正 解"), "Label4", kRightSoundMs);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(button("NEXT"), Qt::LeftButton);
        answerAndExpect(fullMarks,
            fullMarks ? QStringLiteral("正 解") : QStringLiteral("I have a pen."), "Label4",
            fullMarks ? kRightSoundMs : kWrongSoundMs);
        if (QTest::currentTestFailed())
            return;

        const PaintLog log;
        QTest::mouseClick(button("NEXT"), Qt::LeftButton); // the drill's end
        const QString end
            = fullMarks ? QStringLiteral("おめでとうございます") : QStringLiteral("終了しました");
        QTRY_VERIFY_WITH_TIMEOUT(log.paintedAt(QStringLiteral("Label1"), end) >= 0, 5000);
        const qint64 at = log.paintedAt(QStringLiteral("Label1"), end);
        QVERIFY2(at <= (fullMarks ? kEndSoundMs : 0) + kSlackMs,
            qPrintable(QStringLiteral("painted after %1 ms").arg(at)));
    }
    QCOMPARE(Form1->pst.caption(), cp932("100"));
    QCOMPARE(m_program->messages.size(), 0);
}

QTEST_MAIN(TestDrillSound)
#include "tst_drillsound.moc"
