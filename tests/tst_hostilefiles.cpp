// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Files no teacher meant to write, opened where the program opens files: each gives a normal
// open or the error box, never a crash or a hang.
#include "platform/sound.h"
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "study/historystore.h"
#include "tests/support/programfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#ifdef KUMIRO_LINUX_CASES
#include <unistd.h>
#endif

class TestHostileFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void quizOpens_data();
    void quizOpens();
    void editorOpens_data() { quizOpens_data(); }
    void editorOpens();
    void unreadableFile();
    void historyInADrill_data();
    void historyInADrill();
#ifdef KUMIRO_LINUX_CASES
    void historyReadByResults_data();
    void historyReadByResults();
#endif

private:
    /** Writes @p bytes as @p name in the test's folder and opens it through @p open's dialog,
     * timed by m_clock from there; gives the file's path. */
    QString openThrough(TButton &open, const QString &name, const QByteArray &bytes);

    std::unique_ptr<ProgramFixture> m_program;
    QElapsedTimer m_clock; // no file takes long to open, whatever it holds
    QTemporaryDir m_dir;
    std::vector<SeamRestorer> m_seams; // the test's scripts, until cleanup
};

// Each test starts on a new program fixture with sound playing silenced through a seam that stays
// in m_seams until cleanup, and the main form is shown so its buttons can be clicked.
void TestHostileFiles::init()
{
    m_program = std::make_unique<ProgramFixture>();
    m_seams.push_back(setSoundPlayer([](const QString &) {}));
    Form1->show();
}

// The program goes first and the seams after it, so the fixture is torn down while the test's
// sound script still stands.
void TestHostileFiles::cleanup()
{
    m_program.reset();
    m_seams.clear();
}

// The clock starts before the dialog's answer is queued and the button clicked, so m_clock counts
// the open and everything the caller does after it until it reads the clock.
QString TestHostileFiles::openThrough(TButton &open, const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    ProblemFiles::write(path, bytes);
    m_clock.start();
    m_program->dialogAnswers << path;
    open.click();
    return path;
}

// Columns: the file's bytes, the error box's text (empty for a normal open) and the record count
// the quiz shows in soumon, or -1 where the count is not checked.
void TestHostileFiles::quizOpens_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // empty: opens normally
    QTest::addColumn<int>("records");

    const QString noTitle = QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (0)");
    // A fixed seed gives the same 64 KiB of noise on every run, so a failure repeats.
    QRandomGenerator random(7);
    QByteArray noise(64 * 1024, '\0');
    for (char &byte : noise)
        byte = char(random.bounded(256));
    noise[0] = 'x'; // a NUL at the start is a row of its own

    // An empty file and one that starts with a NUL both give the same noTitle box and no records.
    QTest::addRow("empty") << QByteArray() << noTitle << 0;
    QTest::addRow("one byte") << QByteArray("x") << QString() << 0;
    QTest::addRow("NUL at the start") << QByteArray("\0title\r\n", 8) << noTitle << 0;
    // A single line of a megabyte with no line break at all opens normally, with no records.
    QTest::addRow("one line of 1 MB") << QByteArray(1024 * 1024, 'w') << QString() << 0;
    // For the noise the record count is -1, so only the open, the drill and the time are checked.
    QTest::addRow("random bytes") << noise << QString() << -1;
    // A CP932 lead byte just before each CRLF must not cost either of the two records.
    QTest::addRow("lead bytes at line ends")
        << ProblemFiles::records(2).replace("\r\n", "\x83\r\n") << QString() << 2;
    QTest::addRow("UTF-8 text") << ProblemFiles::records(2).replace("Test set", "英語の問題")
                                << QString() << 2;
    // A hundred thousand bare LF bytes open normally and are expected to show 9090 records.
    QTest::addRow("only line breaks") << QByteArray(100000, '\n') << QString() << 9090;
}

