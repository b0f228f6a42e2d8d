// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// kumiro-results as a teacher runs it: options, exit statuses and the lines it cannot read.
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "study/historycsv.h"
#include "study/historystore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#ifdef KUMIRO_LINUX_CASES
#include "specialfiles.h"
#include <csignal>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Each case runs the built kumiro-results program as a separate process, against logs and a
// learning history that initTestCase lays out in one temporary directory. The Linux-only cases
// also drive it through a pseudo-terminal, through special files and under a file-size limit.
class TestResultsProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void run_data();
    void run();
#ifdef KUMIRO_LINUX_CASES
    void historyAsCsvFile();
    void historyOfANewUser();
    void historyThatIsNoFile_data();
    void historyThatIsNoFile();
    void historyCsvOnAFullDisk();
    void csvToATerminal_data();
    void csvToATerminal();
#endif

private:
    // Holds every fixture for the whole run. initTestCase makes it the working directory, so the
    // bare log names used as arguments resolve inside it, and the directory is removed when the
    // test object goes away.
    QTemporaryDir m_dir;
};

void TestResultsProgram::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Changing this process's current directory is what lets run() pass names such as taro.kek,
    // because each QProcess child inherits that directory.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    const QByteArray log = ProblemFiles::read(QFINDTESTDATA("data/short-drill.log"));
    ProblemFiles::write(QStringLiteral("taro.kek"), log);
    QVERIFY(QDir().mkdir(QStringLiteral("a")));
    // This file has the same base name as taro.kek but sits in another folder, and it ends with
    // one line the reader cannot parse. The run case expects the table to tell the two files apart
    // by path and expects that extra line to be reported.
    ProblemFiles::write(QStringLiteral("a/taro.kek"), log + "hand-written note\r\n");
    // The first line carries a raw escape sequence. The text table must show it written out as
    // \x1B, while CSV sent to a pipe keeps the raw bytes.
    ProblemFiles::write(QStringLiteral("escape.kek"), " X \x1B[6A\x1B[2K s01\r\n X no\r\n");
    // Twenty-five unreadable lines is more than the twenty the message lists, so the last five are
    // only counted.
    ProblemFiles::write(QStringLiteral("notes.kek"), QByteArray("note\n").repeated(25));
    // Edited after the drill: the wrong answer's X made ○ and its English line taken out.
    QByteArray edited = log;
    // The replace changes nothing unless the data file holds this exact wrong-answer block. The
    // QVERIFY below stops the test in that case, since edited.kek would otherwise equal the log
    // and the mismatch rows would check nothing.
    edited.replace(" X Q2\r\n X I pen.\r\n   I have a pen.\r\n",
        encodeCp932(QStringLiteral(" ○ Q2\r\n   I have a pen.\r\n")).bytes().c_str());
    QVERIFY(edited != log);
    ProblemFiles::write(QStringLiteral("edited.kek"), edited);
    QFile big(QStringLiteral("big.kek"));
    // Resizing an empty file fills it with zero bytes up to one byte past 8 MiB. That puts it just
    // over the program's size limit without writing any content.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(8 * 1024 * 1024 + 1));

    // The learning history of the user the program runs as: two answers to one file, where the
    // program looks for it, under XDG_DATA_HOME.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    HistoryStore store(m_dir.filePath(QStringLiteral("data/kumiro21/history.sqlite")));
    store.open();
    // One right answer and one wrong answer to the same item, so the history summary expects 2
    // answered, 1 right, 50%.
    for (bool right : {true, false}) {
        HistoryAnswer answer;
        answer.answeredAt = answer.drillStarted
            = QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
        answer.filePath = m_dir.filePath(QStringLiteral("sample.kmd"));
        answer.title = QStringLiteral("サンプル");
        answer.japanese = QStringLiteral("私はペンを持っています。");
        answer.english = QStringLiteral("I have a pen.");
        // The item key is built from the CP932 bytes of both sentences. The same call builds the
        // key in the full-disk case.
        answer.item = itemIdentity(encodeCp932(answer.japanese), encodeCp932(answer.english));
        answer.right = right;
        answer.answer = right ? answer.english : QStringLiteral("I pen.");
        store.record(answer);
    }
}

