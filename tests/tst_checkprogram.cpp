// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// kumiro-check as a user runs it: its exit status, its text and its JSON.
#include "problem/cp932codec.h"
#include "problem/records.h"
#include "problemfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Encodes a UTF-8 literal as CP932 bytes through cp932(...).bytes(), so fixtures hold Japanese
// text in that encoding rather than in UTF-8.
QByteArray bytes(const char *utf8)
{
    return QByteArray::fromStdString(cp932(utf8).bytes());
}

// Its one record asks for "He runs fast." but ends in " quickly.".
QByteArray unanswerableSet()
{
    // A title line and three record lines, then six empty lines, then " quickly." and "He", give 4
    // + 6 + 2 = 12 lines, which json() expects to see as "lines".
    return bytes("走る\r\n彼は速く走ります。/fast は副詞\r\nHe runs fast.\r\nruns\r\n")
        + QByteArray("\r\n").repeated(6) + " quickly.\r\nHe\r\n";
}

// Result of one run of the program; run() returns it default-constructed when the program times
// out or crashes.
struct Run
{
    // -1 stays only when run() gave up, so any comparison with an expected status of 0, 1 or 2
    // fails instead of passing by accident.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

// Runs the real program as a child process against files made in a temporary directory, and checks
// its exit status, its text on standard output and standard error, and its JSON.
class TestCheckProgram : public QObject
{
    Q_OBJECT
private slots:
    // Must run before every other slot: it creates every fixture file that the other slots name by
    // relative path.
    void initTestCase();
    void exitStatus_data();
    void exitStatus();
    void text();
    void json();
    void emptyEnglishLine();
    void controlCharactersShownAsEscapes();
    void alternatives();

private:
    // Starts the program with @p arguments in the current directory and waits up to 30 seconds.
    Run run(const QStringList &arguments) const;
    // Made the working directory in initTestCase(), so plain names such as "good.kmd" given to the
    // child resolve inside it; the directory is removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestCheckProgram::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // QProcess starts the child in the parent's working directory unless told otherwise, so this
    // one call places every run inside the temporary directory.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    ProblemFiles::write(QStringLiteral("good.kmd"), ProblemFiles::answerable(2));
    // The leading dash makes this name look like an option; the "--" row in exitStatus_data()
    // shows the program reads it as a file only after "--".
    ProblemFiles::write(QStringLiteral("-dash.kmd"), ProblemFiles::answerable(1));
    ProblemFiles::write(QStringLiteral("bad.kmd"), unanswerableSet());
    ProblemFiles::write(QStringLiteral("empty.kmd"),
        ProblemFiles::answerable(1) + QByteArray("\r\n").repeated(Records::linesPerRecord));
    // Japanese names, as in a Japanese user's folder: Windows passes them in UTF-16, not in the
    // ANSI code page.
    QVERIFY(QDir().mkdir(QStringLiteral("文法フォルダ")));
    ProblemFiles::write(QStringLiteral("文法フォルダ/文法テスト.kmd"), unanswerableSet());
    // A folder whose name ends like a problem file, so opening it fails and the program must
    // report status 2.
    QVERIFY(QDir().mkdir(QStringLiteral("folder.kmd")));
    // Companion files: sentences the groups build, one they do not, and a folder in its place.
    const QByteArray record = bytes("和文: Q1/hint\r\n英文: I have a pen.\r\n");
    ProblemFiles::write(QStringLiteral("accepts.kmd"), ProblemFiles::answerable(1));
    ProblemFiles::write(
        QStringLiteral("accepts.kmd.alt"), record + bytes("別解: I a have pen.\r\n"));
    ProblemFiles::write(QStringLiteral("wrongalt.kmd"), ProblemFiles::answerable(1));
    ProblemFiles::write(QStringLiteral("wrongalt.kmd.alt"),
        record + bytes("別解: I have one pen.\r\n別解: I have a pen.\r\nstray\r\n"));
    ProblemFiles::write(QStringLiteral("altfolder.kmd"), ProblemFiles::answerable(1));
    // A folder in place of the companion file, so the companion cannot be read and the status is
    // 2.
    QVERIFY(QDir().mkdir(QStringLiteral("altfolder.kmd.alt")));
    // A title that would clear the line and move the cursor up, read back in the terminal.
    ProblemFiles::write(
        QStringLiteral("escape.kmd"), ProblemFiles::records(1, 0, "\x1B[2K\x1B[1A title"));
}

Run TestCheckProgram::run(const QStringList &arguments) const
{
    QProcess process;
    // KUMIRO_CHECK_PROGRAM is a compile-time macro that holds the path to the program under test.
    process.start(QStringLiteral(KUMIRO_CHECK_PROGRAM), arguments);
    // Both a timeout and a crash return the default Run, whose status is -1.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Both streams are read only after the process has finished; QProcess keeps the output
    // buffered until then.
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Exit statuses as the rows expect them: 0 when every file passes, 1 when a record is unanswerable
// or an alternative cannot be built, 2 for a file or companion that cannot be read and for bad
// usage; 2 wins over 1 in every mixed row.
void TestCheckProgram::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addRow("every record answerable") << QStringList {"good.kmd"} << 0;
    QTest::addRow("an unanswerable record") << QStringList {"bad.kmd"} << 1;
    QTest::addRow("an empty English line") << QStringList {"empty.kmd"} << 1;
    // One bad file among good ones is enough for status 1, even when the same good file is named
    // twice.
    QTest::addRow("one of several files") << QStringList {"good.kmd", "bad.kmd", "good.kmd"} << 1;
    QTest::addRow("as JSON") << QStringList {"--json", "bad.kmd"} << 1;
    QTest::addRow("a missing file") << QStringList {"missing.kmd"} << 2;
    QTest::addRow("a missing file outweighs an unanswerable one")
        << QStringList {"missing.kmd", "bad.kmd"} << 2;
    QTest::addRow("a folder") << QStringList {"folder.kmd"} << 2;
    QTest::addRow("a Japanese name in a Japanese folder")
        << QStringList {QDir::current().absoluteFilePath(
               QStringLiteral("文法フォルダ/文法テスト.kmd"))}
        << 1;
    QTest::addRow("no file") << QStringList {} << 2;
    QTest::addRow("an unknown option") << QStringList {"--verbose", "good.kmd"} << 2;
    // "--" ends option parsing, so "-dash.kmd" is read as a file and passes.
    QTest::addRow("a file named like an option") << QStringList {"--", "-dash.kmd"} << 0;
    QTest::addRow("help") << QStringList {"--help"} << 0;
    QTest::addRow("buildable alternatives") << QStringList {"accepts.kmd"} << 0;
    QTest::addRow("an alternative no order builds") << QStringList {"wrongalt.kmd"} << 1;
    QTest::addRow("an unreadable companion file") << QStringList {"altfolder.kmd"} << 2;
    QTest::addRow("an unreadable companion file outweighs an unanswerable record")
        << QStringList {"bad.kmd", "altfolder.kmd"} << 2;
}

void TestCheckProgram::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QCOMPARE(run(arguments).status, status);
}

