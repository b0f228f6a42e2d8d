// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "problem/cp932codec.h"
#include "study/historycsv.h"
#include "study/historyrecorder.h"
#include "study/historystore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <ctime>
#ifdef KUMIRO_LINUX_CASES
#include "otheruser.h"
#include <sys/stat.h>
#endif

// The history file: what one answer leaves in it, and every way the file can fail without
// costing the drill more than that answer's row.
class TestHistoryStore : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh temporary folder, so no store file or lock carries over from an
    // earlier test; replacing m_dir destroys the previous QTemporaryDir, which removes its folder.
    void init();
    void answerKeepsEveryField();
    void emptyTextsAreKept();
    void fileIsPrivateAndInWal();
    void identityFollowsTheBytes_data();
    void identityFollowsTheBytes();
    void scheduleCountsLearningDays();
    void oldStoreIsBroughtOverOnce();
    void storeThatCannotBeBroughtOverIsLeftAlone();
    void lockedStoreSkipsTheAnswer();
    void unwritableFolderFails();
    void brokenFileIsMovedAside();
#ifdef KUMIRO_LINUX_CASES
    void readOnlyFileFails();
    void twoProgramsBothRecord();
    void killedProgramLosesOnlyTheAnswerBeingWritten();
#endif
    void recorderTellsOnePerRun();
    void wrongInLastDrill();
    void csvBytes();

private:
    // Valid only after init has made m_dir; every test except fileIsPrivateAndInWal,
    // unwritableFolderFails and recorderTellsOnePerRun keeps its store here.
    QString path() const { return m_dir->filePath(QStringLiteral("history.sqlite")); }
    // Builds one answer with a fixed file path, title and English; its item comes from the CP932
    // bytes of the sentence and the English, so equal sentences give equal items across calls.
    static HistoryAnswer answer(const QString &sentence, bool right, const QDateTime &at);

    // Held by pointer so that init can replace the folder before each test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {
// The instant most answers are given at: 09:00 UTC, well after a 04:00 day start, so it lies
// inside its learning day in the UTC zone.
const QDateTime kMorning(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);

// A connection of its own to the file at @p path, as another program opens it: the tests set up,
// read and lock the store's file through it, never through the store.
class SecondClient
{
public:
    // The connection name is built from the object's address, so two clients alive at once
    // register under different names; open's result is not checked, and a failed open shows up as
    // failing statements.
    explicit SecondClient(const QString &path)
        : m_name(QStringLiteral("second-%1").arg(quintptr(this)))
        , m_db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name))
    {
        m_db.setDatabaseName(path);
        m_db.open();
    }
    ~SecondClient()
    {
        // The handle is dropped before removeDatabase, since Qt will not remove a connection while
        // a QSqlDatabase still refers to it.
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Copies are forbidden because each object removes its named connection on destruction; a copy
    // would remove it a second time.
    SecondClient(const SecondClient &) = delete;
    SecondClient &operator=(const SecondClient &) = delete;

    // On failure the statement and the driver's error are logged and false is returned, so callers
    // can wrap the call in QVERIFY.
    bool exec(const QString &statement)
    {
        QSqlQuery query(m_db);
        if (query.exec(statement))
            return true;
        qWarning() << statement << query.lastError().text();
        return false;
    }
    // Runs @p statement; gives its first value, or an invalid one when it failed or gave none.
    QVariant value(const QString &statement)
    {
        QSqlQuery query(m_db);
        if (!query.exec(statement)) {
            qWarning() << statement << query.lastError().text();
            return {};
        }
        return query.next() ? query.value(0) : QVariant();
    }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Counts through a connection of its own, so it sees only what other connections have committed;
// -1 means the query failed, as when the file has no answers table.
int rowCount(const QString &path)
{
    const QVariant rows = SecondClient(path).value(QStringLiteral("SELECT COUNT(*) FROM answers"));
    return rows.isValid() ? rows.toInt() : -1;
}

// Runs @p statements on the file at @p path, outside the store; gives the last one's first value.
QVariant execute(const QString &path, const QStringList &statements)
{
    // All statements share one connection; only the last statement's first value is kept, and it
    // is invalid when that statement failed or gave no row.
    SecondClient client(path);
    QVariant last;
    for (const QString &statement : statements)
        last = client.value(statement);
    return last;
}

// A store as kept before learning days: each item due at a time, in no version.
void makeOld(const QString &path)
{
    // The tests expect a store opening the file after this to rebuild every item's schedule from
    // its answers, since the version is reset to 0 and the stored schedules are overwritten.
    execute(path,
        {QStringLiteral("UPDATE items SET due = '2026-12-18T09:00:00.000Z', difficulty = 9,"
                        " stability = 0.4"),
            QStringLiteral("PRAGMA user_version = 0")});
}

// Learning days in UTC, whatever zone the tests run in.
class UtcZone
{
public:
    // tzset makes the C library re-read TZ; the destructor unsets TZ rather than restoring any
    // earlier value.
    UtcZone()
    {
        qputenv("TZ", "UTC");
        tzset();
    }
    ~UtcZone()
    {
        qunsetenv("TZ");
        tzset();
    }
};
} // namespace