// Each row gives the arguments, the expected exit status, and a fragment that standard output and
// standard error must each contain. An empty fragment is contained in anything, so it checks
// nothing.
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
        << QStringList {"--histogram", "taro.kek"} << 2 << QByteArray() << QByteArray("使い方");
    QTest::addRow("no logs") << QStringList {} << 2 << QByteArray() << QByteArray("使い方");
    // One bad file does not stop the others: taro's row is still printed, the missing file is
    // named on standard error, and the status still becomes 2.
    QTest::addRow("a missing log among good ones") << QStringList {"taro.kek", "none.kek"} << 2
                                                   << QByteArray("taro") << QByteArray("none.kek");
    QTest::addRow("same names told apart, odd line reported")
        << QStringList {"taro.kek", "a/taro.kek"} << 0 << QByteArray("50%  a/taro.kek")
        << QByteArray("a/taro.kek: 読めない行が 1 行あります（13 行目）");
    QTest::addRow("a log past the size limit")
        << QStringList {"taro.kek", "big.kek"} << 2 << QByteArray("taro")
        << QByteArray("big.kek は結果ファイルとしては大きすぎます（読めるのは 8 MB までです）");
    // Unreadable lines are reported but leave the status at 0, unlike a missing or oversized log,
    // which gives 2.
    QTest::addRow("twenty unreadable lines listed, the rest counted")
        << QStringList {"notes.kek"} << 0 << QByteArray()
        << QByteArray("読めない行が 25 行あります（1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "
                      "15, 16, 17, 18, 19, 20 行目、ほか 5 行）\n");
    // In the text table the escape byte appears as the four characters \x1B, so no raw sequence
    // reaches the output.
    QTest::addRow("control characters in the table")
        << QStringList {"escape.kek"} << 0 << QByteArray("\\x1B[6A\\x1B[2K s01") << QByteArray();
    QTest::addRow("csv") << QStringList {"--csv", "taro.kek"} << 0
                         << QByteArray("\xEF\xBB\xBF生徒,解答数") << QByteArray();
    // To a pipe, the CSV keeps the bytes of what the logs hold.
    QTest::addRow("csv with control characters, to a pipe")
        << QStringList {"--csv", "escape.kek"} << 0 << QByteArray("\x1B[6A\x1B[2K s01")
        << QByteArray();
    // This text is shared by the text, CSV and JSON rows. The summary line of edited.kek still
    // says 1 right of 2, while its answers now count 2 of 2.
    const QByteArray mismatch = "集計行と一致しません（9 行目: 集計行 1 / 2、解答 2 / 2）";
    // In the text table the note sits on its own line, indented 22 spaces under the row. In CSV
    // the note fills the row's last column, and taro's row leaves that column empty.
    QTest::addRow("a log edited after its drill, as text")
        << QStringList {"edited.kek", "taro.kek"} << 0
        << "     2     2    100%  edited\n" + QByteArray(22, ' ') + "※ " + mismatch + "\n"
        << QByteArray();
    QTest::addRow("a log edited after its drill, as CSV")
        << QStringList {"--csv", "edited.kek", "taro.kek"} << 0
        << "\r\nedited,2,2,100," + mismatch + "\r\ntaro,2,1,50,\r\n"
        << QByteArray();
    // The fragment fixes the key order and the indentation of the JSON, so any change to the
    // writer's layout fails this row.
    QTest::addRow("a log edited after its drill, as JSON")
        << QStringList {"--json", "edited.kek"} << 0
        << QByteArray("\"summaryMismatches\": [\n                {\n"
                      "                    \"answersAsked\": 2,\n"
                      "                    \"answersCorrect\": 2,\n"
                      "                    \"line\": 9,\n"
                      "                    \"summaryAsked\": 2,\n"
                      "                    \"summaryCorrect\": 1\n")
        << QByteArray();
#ifdef KUMIRO_LINUX_CASES
    QTest::addRow("history summed up") << QStringList {"--history"} << 0
                                       << QByteArray("解答 2 問、正解 1 問（50%）") << QByteArray();
    QTest::addRow("history as CSV") << QStringList {"--history", "--csv"} << 0
                                    << QByteArray("\xEF\xBB\xBF"
                                                  "answered_at_utc,file,title")
                                    << QByteArray();
