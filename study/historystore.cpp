// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "historystore.h"

#include "study/historyclock.h"
#include "study/historytime.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace {
// Long enough to wait out another KUMIRO's answer, short enough not to hold the window.
constexpr int kBusyTimeoutMs = 500;

// Every statement is IF NOT EXISTS, so running the list at each open leaves an existing file's
// data alone. The column lists must stay in step with kTables in historyguard.cpp, which
// checkTables compares against in order.
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS answers ("
    " id INTEGER PRIMARY KEY, answered_at TEXT NOT NULL, drill_started TEXT NOT NULL,"
    " file_path TEXT NOT NULL, title TEXT NOT NULL, item TEXT NOT NULL,"
    " correct INTEGER NOT NULL, answer TEXT NOT NULL, seconds REAL NOT NULL,"
    " hint INTEGER NOT NULL, typing INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS answers_by_item ON answers(item)",
    "CREATE INDEX IF NOT EXISTS answers_by_file ON answers(file_path, drill_started)",
    // Covers the count of answers and right answers between two times.
    "CREATE INDEX IF NOT EXISTS answers_by_time ON answers(answered_at, correct)",
    // The wrong answers are counted as they come, so that the most-wrong list never has to
    // read every answer.
    "CREATE TABLE IF NOT EXISTS items ("
    " item TEXT PRIMARY KEY, japanese TEXT NOT NULL, english TEXT NOT NULL,"
    " difficulty REAL NOT NULL, stability REAL NOT NULL,"
    " last_review TEXT NOT NULL, due TEXT NOT NULL,"
    " wrong_count INTEGER NOT NULL, last_wrong_at TEXT NOT NULL, last_wrong_answer TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS items_by_wrong ON items(wrong_count, last_wrong_at)",
    // Statements for the school's record store: only filled once a teacher sets one up.
    "CREATE TABLE IF NOT EXISTS statement_queue ("
    " row INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, json BLOB NOT NULL,"
    " set_aside_at TEXT, reason TEXT)",
    "CREATE INDEX IF NOT EXISTS statement_queue_waiting ON statement_queue(set_aside_at, row)",
    "CREATE TABLE IF NOT EXISTS statement_sent (one INTEGER PRIMARY KEY CHECK (one = 1),"
    " at TEXT NOT NULL)",
};

// user_version 1: the due column holds a learning day (yyyy-MM-dd); 0 held a time.
constexpr int kLearningDaysVersion = 1;

// SQLite takes a null QString for NULL, which no column holds: an empty text stays text.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Only these two codes mark the file as broken and so moved aside by open; other errors, such as a
// busy lock, leave the file where it is.
bool isNotADatabase(const QSqlError &error)
{
    // SQLITE_NOTADB (26) and SQLITE_CORRUPT (11).
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("26") || code == QLatin1String("11");
}
} // namespace

// The identity depends only on the two lines' raw CP932 bytes, so the same sentence pair in any
// drill file shares one schedule and one wrong count.
QString itemIdentity(const Cp932String &japaneseLine, const Cp932String &englishLine)
{
    // A line never holds a line break, so the break keeps the two lines apart.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(japaneseLine.bytes().data(), qsizetype(japaneseLine.size())));
    hash.addData(QByteArrayView("\n"));
    hash.addData(QByteArrayView(englishLine.bytes().data(), qsizetype(englishLine.size())));
    // toHex gives 64 characters for the 32-byte digest; the first 32 of them, that is 16 bytes of
    // the hash, form the identity.
    return QString::fromLatin1(hash.result().toHex().left(32));
}

namespace {
// Empty unless setLocation has set a function; defaultPath then uses the data folder.
std::function<QString()> &location()
{
    static std::function<QString()> instance;
    return instance;
}
} // namespace

// While the function set here is non-empty, defaultPath returns its result instead of the data
// folder.
SeamRestorer HistoryStore::setLocation(std::function<QString()> newLocation)
{
    return SeamRestorer::replace(location(), std::move(newLocation));
}