HistoryAnswer TestHistoryStore::answer(const QString &sentence, bool right, const QDateTime &at)
{
    HistoryAnswer a;
    a.answeredAt = at;
    a.drillStarted = at;
    a.filePath = QStringLiteral("/home/student/sample.kmd");
    a.title = QStringLiteral("サンプル");
    a.japanese = sentence;
    a.english = QStringLiteral("I have a pen.");
    // Hashing the CP932 bytes of both lines ties the item to the exact record;
    // identityFollowsTheBytes checks that any byte change gives a new identity.
    a.item = itemIdentity(encodeCp932(sentence), encodeCp932(a.english));
    a.right = right;
    // A wrong answer gets a reordered sentence, so the stored answer text differs from the
    // English.
    a.answer = right ? a.english : QStringLiteral("I a pen have.");
    // A quarter second makes the fractional part observable; csvBytes expects it written with
    // three decimals.
    a.seconds = 4.25;
    return a;
}

void TestHistoryStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The owner keeps full rights; others get read and search, but not write.
    QVERIFY(m_dir->isValid());
    // The folder is open to everyone so that the tests run as another user can reach it.
    QVERIFY(QFile::setPermissions(m_dir->path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther | QFileDevice::ExeOther));
}

void TestHistoryStore::answerKeepsEveryField()
{
    HistoryStore store(path());
    store.open();
    // Double quotes and a Japanese comma in the sentence must come back exactly as given.
    HistoryAnswer a = answer(QStringLiteral("私は、\"ペン\"を持っています。"), false, kMorning);
    a.hintUsed = true;
    a.typingMode = true;
    store.record(a);
    const std::vector<HistoryAnswer> rows = store.answers();
    QCOMPARE(rows.size(), 1u);
    const HistoryAnswer &row = rows[0];
    QCOMPARE(row.answeredAt, kMorning);
    // The stored time must come back as UTC, not converted to local time.
    QCOMPARE(row.answeredAt.timeSpec(), Qt::UTC);
    QCOMPARE(row.filePath, a.filePath);
    QCOMPARE(row.title, a.title);
    QCOMPARE(row.item, a.item);
    QCOMPARE(row.japanese, a.japanese);
    QCOMPARE(row.answer, a.answer);
    QCOMPARE(row.right, false);
    QCOMPARE(row.seconds, 4.25);
    QCOMPARE(row.hintUsed, true);
    QCOMPARE(row.typingMode, true);
}

void TestHistoryStore::emptyTextsAreKept()
{
    // A file with an empty title and a record whose head and end are empty: its answer is "".
    HistoryStore store(path());
    store.open();
    HistoryAnswer a = answer(QStringLiteral("一"), false, kMorning);
    a.title = QString();
    a.answer = decodeCp932(Cp932String());
    store.record(a);
    const std::vector<HistoryAnswer> rows = store.answers();
    QCOMPARE(rows.size(), 1u);
    // QString compares null and empty strings as equal, so this holds whether the store gives back
    // a null or an empty string.
    QCOMPARE(rows[0].answer, QString());
    QCOMPARE(rows[0].title, QString());
}

void TestHistoryStore::fileIsPrivateAndInWal()
{
    // The folders on this path do not exist yet, so open must create them.
    HistoryStore store(m_dir->filePath(QStringLiteral("new/folder/history.sqlite")));
    store.open();
    store.record(answer(QStringLiteral("一"), true, kMorning));
#ifdef KUMIRO_LINUX_CASES
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(store.path()).constData(), &info), 0);
    // Only the permission bits are compared: read and write for the owner, nothing for group or
    // others.
    QCOMPARE(info.st_mode & 0777, 0600u);