void TestCheckProgram::text()
{
    // The missing file forces status 2 even though bad.kmd gets a full report.
    const Run result = run({QStringLiteral("bad.kmd"), QStringLiteral("missing.kmd")});
    QCOMPARE(result.status, 2);
    const QString out = QString::fromUtf8(result.out);
    // The report for a readable file goes to standard output in UTF-8; the expected text names the
    // record's first line (2) and the sentence end it lacks.
    QCOMPARE(out,
        QStringLiteral("bad.kmd\n"
                       "  タイトル: 走る\n"
                       "  問題数: クイズ 1 問、エディタ 1 問\n"
                       "  答えられない問題: 1 問\n"
                       "    問題 1（2 行目）: 彼は速く走ります。\n"
                       "      英文: 「He runs fast.」\n"
                       "      理由: 英文が文末「 quickly.」で終わっていません。\n"
                       "  注意: なし\n"));
    // The error for the file that cannot be opened goes to standard error, prefixed with the
    // program name.
    QCOMPARE(QString::fromUtf8(result.err),
        QStringLiteral("kumiro-check: ﾌｧｲﾙ missing.kmd は開けません\n"));
}

void TestCheckProgram::json()
{
    ProblemFiles::write(QStringLiteral("extra.kmd"), ProblemFiles::answerable(1) + "extra\r\n");
    const Run result = run({QStringLiteral("--json"), QStringLiteral("bad.kmd"),
        QStringLiteral("extra.kmd"), QStringLiteral("missing.kmd")});
    QCOMPARE(result.status, 2);
    // With --json even the error for the missing file is put in the JSON, so nothing is written to
    // standard error.
    QVERIFY(result.err.isEmpty());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray files = document.object().value(QStringLiteral("files")).toArray();
    // Files appear in argument order, one entry each, including the one that could not be opened.
    QCOMPARE(files.size(), 3);

    const QJsonObject bad = files[0].toObject();
    QCOMPARE(bad.value(QStringLiteral("path")).toString(), QStringLiteral("bad.kmd"));
    QCOMPARE(bad.value(QStringLiteral("title")).toString(), QStringLiteral("走る"));
    QCOMPARE(bad.value(QStringLiteral("lines")).toInt(), 12);
    QCOMPARE(bad.value(QStringLiteral("quizRecords")).toInt(), 1);
    QCOMPARE(bad.value(QStringLiteral("editorRecords")).toInt(), 1);
    QVERIFY(bad.value(QStringLiteral("warnings")).toArray().isEmpty());
    const QJsonArray unanswerable = bad.value(QStringLiteral("unanswerable")).toArray();
    QCOMPARE(unanswerable.size(), 1);
    const QJsonObject record = unanswerable[0].toObject();
    QCOMPARE(record.value(QStringLiteral("record")).toInt(), 1);
    QCOMPARE(record.value(QStringLiteral("line")).toInt(), 2);
    QCOMPARE(
        record.value(QStringLiteral("japanese")).toString(), QStringLiteral("彼は速く走ります。"));
    QCOMPARE(record.value(QStringLiteral("english")).toString(), QStringLiteral("He runs fast."));
    QCOMPARE(record.value(QStringLiteral("reason")).toString(), QStringLiteral("end"));
    QVERIFY(!record.value(QStringLiteral("message")).toString().isEmpty());

    const QJsonArray warnings = files[1].toObject().value(QStringLiteral("warnings")).toArray();
    QCOMPARE(warnings.size(), 1);
    const QJsonObject warning = warnings[0].toObject();
    QCOMPARE(warning.value(QStringLiteral("kind")).toString(), QStringLiteral("trailing-lines"));
    QCOMPARE(warning.value(QStringLiteral("line")).toInt(), 13);
    // The trailing lines belong to no record, so the warning carries a line but no "record" key.
    QVERIFY(!warning.contains(QStringLiteral("record")));

    const QJsonObject missing = files[2].toObject();
    QCOMPARE(missing.value(QStringLiteral("path")).toString(), QStringLiteral("missing.kmd"));
    QVERIFY(
        missing.value(QStringLiteral("error")).toString().contains(QStringLiteral("missing.kmd")));
    // A file that failed to open has an "error" but none of the fields a parsed file has.
    QVERIFY(!missing.contains(QStringLiteral("title")));
}

