// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Playing the program's sounds. scripts/test starts a sound server with a null sink, so the
// real playback is heard by nobody and still takes its time.
#include "platform/datafile.h"
#include "platform/sound.h"

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTest>

class TestSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void findsFilesByBareName_data();
    void findsFilesByBareName();
    void playsToTheEndWhenThereIsSound();
    void returnsAtOnceWithoutSound();
    void missingFileOnlyBeeps();

private:
    QString m_dataDir;
};

void TestSound::initTestCase()
{
    m_dataDir = QFileInfo(QFINDTESTDATA("../data/seikai.wav")).absolutePath();
    QVERIFY(QDir::setCurrent(m_dataDir));
}

void TestSound::findsFilesByBareName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    QTest::addRow("as spelt") << "seikai.wav"
                              << "seikai.wav";
    QTest::addRow("other case") << "tada.wav"
                                << "Tada.wav";
    QTest::addRow("upper case") << "GOTOU.WAV"
                                << "gotou.wav";
    QTest::addRow("missing") << "nothing.wav"
                             << "";
    QTest::addRow("a path is no bare name") << "../data/seikai.wav"
                                            << "";
}

void TestSound::findsFilesByBareName()
{
    QFETCH(QString, name);
    QFETCH(QString, found);
    const QString path = findDataFile(name);
    QCOMPARE(QFileInfo(path).fileName(), found);
    if (!found.isEmpty())
        QCOMPARE(QFileInfo(path).absolutePath(), m_dataDir);
}

void TestSound::playsToTheEndWhenThereIsSound()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        QSKIP("no sound output here; scripts/test starts a sound server for this test");
    QElapsedTimer clock;
    clock.start();
    playSound(QStringLiteral("Tada.wav"));
    // Tada.wav lasts 1.17 s. The end is reported once the sound server has taken the last of
    // it, which may be a little before it is heard out; returning at once would take a few ms.
    QVERIFY2(clock.elapsed() >= 700, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(clock.elapsed() < 10000);
}

void TestSound::returnsAtOnceWithoutSound()
{
    if (!QMediaDevices::audioOutputs().isEmpty())
        QSKIP("this machine has a sound output");
    QElapsedTimer clock;
    clock.start();
    playSound(QStringLiteral("Tada.wav"));
    QVERIFY(clock.elapsed() < 1000);
}

void TestSound::missingFileOnlyBeeps()
{
    QElapsedTimer clock;
    clock.start();
    playSound(QStringLiteral("nothing.wav"));
    QVERIFY(clock.elapsed() < 1000);
}

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
