// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// kumiro-convert as a teacher runs it: exit statuses, what it writes and what it leaves alone.
#ifdef KUMIRO_LINUX_CASES
#include "pdftext.h"
#endif
#include "problemfiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef KUMIRO_LINUX_CASES
#include <csignal>
#endif

namespace {

// The outcome of one run of the program. status stays −1 when the run did not end normally.
struct Run
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the program built at KUMIRO_CONVERT_PROGRAM in the test's current directory, the
// temporary one, so relative names resolve there. It waits up to 60000 ms; a timeout or crash
// returns the default Run, whose status of −1 fails any status check.
Run run(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KUMIRO_CONVERT_PROGRAM), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A header row, then two rows in CR LF. The last row's third cell is empty.
const QByteArray goodTable = "和文,英文,ヒント\r\n彼は速く走ります。,He runs fast.,副詞\r\n"
                             "本,I have a very nice and big red book.,\r\n";

} // namespace

class TestConvertProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exitStatus_data();
    void exitStatus();
    void importWritesTheFile();
    void errorsLeaveTheOldFile();
    void sameSeedSameFile();
    void alternativesThroughFiles();
#ifdef KUMIRO_LINUX_CASES
    void plainEnglishInPhrases();
    void interruptWritesNothing();
#endif
    void outputIsTheInput_data();
    void outputIsTheInput();
#ifdef KUMIRO_LINUX_CASES
    void worksheetInstruction_data();
    void worksheetInstruction();
#endif

private:
    // Made the current directory in initTestCase, so every file name in the tests is relative to
    // it. It is removed along with the test object.
    QTemporaryDir m_dir;
};

void TestConvertProgram::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    ProblemFiles::write(QStringLiteral("good.csv"), goodTable);
    // Each data row has an empty cell: row 2 its Japanese, row 3 its English. Both rows must be
    // named in the errors.
    ProblemFiles::write(QStringLiteral("bad.csv"), "和文,英文\r\n,x.\r\nはい,\r\n");
    ProblemFiles::write(QStringLiteral("set.kmd"), ProblemFiles::answerable(2));
    // A third group that no answer uses: the table cannot carry it.
    QByteArray decoy = ProblemFiles::answerable(1);
    decoy.replace("a\r\n\r\n", "a\r\nthe\r\n");
    ProblemFiles::write(QStringLiteral("decoy.kmd"), decoy);
#ifdef KUMIRO_LINUX_CASES
    // A file name containing a line break, possible only where the file system allows it. The
    // default title taken from this name must be refused.
    ProblemFiles::write(QStringLiteral("two\nlines.csv"), goodTable);