#endif
    // The journal mode is kept in the file, so another program's connection sees it too.
    QCOMPARE(execute(store.path(), {QStringLiteral("PRAGMA journal_mode")}).toString(),
        QStringLiteral("wal"));
}

void TestHistoryStore::identityFollowsTheBytes_data()
{
    QTest::addColumn<QByteArray>("japanese");
    QTest::addColumn<QByteArray>("english");
    QTest::addColumn<bool>("same");
    // Each row is hashed and compared with the reference pair built in identityFollowsTheBytes;
    // only the row with identical bytes should match.
    QTest::addRow("same lines") << QByteArray("\x8e\x84") << QByteArray("I.") << true;
    QTest::addRow("edited English") << QByteArray("\x8e\x84") << QByteArray("I!") << false;
    QTest::addRow("trailing space") << QByteArray("\x8e\x84 ") << QByteArray("I.") << false;
    // Without the break between them, these two records would hash alike.
    QTest::addRow("boundary moved") << QByteArray("\x8e\x84I") << QByteArray(".") << false;
}

void TestHistoryStore::identityFollowsTheBytes()
{
    QFETCH(QByteArray, japanese);
    QFETCH(QByteArray, english);
    QFETCH(bool, same);
    const QString reference
        = itemIdentity(Cp932String::fromBytes("\x8e\x84"), Cp932String::fromBytes("I."));
    // QByteArray::toStdString copies the bytes unchanged, embedded byte values included.
    const QString identity = itemIdentity(Cp932String::fromBytes(japanese.toStdString()),
        Cp932String::fromBytes(english.toStdString()));
    QCOMPARE(identity == reference, same);
}

void TestHistoryStore::scheduleCountsLearningDays()
{
    const UtcZone utc;
    // The second argument is the learning day's start hour; 4 matches
    // LearningDay::validStartHour's range checked in tst_fsrs.
    HistoryStore store(path(), 4);
    store.open();
    const QString one = answer(QStringLiteral("一"), true, kMorning).item;
    // Records a right answer and reads back that sentence's schedule; the item is rebuilt from the
    // same English that answer() uses.
    auto recordAt = [&](const QString &sentence, const QDateTime &at) {
        store.record(answer(sentence, true, at));
        return store.schedules({itemIdentity(encodeCp932(sentence), cp932("I have a pen."))})[0];
    };
    // A first Good answer: FSRS-6's w2 days of stability, due on the third learning day after,
    // a day after Hard's two.
    ItemSchedule schedule = recordAt(QStringLiteral("一"), kMorning);
    // Exact equality: a single Good answer on a new item must give the parameter's value
    // unchanged.
    QCOMPARE(schedule.memory.stability, 2.3065);
    // Answered at 09:00 on learning day D, the item is due on D+3.
    QCOMPARE(schedule.due, QDate(2026, 12, 19));
    // 03:59 the next morning is still the same learning day: no time has passed for FSRS.
    const QDateTime nextDay(QDate(2026, 12, 17), QTime(3, 59, 59), Qt::UTC);
    schedule = recordAt(QStringLiteral("一"), nextDay);
    QCOMPARE(schedule.memory.stability, 2.3065);
    // The review time still moves to the later answer even though no learning day has passed.
    QCOMPARE(schedule.lastReview, nextDay);
    QCOMPARE(schedule.due, QDate(2026, 12, 19));
    // A second later a day has passed.
    schedule = recordAt(QStringLiteral("一"), nextDay.addSecs(1));
    // 04:00:00 opens learning day D+1, so one day has elapsed and the memory is updated.
    QVERIFY(schedule.memory.stability > 2.3065);
    QVERIFY(schedule.due > QDate(2026, 12, 19));
    // With days from midnight, 03:59 is already the next day.
    store.setDayStartHour(0);
    recordAt(QStringLiteral("二"), kMorning);
    QVERIFY(recordAt(QStringLiteral("二"), nextDay).memory.stability > 2.3065);
    // Unknown items are left out of the result, so one schedule comes back for two asked.
    QCOMPARE(store.schedules({one, QStringLiteral("unknown")}).size(), 1u);
}