// A normal open must raise no box, show the expected count and survive a drill; an error must
// raise exactly its one box. Either way the whole case must take under 20 seconds, and a good file
// must then open.
void TestHostileFiles::quizOpens()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, records);
    openThrough(Form1->BitBtn1, QStringLiteral("hostile.kmd"), bytes);
    if (error.isEmpty()) {
        QCOMPARE(m_program->messages.size(), 0);
        if (records >= 0)
            QCOMPARE(Form1->soumon.caption(), Cp932String::number(records));
        // A whole drill over whatever the file holds.
        for (int i = 0; i < 5 && Form1->NEXT.caption() != Cp932String::fromAscii("Start"); ++i) {
            Form1->NEXT.click();
            Form1->Btn1.click();
            Form1->Btn7.click();
        }
        // Records without an English line are passed by, and the learner is told; nothing else.
        m_program->messages.removeIf([](const MessageRequest &message) {
            return message.caption == QStringLiteral("出題できない問題");
        });
        QCOMPARE(m_program->messages.size(), 0);
    } else {
        QCOMPARE(m_program->messages.size(), 1);
        QCOMPARE(m_program->messages[0].text, error);
        m_program->messages.clear();
    }
    QVERIFY2(m_clock.elapsed() < 20000, qPrintable(QString::number(m_clock.elapsed())));
    // The program goes on: a good file opens after it.
    openThrough(Form1->BitBtn1, QStringLiteral("good.kmd"), ProblemFiles::records(3));
    QCOMPARE(Form1->soumon.caption(), Cp932String::fromAscii("3"));
}

// The editor gets the same bytes as the quiz, must open them without any box and survive four move
// clicks (BitBtn8 twice). Its save must then give back every original line.
void TestHostileFiles::editorOpens()
{
    QFETCH(QByteArray, bytes);
    const QString path = openThrough(KumiEdit->BitBtn2, QStringLiteral("hostile.kmd"), bytes);
    QCOMPARE(m_program->messages.size(), 0);
    // Even an empty file shows at least 12 lines; the saved copy has max(original, 12) lines, so a
    // 1-line file saves as 12 and each of its lines must match.
    QVERIFY(KumiEdit->editLines->count() >= 12);
    for (TButton *move :
        {&KumiEdit->BitBtn4, &KumiEdit->BitBtn7, &KumiEdit->BitBtn8, &KumiEdit->BitBtn8})
        move->click();
    QCOMPARE(m_program->messages.size(), 0);
    // Written back byte for byte, whatever the bytes were.
    const QString copy = m_dir.filePath(QStringLiteral("copy.kmd"));
    m_program->dialogAnswers << copy;
    KumiEdit->BitBtn3.click(); // Save
    QCOMPARE(m_program->messages.size(), 0);
    StringList original, saved;
    original.LoadFromFile(path);
    saved.LoadFromFile(copy);
    QCOMPARE(saved.count(), std::max(original.count(), 12));
    for (int i = 0; i < original.count(); ++i)
        QVERIFY(saved.at(i) == original.at(i));
    QVERIFY2(m_clock.elapsed() < 20000, qPrintable(QString::number(m_clock.elapsed())));
}

// A folder chosen as the file is offered to both the quiz and the editor, two dialog answers
// queued, and must give two boxes with the same text naming the folder.
void TestHostileFiles::unreadableFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    m_program->dialogAnswers << folder << folder;
    Form1->BitBtn1.click();
    KumiEdit->BitBtn2.click();
    QCOMPARE(m_program->messages.size(), 2);
    for (const MessageRequest &box : std::as_const(m_program->messages))
        QCOMPARE(box.text, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(folder));
    m_program->messages.clear();

#ifdef KUMIRO_LINUX_CASES
    // Root would read the locked file anyway, so the check is skipped there.
    if (geteuid() == 0)
        QSKIP("root reads any file; the unreadable file is checked as another user");
    const QString locked = m_dir.filePath(QStringLiteral("locked.kmd"));
    ProblemFiles::write(locked, ProblemFiles::records(1));
    // The permissions are set to owner write only, leaving no read permission, so the open must
    // fail with the same box as for the folder.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    m_program->dialogAnswers << locked;
    Form1->BitBtn1.click();
    QCOMPARE(m_program->messages.size(), 1);
    QCOMPARE(m_program->messages[0].text, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(locked));
    m_program->messages.clear();
#endif
}