#endif
    ProblemFiles::write(QStringLiteral("altfolder.kmd"), ProblemFiles::answerable(1));
    // A folder stands where the companion file of altfolder.kmd would be, so reading that
    // companion fails.
    QVERIFY(QDir().mkdir(QStringLiteral("altfolder.kmd.alt")));
    // Tables just past the limits: the size is refused before reading, so the file may be sparse.
    QFile big(QStringLiteral("big.csv"));
    // 32 × 1024 × 1024 + 1 = 33554433 bytes, one past the limit. The file is only resized, never
    // written, so it may be sparse.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(32 * 1024 * 1024 + 1));
    // A second cell of 65537 'a' characters, one past the 65536 the message states.
    ProblemFiles::write(QStringLiteral("long.csv"), "はい," + QByteArray(64 * 1024 + 1, 'a'));
    // "a," repeated 10000 times, then a final "a", makes 10001 columns in row 1.
    ProblemFiles::write(QStringLiteral("wide.csv"), QByteArray("a,").repeated(10'000) + "a\n");
}

void TestConvertProgram::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // out and err are substrings that standard output and standard error must contain. The rows
    // use status 0 for success, 1 for errors in the input and 2 for usage and file errors.
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addRow("help") << QStringList {"--help"} << 0 << QByteArray("使い方") << QByteArray();
    QTest::addRow("version") << QStringList {"--version"} << 0 << QByteArray("kumiro-convert 2.")
                             << QByteArray();
    QTest::addRow("unknown option") << QStringList {"import", "--fast", "good.csv"} << 2
                                    << QByteArray() << QByteArray("--fast");
    QTest::addRow("no command") << QStringList {} << 2 << QByteArray() << QByteArray("使い方");
    QTest::addRow("unknown command")
        << QStringList {"print", "set.kmd"} << 2 << QByteArray() << QByteArray("print");
    QTest::addRow("seed that is no number") << QStringList {"import", "good.csv", "--seed", "x"}
                                            << 2 << QByteArray() << QByteArray("--seed");
    QTest::addRow("title for export") << QStringList {"export", "set.kmd", "--title", "x"} << 2
                                      << QByteArray() << QByteArray("export");
    QTest::addRow("missing table")
        << QStringList {"import", "none.csv"} << 2 << QByteArray() << QByteArray("none.csv");
    QTest::addRow("unwritable output")
        << QStringList {"import", "good.csv", "-o", "no/such/dir.kmd"} << 2 << QByteArray()
        << QByteArray("no/such/dir.kmd");
    QTest::addRow("input errors, every row named")
        << QStringList {"import", "bad.csv"} << 1 << QByteArray() << QByteArray("3 行目");
    QTest::addRow("export") << QStringList {"export", "set.kmd", "-o", "set.csv"} << 0
                            << QByteArray("set.csv") << QByteArray();
    QTest::addRow("export with a record written plain") << QStringList {"export",
        "decoy.kmd"} << 0 << QByteArray("decoy.csv") << QByteArray("1 問目は区切らずに");
    QTest::addRow("worksheet") << QStringList {"worksheet", "set.kmd", "--seed", "3", "--no-key"}
                               << 0 << QByteArray("2 問のプリントを set.pdf") << QByteArray();
    QTest::addRow("export with a companion file that cannot be read") << QStringList {
        "export", "altfolder.kmd"} << 2 << QByteArray() << QByteArray("altfolder.kmd.alt");
    QTest::addRow("worksheet with a companion file that cannot be read") << QStringList {
        "worksheet", "altfolder.kmd"} << 2 << QByteArray() << QByteArray("altfolder.kmd.alt");
    QTest::addRow("worksheet to a missing folder") << QStringList {"worksheet", "set.kmd", "-o",
        "no/such/sheet.pdf"} << 2 << QByteArray() << QByteArray("no/such/sheet.pdf");
    QTest::addRow("no-key for import") << QStringList {"import", "good.csv", "--no-key"} << 2
                                       << QByteArray() << QByteArray("import");
    QTest::addRow("title with a line break")
        << QStringList {"import", "good.csv", "-o", "t.kmd", "--title", "a\nb"} << 1 << QByteArray()
        << QByteArray("good.csv: タイトルに改行があります");
    QTest::addRow("title with an escape sequence")
        << QStringList {"import", "good.csv", "-o", "t.kmd", "--title", "a\x1b[2Jb"} << 1
        << QByteArray() << QByteArray("タイトルに制御文字があります");
#ifdef KUMIRO_LINUX_CASES
    QTest::addRow("a line break in the file name, the default title")
        << QStringList {"import", "two\nlines.csv", "-o", "t.kmd"} << 1 << QByteArray()
        << QByteArray("タイトルに改行があります");
#endif
    QTest::addRow("table past 32 MB") << QStringList {"import", "big.csv"} << 2 << QByteArray()
                                      << QByteArray("big.csv: 表が大きすぎます（表は 32 MB まで）");
    QTest::addRow("cell past 64 KB")
        << QStringList {"import", "long.csv"} << 2 << QByteArray()
        << QByteArray("long.csv: 1 行目の 2 列目のセルが長すぎます（1 つのセルは 65536 文字まで）");
    QTest::addRow("more than 10,000 columns")
        << QStringList {"import", "wide.csv"} << 2 << QByteArray()
        << QByteArray("wide.csv: 1 行目の列が多すぎます（表は 10000 列まで）");
    QTest::addRow("instruction for export") << QStringList {"export", "set.kmd", "--instruction",
        "x"} << 2 << QByteArray() << QByteArray("export");
}

