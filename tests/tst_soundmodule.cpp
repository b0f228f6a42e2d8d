// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Qt Multimedia is loaded with the sound module at the first sound, never at start-up.
#include "platform/sound.h"
#include "programfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTest>

namespace {
bool loaded(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
} // namespace

class TestSoundModule : public QObject
{
    Q_OBJECT
private slots:
    void loadsAtTheFirstSound();
};

void TestSoundModule::loadsAtTheFirstSound()
{
    QVERIFY(QDir::setCurrent(QFileInfo(QFINDTESTDATA("../data/seikai.wav")).absolutePath()));
    ProgramFixture program;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1->window()));
    QVERIFY(!loaded("libQt6Multimedia"));

    QTest::failOnWarning(QRegularExpression(QStringLiteral("sound module")));
    playSound(QStringLiteral("seikai.wav"));
    QVERIFY(loaded("kumiro-sound.so"));
    QVERIFY(loaded("libQt6Multimedia"));
}

QTEST_MAIN(TestSoundModule)
#include "tst_soundmodule.moc"