void TestCheckProgram::emptyEnglishLine()
{
    const Run text = run({QStringLiteral("empty.kmd")});
    QCOMPARE(text.status, 1);
    // The Japanese text of the empty record is empty too, so the line ends right after the colon.
    QVERIFY2(QString::fromUtf8(text.out).contains(
                 QStringLiteral("  答えられない問題: 1 問\n"
                                "    問題 2（13 行目）: \n"
                                "      英文: 「」\n"
                                "      理由: 英文が空なので出題できません。\n"
                                "  注意: なし\n")),
        text.out.constData());
    const Run json = run({QStringLiteral("--json"), QStringLiteral("empty.kmd")});
    QCOMPARE(json.status, 1);
    const QJsonObject file = QJsonDocument::fromJson(json.out)
                                 .object()
                                 .value(QStringLiteral("files"))
                                 .toArray()[0]
                                 .toObject();
    // Empty lines that form a whole record are reported as an unanswerable record, not as a
    // trailing-lines warning.
    QVERIFY(file.value(QStringLiteral("warnings")).toArray().isEmpty());
    const QJsonArray unanswerable = file.value(QStringLiteral("unanswerable")).toArray();
    QCOMPARE(unanswerable.size(), 1);
    const QJsonObject record = unanswerable[0].toObject();
    QCOMPARE(record.value(QStringLiteral("reason")).toString(), QStringLiteral("empty-english"));
    QCOMPARE(record.value(QStringLiteral("record")).toInt(), 2);
    QCOMPARE(record.value(QStringLiteral("line")).toInt(), 13);
    QCOMPARE(record.value(QStringLiteral("message")).toString(),
        QStringLiteral("英文が空なので出題できません。"));
}