#endif
    // --history takes no log and no --json. Both combinations are usage errors with status 2, and
    // the usage text goes to standard error.
    QTest::addRow("history with a log")
        << QStringList {"--history", "taro.kek"} << 2 << QByteArray() << QByteArray("使い方");
    QTest::addRow("history as JSON")
        << QStringList {"--history", "--json"} << 2 << QByteArray() << QByteArray("使い方");
    QTest::addRow("json") << QStringList {"--json", "taro.kek"} << 0
                          << QByteArray("\"commonWrongAnswer\": \"I pen.\"") << QByteArray();
}

// The child inherits the working directory and the XDG_DATA_HOME that initTestCase set, because no
// environment is passed. Each row gets at most 30 seconds.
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
    // The captured output serves as the failure message, so a failed row shows what the program
    // actually printed.
    QVERIFY2(stdOut.contains(out), stdOut.constData());
    QVERIFY2(stdErr.contains(err), stdErr.constData());
}

#ifdef KUMIRO_LINUX_CASES
// A file name after --csv sends the CSV to that file. Its bytes must equal what historyCsv builds
// from the same store, opened here with openToRead.
void TestResultsProgram::historyAsCsvFile()
{
    QProcess process;
    process.start(QStringLiteral(KUMIRO_RESULTS_PROGRAM),
        {QStringLiteral("--history"), QStringLiteral("--csv"), QStringLiteral("history.csv")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    HistoryStore store(m_dir.filePath(QStringLiteral("data/kumiro21/history.sqlite")));
    store.openToRead();
    QCOMPARE(ProblemFiles::read(QStringLiteral("history.csv")), historyCsv(store.answers()));
}

void TestResultsProgram::historyOfANewUser()
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The folder named here does not exist, so the program finds no history. It must exit 0 with
    // its no-records message and must not create the folder.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("nobody")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KUMIRO_RESULTS_PROGRAM), {QStringLiteral("--history")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(process.readAllStandardOutput().contains("学習記録はまだありません"));
    // Reading never makes a history.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("nobody"))));
}

void TestResultsProgram::historyThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("FIFO") << "fifo";
    QTest::addRow("socket") << "socket";
    QTest::addRow("folder") << "folder";
}

void TestResultsProgram::historyThatIsNoFile()
{
    QFETCH(QString, kind);
    // Each kind gets its own special-<kind> data folder, so the rows never share a history path.
    const QString data = m_dir.filePath(QStringLiteral("special-") + kind);
    QVERIFY(QDir().mkpath(data + QStringLiteral("/kumiro21")));
    const QString path = data + QStringLiteral("/kumiro21/history.sqlite");
    if (kind == QLatin1String("fifo"))
        SpecialFiles::makeFifo(path);
    else if (kind == QLatin1String("socket"))
        SpecialFiles::makeSocket(path);
    else
        QVERIFY(QDir().mkdir(path));
    // A reader that waits for the FIFO's writer is let go after two seconds, and fails below.
    const std::jthread writer = SpecialFiles::lateWriter(path);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(KUMIRO_RESULTS_PROGRAM), {QStringLiteral("--history")});
    QVERIFY(process.waitForFinished(30000));
    // Taking 2000 ms or more means the program blocked on the path until the late writer let it
    // go, instead of refusing it at once.
    QVERIFY2(clock.elapsed() < 2000, "waited for a writer");
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("普通のファイルではありません"));
}

// What kumiro-results writes to a real terminal (a pseudo-terminal), read from its other side.
void TestResultsProgram::csvToATerminal_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("a class's CSV") << QStringList {"--csv", "escape.kek"};
    QTest::addRow("the history's CSV") << QStringList {"--history", "--csv"};
}

