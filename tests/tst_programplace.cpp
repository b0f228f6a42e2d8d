// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Where the program takes its modules and its data from: nothing from a folder that someone else
// may have made (a build tree that was missing, the working folder of a student's file) stands
// in for the program's own.
#include "platform/datafile.h"
#include "platform/programplace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

// Which module folder a row expects: the one compiled in for an installed program, or the build
// tree's own.
enum class Taken { Installed, BuildTree };

// Writes the bytes and checks that all of them were written.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace
Q_DECLARE_METATYPE(Taken)

class TestProgramPlace : public QObject
{
    Q_OBJECT
private slots:
    void modulesAndDataByWhereTheProgramRuns_data();
    void modulesAndDataByWhereTheProgramRuns();
    void dataFileOrder_data();
    void dataFileOrder();
    void programFoldersByPlace_data();
    void programFoldersByPlace();
};

// tree is the build tree handed to placeOf, program the folder the program runs from, and
// otherOwner a folder given to another user; all are relative to a temporary root where only
// build/modules and the program folder are made. "gone/build" therefore does not exist, and
// "build-copy" shares a prefix with "build" without being inside it.
void TestProgramPlace::modulesAndDataByWhereTheProgramRuns_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("otherOwner");
    QTest::addColumn<Taken>("taken");
    QTest::addRow("run from its build tree") << "build"
                                             << "build/app"
                                             << "" << Taken::BuildTree;
    QTest::addRow("installed") << "build"
                               << "usr/bin"
                               << "" << Taken::Installed;
    QTest::addRow("copied elsewhere, its tree missing") << "gone/build"
                                                        << "copy"
                                                        << "" << Taken::Installed;
    QTest::addRow("copied elsewhere, its tree still there") << "build"
                                                            << "copy"
                                                            << "" << Taken::Installed;
    QTest::addRow("beside the tree, in a folder named like it") << "build"
                                                                << "build-copy/app"
                                                                << "" << Taken::Installed;
    QTest::addRow("in a tree that belongs to someone else") << "build"
                                                            << "build/app"
                                                            << "build" << Taken::Installed;
    QTest::addRow("in a tree whose modules belong to someone else")
        << "build"
        << "build/app"
        << "build/modules" << Taken::Installed;
}

void TestProgramPlace::modulesAndDataByWhereTheProgramRuns()
{
    QFETCH(QString, tree);
    QFETCH(QString, program);
    QFETCH(QString, otherOwner);
    QFETCH(Taken, taken);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("build/modules")));
    QVERIFY(QDir(root.path()).mkpath(program));
    if (!otherOwner.isEmpty()) {
        // chown to another user needs root, so these rows are skipped otherwise.
        if (::geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        constexpr uid_t kNobody = 65534;
        QVERIFY(::chown(QFile::encodeName(root.filePath(otherOwner)).constData(), kNobody, kNobody)
            == 0);
    }

    // Only a program inside a build tree that exists and is not owned by another user takes its
    // modules from the tree, reads data from the working folder and has a source data folder;
    // every other row gets the installed paths.
    const ProgramPlace place = placeOf(root.filePath(program), root.filePath(tree));
    const QString builtModules
        = QFileInfo(root.filePath(QStringLiteral("build/modules"))).canonicalFilePath();
    QCOMPARE(place.moduleFolder,
        taken == Taken::BuildTree ? builtModules : QStringLiteral(KUMIRO_MODULES_INSTALLED));
    QCOMPARE(place.installedDataFolder, QStringLiteral(KUMIRO_DATA_DIR));
    QCOMPARE(place.dataInWorkingFolder, taken == Taken::BuildTree);
    QCOMPARE(place.sourceDataFolder.isEmpty(), taken != Taken::BuildTree);
}

void TestProgramPlace::dataFileOrder_data()
{
    QTest::addColumn<bool>("installedHasIt");
    QTest::addColumn<bool>("fromBuildTree");
    QTest::addColumn<QByteArray>("found");
    QTest::addRow("installed help before the working folder's")
        << true << false << QByteArray("installed");
    QTest::addRow("installed help before the working folder's, from the build tree")
        << true << true << QByteArray("installed");
    QTest::addRow("the working folder's help never for an installed program")
        << false << false << QByteArray();
    QTest::addRow("the working folder's help for a program run from its build tree")
        << false << true << QByteArray("working");
}

void TestProgramPlace::dataFileOrder()
{
    QFETCH(bool, installedHasIt);
    QFETCH(bool, fromBuildTree);
    QFETCH(QByteArray, found);
    QTemporaryDir installed;
    QTemporaryDir working;
    // The two files differ only in case. The build-tree row that expects "working" shows that the
    // name asked for finds the working folder's file on a case-sensitive file system.
    if (installedHasIt)
        writeFile(installed.filePath(QStringLiteral("Kumihelp.hlp")), "installed");
    writeFile(working.filePath(QStringLiteral("KUMIHELP.HLP")), "working");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working.path()));
    const SeamRestorer place = setProgramPlace([&] {
        return ProgramPlace {QString(), installed.path(), fromBuildTree};
    });

    const QString path = findDataFile(QStringLiteral("Kumihelp.hlp"));
    QByteArray content;
    // An empty path or a file that cannot be opened leaves content empty, which is what the row
    // with no file expects.
    if (QFile file(path); !path.isEmpty() && file.open(QIODevice::ReadOnly))
        content = file.readAll();
    // The working folder is restored before the comparison, so a failed comparison does not leave
    // it changed.
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(content, found);
}

void TestProgramPlace::programFoldersByPlace_data()
{
    QTest::addColumn<bool>("fromBuildTree");
    QTest::addRow("installed") << false;
    QTest::addRow("run from its build tree") << true;
}

// The folders no save dialog starts in: the working folder is not one of them by itself, even
// when it holds the program's data (scripts/run starts the program in the sources' data).
void TestProgramPlace::programFoldersByPlace()
{
    QFETCH(bool, fromBuildTree);
    QTemporaryDir modules;
    QTemporaryDir data;
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working.path()));
    const SeamRestorer place = setProgramPlace([&] {
        return ProgramPlace {modules.path(), data.path(), fromBuildTree};
    });

    // The list is taken while the temporary working folder is current, so the last check can show
    // it is left out.
    const QStringList folders = programFolders();
    QVERIFY(QDir::setCurrent(before));
    QVERIFY(folders.contains(modules.path()));
    QVERIFY(folders.contains(data.path()));
    QVERIFY(folders.contains(QCoreApplication::applicationDirPath()));
    // The compiled-in build tree and source data folders are listed only for a program run from
    // its build tree.
    QCOMPARE(folders.contains(QStringLiteral(KUMIRO_BUILD_TREE)), fromBuildTree);
    QCOMPARE(folders.contains(QStringLiteral(KUMIRO_SOURCE_DATA)), fromBuildTree);
    QVERIFY(!folders.contains(working.path()));
}

// The tests use no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestProgramPlace)
#include "tst_programplace.moc"