void TestCheckProgram::controlCharactersShownAsEscapes()
{
    // U+202E at the start of the missing file's name makes the error message carry a bidirectional
    // override as well as the title's escape sequences.
    const Run result = run({QStringLiteral("escape.kmd"), QStringLiteral("\u202Emissing.kmd")});
    QVERIFY2(result.out.contains("  タイトル: \\x1B[2K\\x1B[1A"), result.out.constData());
    QVERIFY2(result.err.contains("\\u202Emissing.kmd"), result.err.constData());
    // Neither stream may carry a raw ESC or U+202E; both must appear only as the escapes checked
    // above.
    for (const QByteArray &stream : {result.out, result.err})
        QVERIFY(!stream.contains('\x1B') && !stream.contains("\u202E"));
    // JSON escapes them already, as JSON does.
    QVERIFY(
        run({QStringLiteral("--json"), QStringLiteral("escape.kmd")}).out.contains("\\u001b[2K"));
}

void TestCheckProgram::alternatives()
{
    const Run text = run({QStringLiteral("wrongalt.kmd")});
    QCOMPARE(text.status, 1);
    // Every record is answerable here, yet the unbuildable alternative alone gives status 1; both
    // warnings come from the companion file.
    QCOMPARE(QString::fromUtf8(text.out),
        QStringLiteral("wrongalt.kmd\n"
                       "  タイトル: Drill\n"
                       "  問題数: クイズ 1 問、エディタ 1 問\n"
                       "  答えられない問題: なし\n"
                       "  組み立てられない別解: 1 件\n"
                       "    問題 1（3 行目）: Q1\n"
                       "      別解: 「I have one pen.」\n"
                       "      理由: 語群をどう選んでも「 have one」になりません。\n"
                       "  注意: 2 件\n"
                       "    別解のファイルに読めない行が 1 行あります（5 行目）。"
                       "「和文:」「英文:」「別解:」の行と「#」で始まる行のほかは読みません。\n"
                       "    3 行目（問題 1）: 別解「I have a pen.」は英文と同じです。\n"));

    const Run json = run({QStringLiteral("--json"), QStringLiteral("wrongalt.kmd")});
    QCOMPARE(json.status, 1);
    const QJsonObject file
        = QJsonDocument::fromJson(json.out).object()[QStringLiteral("files")][0].toObject();
    const QJsonArray unbuildable = file[QStringLiteral("unbuildableAlternatives")].toArray();
    QCOMPARE(unbuildable.size(), 1);
    QCOMPARE(
        unbuildable[0][QStringLiteral("sentence")].toString(), QStringLiteral("I have one pen."));
    QCOMPARE(unbuildable[0][QStringLiteral("reason")].toString(), QStringLiteral("no-order"));
    QCOMPARE(unbuildable[0][QStringLiteral("record")].toInt(), 1);
    QCOMPARE(file[QStringLiteral("warnings")][0][QStringLiteral("kind")].toString(),
        QStringLiteral("alternatives-unreadable-lines"));

    const Run folder = run({QStringLiteral("altfolder.kmd")});
    // A folder as companion is reported in the text output as a companion that cannot be read.
    QVERIFY2(QString::fromUtf8(folder.out).contains(QStringLiteral("別解のファイルを読めない")),
        folder.out.constData());
}

// Runs the tests with a QCoreApplication, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestCheckProgram)
#include "tst_checkprogram.moc"