void TestHistoryStore::oldStoreIsBroughtOverOnce()
{
    const UtcZone utc;
    QStringList items;
    std::vector<ItemSchedule> expected;
    {
        HistoryStore store(path());
        store.open();
        int k = 0;
        for (const QString &sentence : {QStringLiteral("一"), QStringLiteral("二")}) {
            // k runs 1 to 10 over both sentences; answers 3, 6 and 9 are wrong; each answer is k
            // hours later than its day's 09:00, so two answers share day 1 but never a time.
            for (int day : {0, 1, 1, 4, 30}) {
                ++k;
                const HistoryAnswer a
                    = answer(sentence, k % 3 != 0, kMorning.addDays(day).addSecs(k * 3600));
                store.record(a);
                if (!items.contains(a.item))
                    items << a.item;
            }
        }
        // Taken while this store is still open; leaving the block closes it before makeOld edits
        // the file.
        expected = store.schedules(items);
    }
    makeOld(path());
    HistoryStore store(path());
    store.open();
    // Replaying the answers gives what recording them gave; every answer is still there.
    const std::vector<ItemSchedule> replayed = store.schedules(items);
    QCOMPARE(replayed.size(), expected.size());
    for (size_t k = 0; k < replayed.size(); ++k) {
        QCOMPARE(replayed[k].memory.difficulty, expected[k].memory.difficulty);
        QCOMPARE(replayed[k].memory.stability, expected[k].memory.stability);
        QCOMPARE(replayed[k].lastReview, expected[k].lastReview);
        QCOMPARE(replayed[k].due, expected[k].due);
    }
    // Five answers per sentence, none lost while being brought over.
    QCOMPARE(store.answers().size(), 10u);
    // Once brought over, it is not replayed again.
    execute(path(), {QStringLiteral("UPDATE items SET stability = 77")});
    HistoryStore again(path());
    again.open();
    QCOMPARE(again.schedules(items)[0].memory.stability, 77.0);
}

void TestHistoryStore::storeThatCannotBeBroughtOverIsLeftAlone()
{
    {
        HistoryStore store(path());
        store.open();
        store.record(answer(QStringLiteral("一"), true, kMorning));
        store.record(answer(QStringLiteral("二"), true, kMorning));
    }
    makeOld(path());
    // An answered_at that is not a time makes the replay of the old store fail.
    execute(path(), {QStringLiteral("UPDATE answers SET answered_at = 'yesterday' WHERE id = 2")});
    // Packs every item's identity, due time and stability, the answer count and the version into
    // one string, so any write the store makes to the file changes it.
    const auto state = [&] {
        return execute(path(),
            {QStringLiteral("SELECT group_concat(item || due || stability, ',') || "
                            "(SELECT COUNT(*) FROM answers) || (SELECT user_version FROM "
                            "pragma_user_version) FROM items")})
            .toString();
    };
    const QString before = state();
    QVERIFY(!before.isEmpty());
    HistoryStore store(path());
    // open must fail without touching the file, as the next comparison proves.
    QVERIFY_THROWS_EXCEPTION(HistoryError, store.open());
    QCOMPARE(state(), before);
    // A drill goes on: it is told once, and its answers are not mixed into the old file.
    HistoryRecorder recorder(path(), [] { return kMorning; });
    QStringList told;
    recorder.onFault = [&](const QString &text) { told << text; };
    for (int k = 0; k < 3; ++k) {
        recorder.questionShown();
        recorder.answerScored({QStringLiteral("/a.kmd"), cp932("題"), cp932("三"), cp932("Three."),
            cp932("Three."), true, k + 1, {}});
    }
    // Three answers give one fault report, not one per answer.
    QCOMPARE(told.size(), 1);
    // The report quotes the value that could not be read.
    QVERIFY2(told[0].contains(QStringLiteral("yesterday")), qPrintable(told[0]));
    QCOMPARE(state(), before);
    // It is not replayed again at every answer of the run: the file is not read any more.
    execute(path(),
        {QStringLiteral("UPDATE answers SET answered_at = '%1' WHERE id = 2")
                .arg(kMorning.toString(Qt::ISODateWithMs))});
    // The bad row has been repaired, but the recorder does not read the file again: the fourth
    // answer is not written and the file keeps its two rows.
    recorder.questionShown();
    recorder.answerScored({QStringLiteral("/a.kmd"), cp932("題"), cp932("三"), cp932("Three."),
        cp932("Three."), true, 4, {}});
    QCOMPARE(rowCount(path()), 2);
    QVERIFY_THROWS_EXCEPTION(HistoryError, recorder.store());
}

