// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The command-line programs open files whose names are not UTF-8, as a zip made on Windows
// leaves them (CP932 bytes), by the bytes the shell gives them.
#include "problemfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

namespace {

// 日本 in CP932: no UTF-8 decoder takes these bytes.
const QByteArray kCp932Name = "\x93\xfa\x96\x7b";

} // namespace

class TestCp932FileNames : public QObject
{
    Q_OBJECT
private slots:
    void programsOpenTheNameAsGiven_data();
    void programsOpenTheNameAsGiven();
};

void TestCp932FileNames::programsOpenTheNameAsGiven_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("written");
    const QByteArray problem = ProblemFiles::answerable(2);
    QTest::addRow("kumiro-check") << QStringLiteral(KUMIRO_CHECK_PROGRAM) << QStringList()
                                  << QByteArray(".kmd") << problem << QString();
    QTest::addRow("kumiro-results")
        << QStringLiteral(KUMIRO_RESULTS_PROGRAM) << QStringList() << QByteArray(".kek")
        << ProblemFiles::read(QFINDTESTDATA("data/short-drill.log")) << QString();
    QTest::addRow("kumiro-convert export")
        << QStringLiteral(KUMIRO_CONVERT_PROGRAM) << QStringList {"export", "-o", "out.csv"}
        << QByteArray(".kmd") << problem << QStringLiteral("out.csv");
    QTest::addRow("kumiro-convert import")
        << QStringLiteral(KUMIRO_CONVERT_PROGRAM)
        << QStringList {"import", "--title", "Drill", "-o", "out.kmd"} << QByteArray(".csv")
        << ProblemFiles::read(QStringLiteral(KUMIRO_SAMPLE_TABLE)) << QStringLiteral("out.kmd");
}

void TestCp932FileNames::programsOpenTheNameAsGiven()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, suffix);
    QFETCH(QByteArray, content);
    QFETCH(QString, written);
    QTemporaryDir dir;
    // Qt would write the name as UTF-8: the file is made by its bytes.
    const QByteArray name = QFile::encodeName(dir.path()) + '/' + kCp932Name + suffix;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    const bool complete
        = ::write(fd, content.constData(), std::size_t(content.size())) == content.size();
    ::close(fd);
    QVERIFY(complete);

    // QProcess passes its arguments as UTF-8 too; the shell passes the name's bytes on.
    QProcess run;
    run.setWorkingDirectory(dir.path());
    run.start(QStringLiteral("/bin/sh"),
        QStringList {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" *"), program}
            + arguments);
    QVERIFY(run.waitForFinished());
    const QByteArray errors = run.readAllStandardError();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, errors.constData());
    QVERIFY2(!errors.contains("開けません"), errors.constData());
    if (!written.isEmpty())
        QVERIFY(QFileInfo(QDir(dir.path()).filePath(written)).size() > 0);
    else
        QVERIFY(!run.readAllStandardOutput().isEmpty());
}

QTEST_GUILESS_MAIN(TestCp932FileNames)
#include "tst_cp932filenames.moc"
