// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The programs' command lines: how kumiro21 reads its arguments, and how every program answers
// --help, --version and misuse as command-line tools do, run with no display at all.
#include "app/commandline.h"
#include "problem/filenamebytes.h"
#include "problem/version.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <vector>

Q_DECLARE_METATYPE(CommandLine::Request)

namespace {

// The default values (status -1 and empty streams) are returned when the process times out or does
// not exit normally, so any status check against them fails.
struct Run
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Without DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM a program that started Qt's GUI would
// abort, so an answer here shows that no window system was touched.
Run runWithoutDisplay(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing all three variables makes a Qt GUI start fail loudly instead of quietly finding a
    // display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A crash or a run longer than thirty seconds yields the default Run rather than partial
    // output.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Returns the text up to and including the first newline. With no newline, indexOf gives -1, so
// left(0) returns an empty array.
QByteArray firstLine(const QByteArray &text)
{
    return text.left(text.indexOf('\n') + 1);
}

// The program paths come from build-time macros, so the tests run the tools that were just built.
const QString kumiro21 = QStringLiteral(KUMIRO21_PROGRAM);
const QString kumiroCheck = QStringLiteral(KUMIRO_CHECK_PROGRAM);
const QString kumiroResults = QStringLiteral(KUMIRO_RESULTS_PROGRAM);
const QString kumiroConvert = QStringLiteral(KUMIRO_CONVERT_PROGRAM);

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void answers_data();
    void answers();
    void misuse_data();
    void misuse();
    void everyTool_data();
    void everyTool();
};

void TestCommandLine::read_data()
{
    using Request = CommandLine::Request;
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QByteArray>("file");

    // A lone "-" and an empty name are both files, and the empty name encodes back to empty bytes.
    // "--" ends option parsing: after it, option names, Qt's options and a second "--" are taken
    // as file names.
    QTest::addRow("nothing") << QByteArrayList {} << Request::Run << false << QByteArray();
    QTest::addRow("a file") << QByteArrayList {"a.kmd"} << Request::Run << true
                            << QByteArray("a.kmd");
    QTest::addRow("a file name in UTF-8 kept as bytes")
        << QByteArrayList {"問題.kmd"} << Request::Run << true << QByteArray("問題.kmd");
    QTest::addRow("an empty name is still a file")
        << QByteArrayList {""} << Request::Run << true << QByteArray();
    QTest::addRow("a lone dash is a file")
        << QByteArrayList {"-"} << Request::Run << true << QByteArray("-");
    QTest::addRow("-- alone names no file")
        << QByteArrayList {"--"} << Request::Run << false << QByteArray();
    QTest::addRow("an option's name after --")
        << QByteArrayList {"--", "--help"} << Request::Run << true << QByteArray("--help");
    QTest::addRow("a second -- after --")
        << QByteArrayList {"--", "--"} << Request::Run << true << QByteArray("--");
    // Help wins over files, but between help and an unknown option, whichever comes first decides.
    QTest::addRow("help") << QByteArrayList {"--help"} << Request::Help << false << QByteArray();
    QTest::addRow("help, short") << QByteArrayList {"-h"} << Request::Help << false << QByteArray();
    QTest::addRow("help after a file")
        << QByteArrayList {"a.kmd", "--help"} << Request::Help << false << QByteArray();
    QTest::addRow("help outweighs two files")
        << QByteArrayList {"a.kmd", "b.kmd", "-h"} << Request::Help << false << QByteArray();
    QTest::addRow("version") << QByteArrayList {"--version"} << Request::Version << false
                             << QByteArray();
    QTest::addRow("help before an unknown option")
        << QByteArrayList {"--help", "--bogus"} << Request::Help << false << QByteArray();
    QTest::addRow("an unknown option before help")
        << QByteArrayList {"--bogus", "--help"} << Request::Misuse << false << QByteArray();
    // Options are matched whole. Abbreviations, "=value" forms and bundled short options are all
    // misuse.
    QTest::addRow("an abbreviation")
        << QByteArrayList {"--vers"} << Request::Misuse << false << QByteArray();
    QTest::addRow("an option with a value")
        << QByteArrayList {"--help=all"} << Request::Misuse << false << QByteArray();
    QTest::addRow("short options run together")
        << QByteArrayList {"-hv"} << Request::Misuse << false << QByteArray();
    // Qt's own options are skipped. -style and -session also consume the next argument, so
    // "fusion" and the session key are not files. A near miss such as -styles is misuse, and a
    // trailing -style with no value is dropped quietly.
    QTest::addRow("a name close to one of Qt's options")
        << QByteArrayList {"-styles", "fusion"} << Request::Misuse << false << QByteArray();
    QTest::addRow("a Qt option's value is not a file") << QByteArrayList {"-style", "fusion",
        "a.kmd"} << Request::Run << true << QByteArray("a.kmd");
    QTest::addRow("a session manager's restart")
        << QByteArrayList {"-session", "10d3a7c1_42"} << Request::Run << false << QByteArray();
    QTest::addRow("a Qt option with two dashes and its value after =") << QByteArrayList {
        "--style=fusion", "a.kmd"} << Request::Run << true << QByteArray("a.kmd");
    QTest::addRow("a Qt option without a value")
        << QByteArrayList {"-reverse", "a.kmd"} << Request::Run << true << QByteArray("a.kmd");
    QTest::addRow("a Qt option missing its value at the end")
        << QByteArrayList {"a.kmd", "-style"} << Request::Run << true << QByteArray("a.kmd");
    QTest::addRow("a Qt option's name after --")
        << QByteArrayList {"--", "-style"} << Request::Run << true << QByteArray("-style");
    // Only one file is allowed, and "-b.kmd" after "--" still counts as a second file.
    QTest::addRow("two files") << QByteArrayList {"a.kmd", "b.kmd"} << Request::Misuse << false
                               << QByteArray();
    QTest::addRow("a second file after --")
        << QByteArrayList {"a.kmd", "--", "-b.kmd"} << Request::Misuse << false << QByteArray();
}

void TestCommandLine::read()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(CommandLine::Request, request);
    QFETCH(bool, hasFile);
    QFETCH(QByteArray, file);