namespace {
// The history's tables as the store makes them, for files that are wrong in one thing only.
const QString kAnswers = QStringLiteral(
    "CREATE TABLE answers (id INTEGER PRIMARY KEY, answered_at TEXT NOT NULL,"
    " drill_started TEXT NOT NULL, file_path TEXT NOT NULL, title TEXT NOT NULL,"
    " item TEXT NOT NULL, correct INTEGER NOT NULL, answer TEXT NOT NULL, seconds REAL NOT NULL,"
    " hint INTEGER NOT NULL, typing INTEGER NOT NULL)");
// The items table as the store makes it; each hostile case below starts from these two statements
// and changes one thing.
const QString kItems = QStringLiteral(
    "CREATE TABLE items (item TEXT PRIMARY KEY, japanese TEXT NOT NULL, english TEXT NOT NULL,"
    " difficulty REAL NOT NULL, stability REAL NOT NULL, last_review TEXT NOT NULL,"
    " due TEXT NOT NULL, wrong_count INTEGER NOT NULL, last_wrong_at TEXT NOT NULL,"
    " last_wrong_answer TEXT NOT NULL)");
// A recursive CTE inserts %1 answer rows; with %1 = 3 the rows get items item1, item2 and item3
// and correct 1, 0, 1, since the item is i % 50 and correct is i % 2.
const QString kAnswerRows = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
    " INSERT INTO answers (answered_at, drill_started, file_path, title, item, correct, answer,"
    " seconds, hint, typing) SELECT '2026-12-15T09:00:00.000Z', '2026-12-15T09:00:00.000Z',"
    " 'a.kmd', 'A', 'item' || (i % 50), i % 2, 'a', 1, 0, 0 FROM n");

// Writes a history file with @p statements, as someone other than the program would.
void makeHistory(const QString &path, const QStringList &statements)
{
    // The history's folder may not exist yet, and SQLite does not make it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // A named connection, "maker", leaves the default one alone; the block ends db and query
        // before removeDatabase, which Qt wants with no object still using the connection.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString &statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
}

// An unreadable or missing file gives an empty array, so the comparisons of before and after treat
// a missing file as an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Histories made to harm: each is refused with its reason, before anything is written to it.
void hostileHistories()
{
    // Each row gives the statements that build the history, the text the refusal must contain and
    // whether the case is only slow.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("slow"); // only too slow: told so once the statements are bounded
    QTest::addRow("answers a recursive view, never ending") << QStringList {kItems,
        "CREATE VIEW answers AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1"
        " FROM n) SELECT i AS id, '' AS answered_at, '' AS drill_started, '' AS file_path,"
        " '' AS title, '' AS item, 0 AS correct, '' AS answer, 0 AS seconds, 0 AS hint,"
        " 0 AS typing FROM n"} << QStringLiteral("answers が普通の表ではありません")
                                                            << false;
    // The upper-case name must be refused with the same reason as "answers", so the check on names
    // ignores case.
    QTest::addRow("ANSWERS a view, in other letters")
        << QStringList {kItems,
               "CREATE VIEW ANSWERS AS SELECT 1 AS id, '' AS answered_at, '' AS drill_started,"
               " '' AS file_path, '' AS title, '' AS item, 0 AS correct, '' AS answer,"
               " 0 AS seconds, 0 AS hint, 0 AS typing"}
        << QStringLiteral("answers が普通の表ではありません") << false;
    QTest::addRow("answers with other columns")
        << QStringList {kItems, "CREATE TABLE answers (id INTEGER PRIMARY KEY, note TEXT)"}
        << QStringLiteral("answers の列が学習記録のものではありません") << false;
    // A generated column that builds a 100 MB hex string on every read must be refused by the
    // check on items' columns before any row is read.
    QTest::addRow("a column worked out at each read")
        << QStringList {QString(kItems).replace("last_wrong_answer TEXT NOT NULL",
                            "last_wrong_answer TEXT"
                            " GENERATED ALWAYS AS (hex(zeroblob(100000000)))"),
               kAnswers}
        << QStringLiteral("items の列が学習記録のものではありません") << false;
    // After any insert the trigger deletes every answer; the refusal must name it.
    QTest::addRow("a trigger at each answer") << QStringList {kItems, kAnswers, kAnswerRows.arg(3),
        "CREATE TRIGGER wipe AFTER INSERT ON answers BEGIN DELETE FROM answers; END"}
                                              << QStringLiteral("トリガー wipe") << false;
#ifdef KUMIRO_LINUX_CASES
    // The store's own file, but too slow to read (the Windows build has no bound): a history from
    // before learning days, whose answers are replayed at its first opening.
    QTest::addRow("a history too slow to read")
        << QStringList {kAnswerRows.arg(5000), "PRAGMA user_version = 0"}
        << QStringLiteral("秒たっても終わらないので止めました") << true;
#endif
}
} // namespace