QString HistoryStore::defaultPath()
{
    if (location())
        return location()();
    // The program's own data folder, spelt out so that the command-line programs find it too.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/kumiro21/history.sqlite");
}

// Each store gets its own Qt connection name, so two stores on the same file never share a
// connection. m_db stays an invalid handle until a file is opened.
HistoryStore::HistoryStore(const QString &path, int dayStartHour)
    : m_path(path)
    , m_connection(QStringLiteral("history-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_dayStartHour(dayStartHour)
    , m_db(std::make_unique<QSqlDatabase>())
{
}

// The handle is emptied before removeDatabase, as Qt expects no QSqlDatabase still to refer to a
// connection being removed. A store never opened has nothing to remove.
HistoryStore::~HistoryStore()
{
    if (m_db->isValid()) {
        closeFile();
        *m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

// Always throws, with a message of the form "what（path）: detail". When the query clock stopped the
// statement, its time-up text replaces the driver's detail.
void HistoryStore::fail(const QString &what, const QString &detail) const
{
    const QString timeUp = timeUpText();
    throw HistoryError(
        QStringLiteral("%1（%2）: %3").arg(what, m_path, timeUp.isEmpty() ? detail : timeUp));
}

// After a loop of next() calls, a valid error means the read ended early rather than at its last
// row, so partial results are not returned as if whole.
void HistoryStore::failIfStopped(const QSqlQuery &query, const QString &what) const
{
    if (query.lastError().isValid())
        fail(what, detailOf(query.lastError()));
}

QString HistoryStore::detailOf(const QSqlError &error) const
{
    const QString timeUp = timeUpText();
    return timeUp.isEmpty() ? error.text() : timeUp;
}

// The steps run in order: driver check, folder, an empty file with owner-only rights, then
// openFile. A file found not to be a database is moved aside and opened once more; a second
// failure is thrown.
void HistoryStore::open()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        fail(QStringLiteral("学習記録を開けません"),
            QStringLiteral("SQLite のドライバーがありません"));
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        fail(QStringLiteral("学習記録のフォルダーを作れません"), info.absolutePath());
    if (!info.exists()) {
        // Made empty with the owner's rights only, before SQLite writes anything into it.
        QFile file(m_path);
        // With NewOnly, a file made in the meantime by another program fails the open but exists,
        // and it is then used as it is.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (!QFileInfo::exists(m_path))
                fail(QStringLiteral("学習記録を作れません"), file.errorString());
        }
    }
    try {
        openFile();
    } catch (const HistoryError &) {
        if (!m_broken)
            throw;
        moveBrokenFileAside();
        openFile();
    }
}

// Opens without creating, migrating or moving anything aside. The count on answers fails when that
// table is missing, which checkTables allows.
void HistoryStore::openToRead()
{
    const QFileInfo info(m_path);
    if (!info.exists())
        fail(QStringLiteral("学習記録はまだありません"), QStringLiteral("ファイルがありません"));
    // SQLite opens a read-only file without O_NONBLOCK: a FIFO would wait for a writer forever.
    if (!info.isFile())
        fail(
            QStringLiteral("学習記録を開けません"), QStringLiteral("普通のファイルではありません"));
    *m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db->setDatabaseName(m_path);
    m_db->setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!m_db->open())
        fail(QStringLiteral("学習記録を開けません"), m_db->lastError().text());
    try {
        startClock();
        checkTables();
        QSqlQuery query(*m_db);
        if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM answers")))
            fail(QStringLiteral("学習記録を読めません"), query.lastError().text());
    } catch (const HistoryError &) {
        closeFile();
        throw;
    }
}

// Reuses the connection when one is already registered, closing it first. The broken mark is reset
// before the first read, so it reflects only this attempt.
void HistoryStore::openFile()
{
    if (m_db->isValid()) {
        closeFile();
    } else {
        *m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    }
    m_db->setDatabaseName(m_path);
    m_db->setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!m_db->open())
        fail(QStringLiteral("学習記録を開けません"), m_db->lastError().text());
    m_broken = false;
    startClock();
    // The first statement is the first read of the file: a broken one fails here.
    QSqlQuery query(*m_db);
    // A statement that fails while opening closes the file and says why; a file that is no
    // database at all is marked to be moved aside.
    const auto failOpening = [this, &query] {
        const QSqlError error = query.lastError();
        const QString detail = detailOf(error);
        m_broken = isNotADatabase(error);
        // The query is released before the connection closes, so no statement of it outlives the
        // connection.
        query = QSqlQuery();
        closeFile();
        fail(QStringLiteral("学習記録を開けません"), detail);
    };
    // Reading sqlite_master is the first real read of the file, so a file that is no database
    // fails here, before checkTables.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
        failOpening();
    query.finish();
    try {
        checkTables();
    } catch (const HistoryError &) {
        query = QSqlQuery();
        closeFile();
        throw;
    }
    // WAL and NORMAL are set before the schema, so the tables are created in the journal mode
    // every later write uses.
    QStringList statements {
        QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL")};
    for (const char *statement : kSchema)
        statements << QString::fromLatin1(statement);
    for (const QString &statement : statements) {
        if (!query.exec(statement))
            failOpening();
    }
    // Runs after the schema, so the items table it updates exists even in a new file.
    bringToLearningDays();
}

void HistoryStore::bringToLearningDays()
{
    QSqlQuery query(*m_db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        fail(QStringLiteral("学習記録を読めません"), query.lastError().text());
    // A file already at version 1 or later is left alone. A new file is at 0 and passes through
    // the replay, which with no answers writes nothing but the version.
    if (query.value(0).toInt() >= kLearningDaysVersion)
        return;
    query.finish();
    // The write lock is taken before reading the answers, so no other program's answer can land
    // between the replay and the version being set.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        fail(QStringLiteral("学習記録に書けません"), query.lastError().text());
    try {
        replayAnswers();
        // Another program may have brought it over first; replaying again gives the same.
        if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kLearningDaysVersion))
            || !query.exec(QStringLiteral("COMMIT")))
            fail(QStringLiteral("学習記録に書けません"), query.lastError().text());
    } catch (const HistoryError &) {
        query = QSqlQuery(*m_db);
        query.exec(QStringLiteral("ROLLBACK"));
        query = QSqlQuery();
        closeFile();
        throw;
    }
}