// forkpty gives the program a real terminal as its output, which QProcess pipes cannot provide.
// Everything the program writes is then read back from the master side.
void TestResultsProgram::csvToATerminal()
{
    QFETCH(QStringList, arguments);
    // The history holds a file's title with the same escape sequence.
    const QString data = m_dir.filePath(QStringLiteral("terminal"));
    // Both rows use the same terminal folder, so the first row writes the history and the second
    // row reuses it.
    if (!QFileInfo::exists(data)) {
        HistoryStore store(data + QStringLiteral("/kumiro21/history.sqlite"));
        store.open();
        HistoryAnswer answer;
        answer.answeredAt = answer.drillStarted
            = QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
        answer.filePath = QStringLiteral("s01.kmd");
        answer.title = QStringLiteral("\x1B[6A\x1B[2K s01");
        answer.item = QStringLiteral("item");
        // A line break inside a cell; the history row expects it shown in quotes as the escaped
        // text \x0A.
        answer.answer = QStringLiteral("a\nb");
        store.record(answer);
    }
    // execv needs a null-terminated array of writable char pointers. argumentBytes owns that
    // storage and must stay alive until the exec call.
    std::vector<QByteArray> argumentBytes {QByteArray(KUMIRO_RESULTS_PROGRAM)};
    for (const QString &argument : std::as_const(arguments))
        argumentBytes.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The path is encoded before the fork, so the child does nothing but setenv, execv and _exit.
    const QByteArray home = QFile::encodeName(data);
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    QVERIFY(child >= 0);
    if (child == 0) {
        setenv("XDG_DATA_HOME", home.constData(), 1);
        execv(argv[0], argv.data());
        // This line runs only if execv fails. _exit skips the exit handlers and Qt cleanup that
        // the child inherited from this process.
        _exit(127);
    }
    QByteArray shown;
    char buffer[4096];
    // The loop reads until the program's side of the terminal closes. On Linux, read on the master
    // then fails with EIO, which ends the loop the same way end of file would.
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, got);
    close(terminal);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY2(shown.contains("\\x1B[6A\\x1B[2K s01"), shown.constData());
    // Not one raw escape byte may reach the terminal, unlike the pipe row in run_data, which keeps
    // those bytes.
    QVERIFY2(!shown.contains('\x1B'), shown.constData());
    QVERIFY2(shown.contains("\xEF\xBB\xBF"), shown.constData());
    // The rows keep their line ends; a line break inside a cell is shown, not made.
    QVERIFY2(shown.contains("\r\n"), shown.constData());
    if (arguments.contains(QStringLiteral("--history")))
        QVERIFY2(shown.contains("\"a\\x0Ab\""), shown.constData());
}

// A disk that fills up while the CSV is written: RLIMIT_FSIZE makes the write fail as ENOSPC
// would, after the first 40,000 bytes (the history's own -shm of 32 KiB still fits).
void TestResultsProgram::historyCsvOnAFullDisk()
{
    const QString data = m_dir.filePath(QStringLiteral("full-disk"));
    {
        HistoryStore store(data + QStringLiteral("/kumiro21/history.sqlite"));
        store.open();
        HistoryAnswer answer;
        answer.answeredAt = answer.drillStarted = QDateTime::currentDateTimeUtc();
        answer.filePath = m_dir.filePath(QStringLiteral("long.kmd"));
        answer.title = QStringLiteral("長い答え");
        answer.japanese = QStringLiteral("長い答え");
        answer.english = QStringLiteral("A long answer.");
        answer.item = itemIdentity(encodeCp932(answer.japanese), encodeCp932(answer.english));
        answer.answer = QString(1000, QLatin1Char('a'));
        // Sixty answers of 1000 characters each make a CSV far larger than the limit, so the write
        // fails partway through.
        for (int i = 0; i < 60; ++i)
            store.record(answer);
    }
    const QByteArray old("an older report\r\n");
    // An earlier report already sits at the target path, and a failed write must leave it exactly
    // as it was.
    ProblemFiles::write(QStringLiteral("full.csv"), old);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    process.setProcessEnvironment(environment);
    // The modifier runs in the child after fork and before exec, so only the program gets the
    // limit, not the test.
    process.setChildProcessModifier([] {
        const rlimit limit {40000, 40000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of killing
    });
    process.start(QStringLiteral(KUMIRO_RESULTS_PROGRAM),
        {QStringLiteral("--history"), QStringLiteral("--csv"), QStringLiteral("full.csv")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("full.csv に書けません"));
    QCOMPARE(ProblemFiles::read(QStringLiteral("full.csv")), old);
    // Only full.csv may remain among the files whose names contain "full". Any temporary file the
    // program made while writing must be gone.
    QCOMPARE(QDir().entryList(QDir::Files).filter(QStringLiteral("full")),
        QStringList {QStringLiteral("full.csv")});
}
#endif

QTEST_GUILESS_MAIN(TestResultsProgram)
#include "tst_resultsprogram.moc"