void TestHostileFiles::historyInADrill_data()
{
    hostileHistories();
}

// A program started on a hostile history must tell the learner once, with the reason and the text
// that the drill goes on. It must still score all three answers, stay under 20 seconds and leave
// the file byte for byte as it was, with no journal.
void TestHostileFiles::historyInADrill()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    QFETCH(bool, slow);
    const QString path = HistoryStore::defaultPath();
    const auto removeHistory = [&path] {
        // The plain file, then SQLite's write-ahead log, shared memory and rollback journal, so no
        // earlier run's state is left.
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(path + QLatin1String(suffix));
    };
    removeHistory();
    const auto removed = qScopeGuard(removeHistory);
    // For the slow case the store first makes its own file; the statements then add 5000 rows and
    // set user_version back to 0, so the program treats it as an old history to replay.
    if (slow)
        HistoryStore(path).open();
    makeHistory(path, statements);
    // The slow history is stopped at once: a second would be as good, only slower to test.
    const SeamRestorer limit = HistoryStore::setQueryTimeLimit(
        [slow] { return slow ? std::chrono::milliseconds(0) : std::chrono::seconds(5); });
    const QByteArray before = bytesOf(path);
    // A program started on it, as a learner's would be.
    m_program.reset();
    m_program = std::make_unique<ProgramFixture>();
    Form1->show();
    openThrough(Form1->BitBtn1, QStringLiteral("good.kmd"), ProblemFiles::records(3));
    // The drill goes on: told once, every answer scored and logged.
    for (int i = 0; i < 3; ++i) {
        Form1->NEXT.click();
        Form1->Btn1.click();
        Form1->Btn7.click();
    }
    QCOMPARE(m_program->messages.size(), 1);
    const QString told = m_program->messages[0].text;
    QVERIFY2(told.contains(reason) && told.contains(QStringLiteral("ドリルはこのまま続けられます")),
        qPrintable(told));
    QCOMPARE(Form1->monsu.caption(), Cp932String::fromAscii("3"));
    QVERIFY2(m_clock.elapsed() < 20000, qPrintable(QString::number(m_clock.elapsed())));
    // The program is closed before the bytes are compared, so anything it would write on closing
    // is already on disk.
    m_program.reset();
    QCOMPARE(bytesOf(path), before);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
}

#ifdef KUMIRO_LINUX_CASES
void TestHostileFiles::historyReadByResults_data()
{
    hostileHistories();
}

// The results program runs in a child process with XDG_DATA_HOME set to the test's folder, where
// the history is made at the path built here. For each argument set the child must end within 20
// seconds with exit code 2, name the reason on stderr, print nothing on stdout and leave the file
// unchanged.
void TestHostileFiles::historyReadByResults()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    QFETCH(bool, slow);
    // The slow case needs the shortened limit, which only the seam in this process can set.
    if (slow)
        QSKIP("the program's own limit is not shortened from outside; the drill's case has it");
    const QString data = m_dir.filePath(QStringLiteral("data"));
    const QString path = data + QStringLiteral("/kumiro21/history.sqlite");
    QFile::remove(path);
    makeHistory(path, statements);
    const QByteArray before = bytesOf(path);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    process.setProcessEnvironment(environment);
    for (const QStringList &arguments :
        {QStringList {"--history"}, QStringList {"--history", "--csv"}}) {
        process.start(QStringLiteral(KUMIRO_RESULTS_PROGRAM), arguments);
        const bool finished = process.waitForFinished(20000);
        // A child still running after 20 seconds is killed, so it does not outlive the test.
        if (!finished)
            process.kill();
        QVERIFY2(finished, "still reading the history");
        QCOMPARE(process.exitCode(), 2);
        const QString error = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
    }
    QCOMPARE(bytesOf(path), before);
}
#endif

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
