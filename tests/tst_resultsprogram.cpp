// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// kumiro-results as a teacher runs it: options, exit statuses and the lines it cannot read.
#include "problemfiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestResultsProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void run_data();
    void run();

private:
    QTemporaryDir m_dir;
};

void TestResultsProgram::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    const QByteArray log = ProblemFiles::read(QFINDTESTDATA("data/short-drill.log"));
    ProblemFiles::write(QStringLiteral("taro.kek"), log);
    QVERIFY(QDir().mkdir(QStringLiteral("a")));
    ProblemFiles::write(QStringLiteral("a/taro.kek"), log + "hand-written note\r\n");
}

void TestResultsProgram::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addRow("help") << QStringList {"-h"} << 0 << QByteArray("使い方") << QByteArray();
    QTest::addRow("version") << QStringList {"--version"} << 0 << QByteArray("kumiro-results 2.")
                             << QByteArray();
    QTest::addRow("unknown option")
        << QStringList {"--history", "taro.kek"} << 2 << QByteArray() << QByteArray("使い方");
    QTest::addRow("no logs") << QStringList {} << 2 << QByteArray() << QByteArray("使い方");
    QTest::addRow("a missing log among good ones") << QStringList {"taro.kek", "none.kek"} << 2
                                                   << QByteArray("taro") << QByteArray("none.kek");
    QTest::addRow("same names told apart, odd line reported")
        << QStringList {"taro.kek", "a/taro.kek"} << 0 << QByteArray("50%  a/taro.kek")
        << QByteArray("a/taro.kek: 読めない行が 1 行あります（13 行目）");
    QTest::addRow("csv") << QStringList {"--csv", "taro.kek"} << 0
                         << QByteArray("\xEF\xBB\xBF生徒,解答数") << QByteArray();
    QTest::addRow("json") << QStringList {"--json", "taro.kek"} << 0
                          << QByteArray("\"commonWrongAnswer\": \"I pen.\"") << QByteArray();
}

void TestResultsProgram::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QProcess process;
    process.start(QStringLiteral(KUMIRO_RESULTS_PROGRAM), arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), status);
    const QByteArray stdOut = process.readAllStandardOutput();
    const QByteArray stdErr = process.readAllStandardError();
    QVERIFY2(stdOut.contains(out), stdOut.constData());
    QVERIFY2(stdErr.contains(err), stdErr.constData());
}

QTEST_GUILESS_MAIN(TestResultsProgram)
#include "tst_resultsprogram.moc"
