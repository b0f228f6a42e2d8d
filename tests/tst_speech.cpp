// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The real text-to-speech engine speaking to the test suite's sound server (a null sink).
#include "platform/speech.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>

class TestSpeech : public QObject
{
    Q_OBJECT
private slots:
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

void TestSpeech::sentenceIsSpokenToItsEnd()
{
    needEngineAndOutput();
    QCOMPARE(Speech::state(), Speech::State::Ready);
    // Speaking does not wait: the call returns before the sentence is over.
    Speech::say(QStringLiteral("I have a pen."), Speech::Rate::Normal);
    QTRY_COMPARE_WITH_TIMEOUT(Speech::state(), Speech::State::Speaking, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(Speech::state(), Speech::State::Ready, 20000);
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