    // argv starts with a program name, as main receives it. The pointers stay valid because the
    // fetched list outlives the call.
    std::vector<const char *> argv {"kumiro21"};
    for (const QByteArray &argument : std::as_const(arguments))
        argv.push_back(argument.constData());
    const CommandLine commandLine = readCommandLine(static_cast<int>(argv.size()), argv.data());

    QCOMPARE(commandLine.request, request);
    QCOMPARE(commandLine.problemFile.has_value(), hasFile);
    if (hasFile)
        QCOMPARE(FileNameBytes::encode(*commandLine.problemFile), file);
    // A misuse text must be present exactly when the request is Misuse, and absent otherwise.
    QCOMPARE(commandLine.misuse.empty(), request != CommandLine::Request::Misuse);
}

void TestCommandLine::answers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    // Row names use the file name without its extension, for example "kumiro21 --version".
    for (const QString &program : {kumiro21, kumiroCheck}) {
        const QString name = QFileInfo(program).completeBaseName();
        for (const char *option : {"--help", "-h", "--version"})
            QTest::addRow("%s %s", qPrintable(name), option)
                << program << QString::fromLatin1(option);
    }
}

// Help and version go to standard output with exit status 0 and nothing on standard error.
void TestCommandLine::answers()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    const QByteArray name = QFileInfo(program).completeBaseName().toUtf8();

    const Run run = runWithoutDisplay(program, {option});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    // The version answer is the whole output, the program name, a space, the version and a
    // newline. Help only has to begin with the usage prefix and the name.
    if (option == QLatin1String("--version"))
        QCOMPARE(run.out, name + ' ' + kumiroVersion + '\n');
    else
        QVERIFY2(run.out.startsWith(QStringLiteral("使い方: ").toUtf8() + name + ' '),
            run.out.constData());
}

// An empty named value matches any message, so the two-file and no-file rows only check the
// message's shape.
void TestCommandLine::misuse_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::addRow("kumiro21, an unknown option")
        << kumiro21 << QStringList {"--bogus", "a.kmd"} << QStringLiteral("--bogus");
    QTest::addRow("kumiro21, two files") << kumiro21 << QStringList {"a.kmd", "b.kmd"} << QString();
    QTest::addRow("kumiro-check, an unknown option")
        << kumiroCheck << QStringList {"--jsn", "a.kmd"} << QStringLiteral("--jsn");
    QTest::addRow("kumiro-check, no file") << kumiroCheck << QStringList {"--json"} << QString();
}

