// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The real text-to-speech engine speaking to the test suite's sound server (a null sink).
#include "platform/speech.h"

#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTest>

namespace {
constexpr int kQuietMeansOverMs = 1500;
}

class TestSpeech : public QObject
{
    Q_OBJECT
private slots:
    void sentenceIsSpokenToItsEnd_data();
    void sentenceIsSpokenToItsEnd();
    void stopCutsTheSentenceOff();

private:
    void needEngineAndOutput();
};

void TestSpeech::needEngineAndOutput()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        QSKIP("no sound output (scripts/test starts a sound server with a null sink)");
    const QString reason = Speech::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
}

// flite ends some sentences with an empty piece of sound, which Qt 6.4's plugin takes for a broken
// stream: it cut the second sentence off as soon as it was synthesised, in silence, at both speeds.
// Each row must be heard for at least about half its length (flite says the pen in 1.1 s, the
// morning in 2.8 s and, slowly, in 5 s). A busy machine may starve the sound output for a moment
// and the engine then reports a short pause; only the span from the first sound to the last
// counts.
void TestSpeech::sentenceIsSpokenToItsEnd_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<Speech::Rate>("rate");
    QTest::addColumn<int>("halfway");
    const QString morning = QStringLiteral("I usually get up at six in the morning.");
    QTest::addRow("short") << QStringLiteral("I have a pen.") << Speech::Rate::Normal << 500;
    QTest::addRow("empty last sound") << morning << Speech::Rate::Normal << 1300;
    QTest::addRow("empty last sound, slowly") << morning << Speech::Rate::Slow << 2400;
}

void TestSpeech::sentenceIsSpokenToItsEnd()
{
    QFETCH(QString, sentence);
    QFETCH(Speech::Rate, rate);
    QFETCH(int, halfway);
    needEngineAndOutput();
    QCOMPARE(Speech::state(), Speech::State::Ready);
    // Speaking does not wait: the call returns before the sentence is over.
    Speech::say(sentence, rate);
    QTRY_COMPARE_WITH_TIMEOUT(Speech::state(), Speech::State::Speaking, 5000);
    QElapsedTimer sinceFirstSound;
    sinceFirstSound.start();
    qint64 lastHeardMs = 0;
    QDeadlineTimer deadline(20000);
    QElapsedTimer quietFor;
    quietFor.start();
    while (quietFor.elapsed() < kQuietMeansOverMs && !deadline.hasExpired()) {
        QTest::qWait(20);
        if (Speech::state() == Speech::State::Speaking) {
            lastHeardMs = sinceFirstSound.elapsed();
            quietFor.restart();
        }
    }
    QCOMPARE(Speech::state(), Speech::State::Ready);
    QVERIFY2(lastHeardMs >= halfway,
        qPrintable(QStringLiteral("heard for only %1 ms").arg(lastHeardMs)));
}

void TestSpeech::stopCutsTheSentenceOff()
{
    needEngineAndOutput();
    Speech::say(QStringLiteral("This sentence is long enough to be cut off well before it ends, "
                               "as the next question cuts off the one before."),
        Speech::Rate::Slow);
    QTRY_COMPARE_WITH_TIMEOUT(Speech::state(), Speech::State::Speaking, 5000);
    Speech::stop();
    QTRY_COMPARE_WITH_TIMEOUT(Speech::state(), Speech::State::Ready, 3000);
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