void TestHistoryStore::lockedStoreSkipsTheAnswer()
{
    HistoryStore store(path());
    store.open();
    store.record(answer(QStringLiteral("一"), true, kMorning));
    SecondClient other(path());
    // An exclusive transaction on another connection keeps the store from writing.
    QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QElapsedTimer timer;
    timer.start();
    // The answer two is skipped with an error instead of blocking the drill.
    QVERIFY_THROWS_EXCEPTION(
        HistoryError, store.record(answer(QStringLiteral("二"), true, kMorning)));
    // The busy timeout waits a moment for the other program, never long.
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    store.record(answer(QStringLiteral("三"), true, kMorning));
    // Only one and three are stored; after ROLLBACK the store writes again.
    QCOMPARE(store.answers().size(), 2u);
}

void TestHistoryStore::unwritableFolderFails()
{
    // A file where the folder should be: the folder cannot be made.
    QFile blocker(m_dir->filePath(QStringLiteral("kumiro21")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    HistoryStore store(m_dir->filePath(QStringLiteral("kumiro21/history.sqlite")));
    // open cannot create the folder and reports it as a HistoryError.
    QVERIFY_THROWS_EXCEPTION(HistoryError, store.open());
}

void TestHistoryStore::brokenFileIsMovedAside()
{
    const QByteArray garbage = QByteArray("This is not a database.\n").repeated(200);
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();
    HistoryStore store(path());
    store.open();
    const QString moved = store.brokenFileMovedTo();
    // The broken file is renamed to the store's path with a ".broken-" suffix and more after it; a
    // new store is made in its place.
    QVERIFY(moved.startsWith(path() + QStringLiteral(".broken-")));
    QFile kept(moved);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The renamed file keeps the original bytes.
    QCOMPARE(kept.readAll(), garbage);
    store.record(answer(QStringLiteral("一"), true, kMorning));
    QCOMPARE(store.answers().size(), 1u);
#ifdef KUMIRO_LINUX_CASES
    // The new file is not readable by group or others.
    QCOMPARE(QFile::permissions(path()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
#endif
}

#ifdef KUMIRO_LINUX_CASES
void TestHistoryStore::readOnlyFileFails()
{
    {
        HistoryStore store(path());
        store.open();
        store.record(answer(QStringLiteral("一"), true, kMorning));
    }
    // The file is read-only for its owner and others.
    QVERIFY(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadOther));
    const QString file = path();
    // Root writes any file, so the store is tried by a user without that right.
    const int status = runUnprivileged([file] {
        HistoryStore store(file);
        try {
            store.open();
            store.record(answer(QStringLiteral("二"), true, kMorning));
        } catch (const HistoryError &) {
            // 0 means the error was raised and no file named exactly the path plus ".broken"
            // exists; 2 means such a file appeared; 1 means recording succeeded.
            return QFile::exists(file + QStringLiteral(".broken")) ? 2 : 0;
        }
        return 1;
    });
    QCOMPARE(status, 0);
    // The file keeps its single row.
    QCOMPARE(rowCount(path()), 1);
}

void TestHistoryStore::twoProgramsBothRecord()
{
    // Two processes answer at the same moments; each answer waits for the other's, none is lost.
    const QString file = path();
    {
        HistoryStore store(file);
        store.open();
    }
    // The child leaves with _exit so it runs neither the parent's static destructors nor the
    // test's cleanup; exit code 1 means a HistoryError was raised.
    auto program = [file](const QString &sentence) {
        const pid_t child = ::fork();
        if (child == 0) {
            HistoryStore store(file);
            try {
                store.open();
                // Times one second apart with every third answer wrong, written while the other
                // process writes too.
                for (int k = 0; k < 100; ++k)
                    store.record(answer(sentence, k % 3 != 0, kMorning.addSecs(k)));
            } catch (const HistoryError &) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        return child;
    };
    const pid_t first = program(QStringLiteral("一"));
    const pid_t second = program(QStringLiteral("二"));
    QVERIFY(first > 0 && second > 0);
    // Each child must end normally with code 0.
    for (const pid_t child : {first, second}) {
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    // 100 answers from each process.
    QCOMPARE(rowCount(path()), 200);
}

void TestHistoryStore::killedProgramLosesOnlyTheAnswerBeingWritten()
{
    const QString file = path();
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        HistoryStore store(file);
        store.open();
        for (int k = 0; k < 3; ++k)
            store.record(answer(QStringLiteral("一"), true, kMorning.addSecs(k)));
        // Killed in the middle of the fourth answer's transaction.
        SecondClient writer(file);
        writer.exec(QStringLiteral("BEGIN"));
        // A row inserted in an open transaction, which SIGKILL leaves uncommitted.
        writer.exec(QStringLiteral("INSERT INTO answers (answered_at, drill_started, file_path,"
                                   " title, item, correct, answer, seconds, hint, typing)"
                                   " VALUES ('x', 'x', 'x', 'x', 'x', 0, 'x', 0, 0, 0)"));
        ::raise(SIGKILL);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The child must have ended by the signal, not by returning.
    QVERIFY(WIFSIGNALED(status));
    HistoryStore store(file);
    store.open();
    // The file is not treated as broken and not moved aside.
    QVERIFY(store.brokenFileMovedTo().isEmpty());
    // The three committed answers survive; the uncommitted row is gone.
    QCOMPARE(store.answers().size(), 3u);
}
#endif

void TestHistoryStore::recorderTellsOnePerRun()
{
    QFile blocker(m_dir->filePath(QStringLiteral("kumiro21")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The blocker file stops the folder being made, so each answer fails to reach a store.
    HistoryRecorder recorder(
        m_dir->filePath(QStringLiteral("kumiro21/history.sqlite")), [] { return kMorning; });
    QStringList told;
    recorder.onFault = [&](const QString &text) { told << text; };
    for (int k = 0; k < 3; ++k) {
        recorder.questionShown();
        recorder.answerScored({QStringLiteral("/a.kmd"), cp932("題"), cp932("一"), cp932("One."),
            cp932("One."), true, k + 1, {}});
    }
    QCOMPARE(told.size(), 1);
    // The single report tells the learner the drill can go on.
    QVERIFY(told[0].contains(QStringLiteral("ドリルはこのまま続けられます")));
}

void TestHistoryStore::wrongInLastDrill()
{
    HistoryStore store(path());
    store.open();
    // Each answer is stamped 30 seconds after its drill's start, and that start groups it into its
    // drill.
    auto drillAnswer = [](const QString &sentence, bool right, const QDateTime &started) {
        HistoryAnswer a = answer(sentence, right, started.addSecs(30));
        a.drillStarted = started;
        return a;
    };
    const QDateTime earlier = kMorning;
    const QDateTime later = kMorning.addSecs(3600);
    store.record(drillAnswer(QStringLiteral("一"), false, earlier));
    store.record(drillAnswer(QStringLiteral("二"), false, later));
    store.record(drillAnswer(QStringLiteral("三"), true, later));
    store.record(drillAnswer(QStringLiteral("二"), false, later));
    // The later drill on this file has two wrong answers to two and one right answer to three; the
    // earlier drill's wrong one is excluded, and repeats of an item appear once.
    const QStringList wrong = store.wrongInLastDrill(QStringLiteral("/home/student/sample.kmd"));
    QCOMPARE(wrong, QStringList {answer(QStringLiteral("二"), false, later).item});
    // Another file's path gives no items.
    QVERIFY(store.wrongInLastDrill(QStringLiteral("/elsewhere.kmd")).isEmpty());
}

void TestHistoryStore::csvBytes()
{
    HistoryAnswer a = answer(QStringLiteral("ペン、\"赤い\""), false, kMorning);
    a.answer = QStringLiteral("I have, a pen.");
    a.hintUsed = true;
    // The answer holds a comma and the Japanese text holds double quotes, so both fields must be
    // quoted and the inner quotes doubled; rows end in CRLF, correct is 0, hint 1, typing 0, and
    // the item comes last.
    const QByteArray csv = historyCsv({a});
    const QByteArray expected
        = "\xEF\xBB\xBF"
          "answered_at_utc,file,title,japanese,english,correct,answer,seconds,hint,typing,item\r\n"
          "2026-12-16T09:00:00.000Z,/home/student/sample.kmd,\xE3\x82\xB5\xE3\x83\xB3\xE3\x83\x97"
          "\xE3\x83\xAB,\"\xE3\x83\x9A\xE3\x83\xB3\xE3\x80\x81\"\"\xE8\xB5\xA4\xE3\x81\x84\"\"\","
          "I have a pen.,0,\"I have, a pen.\",4.250,1,0,"
        + a.item.toLatin1() + "\r\n";
    QCOMPARE(csv, expected);
}

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