// Misuse writes one line saying what was wrong and the usage line that --help starts with, on
// standard error only, and exits with status 2.
void TestCommandLine::misuse()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const QByteArray name = QFileInfo(program).completeBaseName().toUtf8();

    const Run run = runWithoutDisplay(program, arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    // The first line of standard error is the message saying what was wrong, prefixed with the
    // program's name and a colon.
    const QByteArray message = firstLine(run.err);
    QVERIFY2(message.startsWith(name + ": "), run.err.constData());
    QVERIFY2(message.contains(named.toUtf8()), run.err.constData());
    // Everything after the message must equal the first line of --help's output. This runs the
    // program a second time and leaves no room for extra text on standard error.
    QCOMPARE(run.err.mid(message.size()), firstLine(runWithoutDisplay(program, {"--help"}).out));
}

void TestCommandLine::everyTool_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("fragment"); // on standard output for status 0, else on error

    // %1 is filled with each tool's name, so the message is checked with its prefix and newline.
    const QString unknown = QStringLiteral("%1: --bogus というオプションはありません。\n");
    const QByteArray version = QByteArray(" ") + kumiroVersion + '\n';
    for (const QString &program : {kumiro21, kumiroCheck, kumiroResults, kumiroConvert}) {
        const QString name = QFileInfo(program).completeBaseName();
        QTest::addRow("%s --help", qPrintable(name))
            << program << QStringList {"--help"} << 0 << QStringLiteral("使い方: %1 ").arg(name);
        QTest::addRow("%s --version", qPrintable(name))
            << program << QStringList {"--version"} << 0 << name + QString::fromUtf8(version);
        QTest::addRow("%s, an unknown option", qPrintable(name))
            << program << QStringList {"--bogus", "a"} << 2 << unknown.arg(name);
    }
    QTest::addRow("kumiro21, a file too many") << kumiro21 << QStringList {"a.kmd", "b.kmd"} << 2
                                               << QStringLiteral("問題ファイルは一つだけ");
    QTest::addRow("kumiro-check, no file")
        << kumiroCheck << QStringList {"--json"} << 2 << QStringLiteral("ファイルを指定して");
    QTest::addRow("kumiro-results, no log")
        << kumiroResults << QStringList {"--csv"} << 2 << QStringLiteral("結果ファイルを指定して");
    QTest::addRow("kumiro-convert, no input") << kumiroConvert << QStringList {"import"} << 2
                                              << QStringLiteral("入力のファイルを指定して");
    // A bad --seed value and a surplus file are reported even though --help follows them: misuse
    // found first outweighs a later --help.
    QTest::addRow("kumiro-convert, an option's value that is wrong")
        << kumiroConvert << QStringList {"import", "a.csv", "--seed", "x", "--help"} << 2
        << QStringLiteral("--seed には");
    QTest::addRow("kumiro-convert, a file too many, before --help")
        << kumiroConvert << QStringList {"export", "a.kmd", "b.kmd", "--help"} << 2
        << QStringLiteral("ファイルは一つだけ指定してください: b.kmd");
    // The class summary has never taken a lone dash for a file.
    QTest::addRow("kumiro-results, a lone dash")
        << kumiroResults << QStringList {"-"} << 2
        << QStringLiteral("- というオプションはありません");
}

// One stream holds the answer, with the status each tool documents; the other stays empty.
void TestCommandLine::everyTool()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, fragment);

    const Run run = runWithoutDisplay(program, arguments);
    QCOMPARE(run.status, status);
    // Status 0 selects standard output for the fragment, and any other status selects standard
    // error.
    const QByteArray &answer = status == 0 ? run.out : run.err;
    QVERIFY2(answer.contains(fragment.toUtf8()), answer.constData());
    // The stream not holding the answer must be completely empty.
    QCOMPARE(status == 0 ? run.err : run.out, QByteArray());
}

// The test needs no window system of its own; only the programs it starts are checked for starting
// without one.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
