// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "check/librarysearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <windows.h>

// Where Windows looks for a library loaded by name once a program has limited the search, as
// each program does first thing: a DLL planted in the working folder (the folder of a
// double-clicked problem file) is not loaded, one beside the program still is. Run as the programs
// run: the limit is set before Qt starts, and Qt's plug-ins load after it.
class TestLibrarySearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void load_data();
    void load();

private:
    QTemporaryDir m_workingFolder;
};

void TestLibrarySearch::initTestCase()
{
    QVERIFY(m_workingFolder.isValid());
    // The probe is built beside this program; its copy under another name is the planted one.
    QVERIFY(QFile::copy(QStringLiteral(KUMIRO_PROBE_LIBRARY),
        m_workingFolder.filePath(QStringLiteral("kumiro-planted.dll"))));
    QVERIFY(QDir::setCurrent(m_workingFolder.path()));
}

void TestLibrarySearch::load_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::addRow("planted in the working folder") << QStringLiteral("kumiro-planted.dll") << false;
    QTest::addRow("beside the program") << QStringLiteral("kumiro-probe.dll") << true;
}

void TestLibrarySearch::load()
{
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    const HMODULE module = LoadLibraryW(reinterpret_cast<const wchar_t *>(name.utf16()));
    QCOMPARE(module != nullptr, loaded);
    if (module)
        FreeLibrary(module);
}

int main(int argc, char **argv)
{
    LibrarySearch::limitToProgramAndSystem();
    QCoreApplication application(argc, argv);
    TestLibrarySearch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_librarysearch.moc"