// Rebuilds each item's schedule from scratch by feeding all its answers, in insertion order,
// through afterAnswer with this store's day-start hour. Only difficulty, stability, last_review
// and due are rewritten; the wrong counts stay as they were.
void HistoryStore::replayAnswers()
{
    const QString cannot = QStringLiteral("学習記録を学習日の復習に移せません");
    QSqlQuery query(*m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT item, answered_at, correct, hint, typing FROM answers ORDER BY id")))
        fail(cannot, query.lastError().text());
    QHash<QString, ItemSchedule> schedules;
    while (query.next()) {
        const QString item = query.value(0).toString();
        const QDateTime answeredAt = HistoryTime::fromText(query.value(1));
        // An unreadable time stops the migration with HistoryNotBroughtOver, which HistoryRecorder
        // remembers so that it does not replay again for the rest of the run.
        if (!answeredAt.isValid()) {
            throw HistoryNotBroughtOver(QStringLiteral("%1（%2）: 回答の日時が読めません（%3）")
                                            .arg(cannot, m_path, query.value(1).toString()));
        }
        ItemSchedule &schedule = schedules[item];
        schedule.item = item;
        schedule = afterAnswer(schedule, answeredAt,
            Fsrs::gradeAnswer(
                query.value(2).toBool(), query.value(3).toBool(), query.value(4).toBool()),
            m_dayStartHour);
    }
    // A read stopped half way would leave the schedules of the answers read so far.
    failIfStopped(query, cannot);
    query.finish();
    query.prepare(QStringLiteral("UPDATE items SET difficulty = ?, stability = ?,"
                                 " last_review = ?, due = ? WHERE item = ?"));
    // An item that has answers but no row in items updates nothing here.
    for (const ItemSchedule &schedule : std::as_const(schedules)) {
        for (const QVariant &value :
            {QVariant(schedule.memory.difficulty), QVariant(schedule.memory.stability),
                QVariant(HistoryTime::text(schedule.lastReview)),
                QVariant(schedule.due.toString(Qt::ISODate)), QVariant(schedule.item)})
            query.addBindValue(value);
        if (!query.exec())
            fail(cannot, query.lastError().text());
    }
}

// The name becomes path.broken-<UTC stamp>, then path.broken-<stamp>-2, -3 and so on while the
// name is taken, so an earlier broken file is never overwritten.
void HistoryStore::moveBrokenFileAside()
{
    closeFile();
    const QString stamp
        = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    m_movedTo = m_path + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(m_movedTo); ++n)
        m_movedTo = m_path + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    // On failure, the target name is cleared, so brokenFileMovedTo stays empty and no move is
    // reported.
    if (!QFile::rename(m_path, m_movedTo)) {
        const QString moved = m_movedTo;
        m_movedTo.clear();
        fail(QStringLiteral("壊れた学習記録を移せません"), moved);
    }
    // The journal files belong to the broken file; they go with it.
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString journal = m_path + QLatin1String(suffix);
        if (QFileInfo::exists(journal))
            QFile::rename(journal, m_movedTo + QLatin1String(suffix));
    }
    // The fresh file is made empty with owner-only rights, as in open, so the second openFile
    // starts a new history.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(QStringLiteral("学習記録を作れません"), file.errorString());
}