void TestConvertProgram::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const Run result = run(arguments);
    QCOMPARE(result.status, status);
    QVERIFY2(result.out.contains(out), result.out.constData());
    QVERIFY2(result.err.contains(err), result.err.constData());
    // When the first argument after the command is an option, as in "import --fast good.csv", a
    // status-2 run must also print the usage text.
    if (status == 2 && arguments.size() > 1 && arguments[1].startsWith("--"))
        QVERIFY(result.err.contains("使い方"));
}

void TestConvertProgram::importWritesTheFile()
{
    // With no -o, the output takes the table's name: good.csv becomes good.kmd, and "good" becomes
    // the title.
    const Run result = run({"import", "good.csv", "--seed", "7"});
    QCOMPARE(result.status, 0);
    const QByteArray file = ProblemFiles::read(QStringLiteral("good.kmd"));
    // The title is the table's name, every line ends in CR LF and the Japanese is CP932.
    QVERIFY(file.startsWith("good\r\n\x94\xDE\x82\xCD"));
    // The title line plus 11 lines for each of the two rows: 1 + 2 × 11 = 23 CR LF.
    QCOMPARE(file.count("\r\n"), 1 + 2 * 11);
    // Equal counts mean no line ends in a bare LF.
    QCOMPARE(file.count('\n'), file.count("\r\n"));
    QVERIFY(file.contains("\r\nHe runs fast.\r\n"));
}

void TestConvertProgram::errorsLeaveTheOldFile()
{
    ProblemFiles::write(QStringLiteral("bad.kmd"), "old");
    const Run result = run({"import", "bad.csv"});
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err.count("行目"), 2);
    // The rows in error stop the import before anything is written, so the old bytes stay.
    QCOMPARE(ProblemFiles::read(QStringLiteral("bad.kmd")), QByteArray("old"));
}

void TestConvertProgram::sameSeedSameFile()
{
    // The two runs spell the seed as --seed=42 and as --seed 42. Both must produce byte-identical
    // files, starting with the given title on a CR LF line.
    QCOMPARE(run({"import", "good.csv", "-o", "a.kmd", "--seed=42", "--title", "同じ"}).status, 0);
    QCOMPARE(
        run({"import", "good.csv", "-o", "b.kmd", "--seed", "42", "--title", "同じ"}).status, 0);
    QCOMPARE(
        ProblemFiles::read(QStringLiteral("a.kmd")), ProblemFiles::read(QStringLiteral("b.kmd")));
    QVERIFY(ProblemFiles::read(QStringLiteral("a.kmd")).startsWith("\x93\xAF\x82\xB6\r\n"));
}

