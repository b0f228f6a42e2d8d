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
    void sayAfterWaitsForTheSentenceUnderWay();
    void japaneseIsNeverReadByAnotherVoice();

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

// The voice guide's verdict, then the model sentence: the second is handed over while the engine
// has not even begun the first, and must neither cut it off nor be lost. A first sentence of
// about three seconds and a second of half a second show which was heard.
void TestSpeech::sayAfterWaitsForTheSentenceUnderWay()
{
    needEngineAndOutput();
    Speech::say(QStringLiteral("This first sentence takes about three seconds to say."),
        Speech::Rate::Normal);
    Speech::sayAfter(QStringLiteral("Pen."), Speech::Rate::Normal);
    // A busy machine may make the engine report a pause within a sentence, so more than two
    // stretches of speech are no fault.
    int stretches = 0;
    bool speaking = false;
    QElapsedTimer sinceFirst;
    qint64 lastHeardMs = 0;
    QElapsedTimer quietFor;
    quietFor.start();
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && (stretches == 0 || quietFor.elapsed() < kQuietMeansOverMs)) {
        QTest::qWait(10);
        const bool now = Speech::state() == Speech::State::Speaking;
        if (now && !speaking && stretches++ == 0)
            sinceFirst.start();
        if (now) {
            quietFor.restart();
            lastHeardMs = sinceFirst.elapsed();
        }
        speaking = now;
    }
    QVERIFY2(stretches >= 2, qPrintable(QString::number(stretches)));
    QVERIFY2(
        lastHeardMs > 2000, qPrintable(QStringLiteral("heard for only %1 ms").arg(lastHeardMs)));
}

// flite has English voices only: a Japanese sentence is then not said at all, rather than read
// out as noise by an English voice.
void TestSpeech::japaneseIsNeverReadByAnotherVoice()
{
    needEngineAndOutput();
    if (Speech::hasJapaneseVoice())
        QSKIP("this engine has a Japanese voice");
    QVERIFY(!Speech::sayJapanese(QStringLiteral("正解")));
    QTest::qWait(300);
    QCOMPARE(Speech::state(), Speech::State::Ready);
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