// Reading the previous schedule, inserting the answer and updating the item all happen in one
// transaction, so an answer is never kept without its schedule. Any HistoryError rolls it all
// back.
void HistoryStore::record(const HistoryAnswer &answer)
{
    if (!m_db->isOpen())
        open();
    // The write lock is taken first: another program's answer committed between this one's read
    // and its write would otherwise fail it at once instead of waiting the busy timeout.
    QSqlQuery begin(*m_db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        fail(QStringLiteral("学習記録に書けません"), begin.lastError().text());
    try {
        QSqlQuery query(*m_db);
        query.prepare(
            QStringLiteral("SELECT difficulty, stability, last_review FROM items WHERE item = ?"));
        query.addBindValue(answer.item);
        if (!query.exec())
            fail(QStringLiteral("学習記録を読めません"), query.lastError().text());
        // Without a row, the schedule keeps its defaults; its stability of 0 makes Fsrs treat the
        // item as new.
        ItemSchedule last;
        if (query.next()) {
            last.memory = {query.value(0).toDouble(), query.value(1).toDouble()};
            last.lastReview = HistoryTime::fromText(query.value(2));
        }
        query.finish();
        const ItemSchedule next = afterAnswer(last, answer.answeredAt,
            Fsrs::gradeAnswer(answer.right, answer.hintUsed, answer.typingMode), m_dayStartHour);

        query.prepare(QStringLiteral(
            "INSERT INTO answers (answered_at, drill_started, file_path, title, item, correct,"
            " answer, seconds, hint, typing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant &value : {QVariant(HistoryTime::text(answer.answeredAt)),
                 QVariant(HistoryTime::text(answer.drillStarted)), text(answer.filePath),
                 text(answer.title), QVariant(answer.item), QVariant(int(answer.right)),
                 text(answer.answer), QVariant(answer.seconds), QVariant(int(answer.hintUsed)),
                 QVariant(int(answer.typingMode))})
            query.addBindValue(value);
        if (!query.exec())
            fail(QStringLiteral("学習記録に書けません"), query.lastError().text());
        query.prepare(QStringLiteral(
            "INSERT INTO items (item, japanese, english, difficulty, stability, last_review, due,"
            " wrong_count, last_wrong_at, last_wrong_answer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT(item) DO UPDATE SET"
            " japanese = excluded.japanese, english = excluded.english,"
            " difficulty = excluded.difficulty, stability = excluded.stability,"
            " last_review = excluded.last_review, due = excluded.due,"
            " wrong_count = wrong_count + excluded.wrong_count,"
            " last_wrong_at = CASE excluded.wrong_count WHEN 0 THEN last_wrong_at"
            "  ELSE excluded.last_wrong_at END,"
            " last_wrong_answer = CASE excluded.wrong_count WHEN 0 THEN last_wrong_answer"
            "  ELSE excluded.last_wrong_answer END"));
        // The excluded wrong_count is 1 or 0 and is added to the stored one. Example: an item
        // wrong twice and then answered right stays at 2, keeping its last wrong time and answer.
        const bool wrong = !answer.right;
        for (const QVariant &value : {QVariant(answer.item), text(answer.japanese),
                 text(answer.english), QVariant(next.memory.difficulty),
                 QVariant(next.memory.stability), QVariant(HistoryTime::text(answer.answeredAt)),
                 QVariant(next.due.toString(Qt::ISODate)), QVariant(int(wrong)),
                 text(wrong ? HistoryTime::text(answer.answeredAt) : QString()),
                 text(wrong ? answer.answer : QString())})
            query.addBindValue(value);
        if (!query.exec())
            fail(QStringLiteral("学習記録に書けません"), query.lastError().text());
        if (!query.exec(QStringLiteral("COMMIT")))
            fail(QStringLiteral("学習記録に書けません"), query.lastError().text());
    } catch (const HistoryError &) {
        QSqlQuery(*m_db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

// The Japanese and English texts come from items, so they are the latest seen for the item; an
// answer whose item has no row gets empty texts.
std::vector<HistoryAnswer> HistoryStore::answers() const
{
    QSqlQuery query(*m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT a.answered_at, a.drill_started, a.file_path, a.title, a.item,"
            " i.japanese, i.english, a.correct, a.answer, a.seconds, a.hint, a.typing"
            " FROM answers a LEFT JOIN items i ON i.item = a.item ORDER BY a.id")))
        fail(QStringLiteral("学習記録を読めません"), query.lastError().text());
    std::vector<HistoryAnswer> rows;
    while (query.next()) {
        rows.push_back({HistoryTime::fromText(query.value(0)),
            HistoryTime::fromText(query.value(1)), query.value(2).toString(),
            query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
            query.value(6).toString(), query.value(7).toBool(), query.value(8).toString(),
            query.value(9).toDouble(), query.value(10).toBool(), query.value(11).toBool()});
    }
    failIfStopped(query, QStringLiteral("学習記録を読めません"));
    return rows;
}

// Items with no row are left out, so the result can be shorter than items; it keeps the order of
// items.
std::vector<ItemSchedule> HistoryStore::schedules(const QStringList &items) const
{
    std::vector<ItemSchedule> found;
    QSqlQuery query(*m_db);
    query.prepare(
        QStringLiteral("SELECT difficulty, stability, last_review, due FROM items WHERE item = ?"));
    for (const QString &item : items) {
        query.addBindValue(item);
        if (!query.exec())
            fail(QStringLiteral("学習記録を読めません"), query.lastError().text());
        if (query.next()) {
            found.push_back({item, {query.value(0).toDouble(), query.value(1).toDouble()},
                HistoryTime::fromText(query.value(2)),
                QDate::fromString(query.value(3).toString(), Qt::ISODate)});
        }
        query.finish();
    }
    return found;
}

// The last drill is the one with the greatest drill_started text for this file. Each item answered
// wrong in it is listed once, however many times it was missed.
QStringList HistoryStore::wrongInLastDrill(const QString &filePath) const
{
    QSqlQuery query(*m_db);
    query.prepare(QStringLiteral(
        "SELECT DISTINCT item FROM answers WHERE file_path = ? AND correct = 0"
        " AND drill_started = (SELECT MAX(drill_started) FROM answers WHERE file_path = ?)"));
    query.addBindValue(filePath);
    query.addBindValue(filePath);
    if (!query.exec())
        fail(QStringLiteral("学習記録を読めません"), query.lastError().text());
    QStringList items;
    while (query.next())
        items << query.value(0).toString();
    failIfStopped(query, QStringLiteral("学習記録を読めません"));
    return items;
}