void TestConvertProgram::alternativesThroughFiles()
{
    // The header has two 別解 columns. The first row cuts its English with / and |, and its
    // alternative sentence goes to the companion file alt.kmd.alt.
    ProblemFiles::write(QStringLiteral("alt.csv"),
        "和文,英文,別解,別解\r\n走る,He/ runs/ fast/ today/.|,He runs today fast.,\r\n"
        "はい,Yes.,,\r\n");
    QCOMPARE(run({"import", "alt.csv", "--seed", "1"}).status, 0);
    const QByteArray companion = ProblemFiles::read(QStringLiteral("alt.kmd.alt"));
    QVERIFY2(companion.contains("\r\n\x95\xCA\x89\xF0: He runs today fast.\r\n"), // 別解:
        companion.constData());

    // Export reads the companion file: the sentence comes back in its column.
    QCOMPARE(run({"export", "alt.kmd"}).status, 0);
    const QByteArray table = ProblemFiles::read(QStringLiteral("alt.csv"));
    QVERIFY2(table.contains("英文,別解\r\n") && table.contains(",He runs today fast.\r\n"),
        table.constData());

    // A sentence the groups cannot build writes neither file.
    ProblemFiles::write(
        QStringLiteral("altbad.csv"), "和文,英文,別解\r\n走る,He runs fast.,He ran fast.\r\n");
    // The alternative cannot be built from the row's groups. The program must fail with status 1
    // and write neither the problem file nor its companion.
    const Run bad = run({"import", "altbad.csv"});
    QCOMPARE(bad.status, 1);
    QVERIFY2(bad.err.contains("別解「He ran fast.」"), bad.err.constData());
    QVERIFY(!QFile::exists(QStringLiteral("altbad.kmd")));
    QVERIFY(!QFile::exists(QStringLiteral("altbad.kmd.alt")));
}

#ifdef KUMIRO_LINUX_CASES
// Plain English comes out in phrases, with other orders and the rows the parser could not join
// reported; the teacher's own cut is kept.
void TestConvertProgram::plainEnglishInPhrases()
{
    // Row 2 is plain English, row 3 is a sentence the parser cannot split, and row 4 is already
    // cut by the teacher.
    ProblemFiles::write(QStringLiteral("plain.csv"),
        "和文,英文\r\n会った,I met Ken yesterday at the station with my sister.\r\n"
        "謎,of of of the the.\r\n区切り,I/ met Ken/ yesterday.|\r\n");
    const Run result = run({"import", "plain.csv", "--seed", "1"});
    QCOMPARE(result.status, 0);
    const QByteArray file = ProblemFiles::read(QStringLiteral("plain.kmd"));
    for (const char *line : {"\r\nat the station\r\n", "\r\nyesterday\r\n", "\r\nmet\r\n",
             "\r\nmet Ken\r\n", "\r\n with my sister.\r\n", "\r\n yesterday.\r\n"})
        QVERIFY2(file.contains(line), line);
    const QString err = QString::fromUtf8(result.err);
    QVERIFY2(err.contains(QStringLiteral("plain.csv: 2 行目: 別解の候補: 「I met Ken at the "
                                         "station yesterday with my sister.」\n")),
        result.err.constData());
    QVERIFY2(err.contains(QStringLiteral("plain.csv: 3 行目: 構文解析で句に分けられなかった")),
        result.err.constData());
    // Exactly two rows are reported: row 2's other order and row 3's failure. Row 4's own cut adds
    // no report.
    QCOMPARE(result.err.count("行目"), 2);
}
#endif

#ifdef KUMIRO_LINUX_CASES
// Ctrl-C while the rows are cut stops the program as an interrupt does, and neither the problem
// file nor a temporary file is left: an old file of the same name keeps its bytes.
void TestConvertProgram::interruptWritesNothing()
{
    QVERIFY(QDir().mkdir(QStringLiteral("interrupted")));
    QByteArray table = "和文,英文\r\n";
    // 20000 rows keep the program busy long enough for the signal to land while the rows are being
    // cut.
    for (int row = 1; row <= 20000; ++row)
        table
            += "読んだ,He read " + QByteArray::number(row) + " books in the library last week.\r\n";
    ProblemFiles::write(QStringLiteral("interrupted/long.csv"), table);
    ProblemFiles::write(QStringLiteral("interrupted/long.kmd"), "old\r\n");

    QProcess process;
    process.start(QStringLiteral(KUMIRO_CONVERT_PROGRAM),
        {QStringLiteral("import"), QStringLiteral("interrupted/long.csv")});
    QVERIFY(process.waitForStarted());
    // Its threads that cut the rows are started once the table is read.
    const QDir threads(QStringLiteral("/proc/%1/task").arg(process.processId()));
    QTRY_VERIFY_WITH_TIMEOUT(
        threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 1, 30000);
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit); // ended by the signal, as the shell sees
    QVERIFY2(
        QString::fromUtf8(process.readAllStandardError())
            .contains(QStringLiteral("中止しました。interrupted/long.kmd は書きませんでした。")),
        "the program said it stopped");
    // QDir::Hidden is included, so a hidden temporary file would also show up. Only the two files
    // written by the test may remain.
    QCOMPARE(QDir(QStringLiteral("interrupted")).entryList(QDir::Files | QDir::Hidden),
        QStringList({QStringLiteral("long.csv"), QStringLiteral("long.kmd")}));
    QCOMPARE(ProblemFiles::read(QStringLiteral("interrupted/long.kmd")), QByteArray("old\r\n"));
}
#endif

// Writing to the file being read would destroy it, whatever name the output is given by.
void TestConvertProgram::outputIsTheInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("content"); // of the input, written first and kept

    QTest::addRow("export of a problem file named .csv")
        << QStringList {"export", "lesson.csv"} << ProblemFiles::answerable(1);
    QTest::addRow("import of a table named .kmd")
        << QStringList {"import", "lesson.kmd"} << goodTable;
    QTest::addRow("worksheet of a problem file named .pdf")
        << QStringList {"worksheet", "lesson.pdf"} << ProblemFiles::answerable(1);
    // ./lesson.csv names the same file as the input through a different path, and it must still be
    // recognized as the input.
    QTest::addRow("-o naming the input another way")
        << QStringList {"import", "lesson.csv", "-o", "./lesson.csv"} << goodTable;
}

void TestConvertProgram::outputIsTheInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, content);
    // Every row names its input second. That file is written first and must come back unchanged
    // after the program refuses with status 2.
    const QString input = arguments[1];
    ProblemFiles::write(input, content);
    const Run result = run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(input.toUtf8() + " を読んで同じファイル"), result.err.constData());
    QCOMPARE(ProblemFiles::read(input), content);
}

#ifdef KUMIRO_LINUX_CASES
// The line under the worksheet's title (the file's title line, "Drill"), read back from the PDF.
void TestConvertProgram::worksheetInstruction_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("underTitle");
    QTest::addRow("default") << QStringList {}
                             << QStringLiteral(
                                    "日本語の意味になるように、次の語句を並べかえなさい。");
    QTest::addRow("the teacher's own") << QStringList {"--instruction", "英文を完成させなさい。"}
                                       << QStringLiteral("英文を完成させなさい。");
    QTest::addRow("the teacher's own, with =")
        << QStringList {"--instruction=語句を並べなさい。"} << QStringLiteral("語句を並べなさい。");
    // With an empty instruction, no instruction line is printed, and the line under the title is
    // the one beginning with 名前.
    QTest::addRow("none") << QStringList {"--instruction", ""} << QStringLiteral("名前");
    QTest::addRow("none, with =") << QStringList {"--instruction="} << QStringLiteral("名前");
}
#endif

#ifdef KUMIRO_LINUX_CASES
void TestConvertProgram::worksheetInstruction()
{
    QFETCH(QStringList, options);
    QFETCH(QString, underTitle);
    QCOMPARE(
        run(QStringList {"worksheet", "set.kmd", "-o", "head.pdf", "--no-key"} + options).status,
        0);
    // The PDF is read back as text, one string per page. A worksheet of two problems must fit on
    // one page.
    const QStringList pages = PdfText::pages(QStringLiteral("head.pdf"));
    QCOMPARE(pages.size(), 1);
    const QStringList lines = pages[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);
    // The first non-empty line is the title "Drill", and the second begins with the instruction
    // for the row.
    QCOMPARE(lines[0], QStringLiteral("Drill"));
    QVERIFY2(lines[1].startsWith(underTitle), qPrintable(lines[1]));
}
#endif

// Only child processes and files are used here, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestConvertProgram)
#include "tst_convertprogram.moc"
