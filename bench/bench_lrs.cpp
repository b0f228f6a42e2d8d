// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The school's record store: queuing one answer's statement with 100,000 waiting, against one
// bare insert of the same statement; and the class view of 40 students of 200 answers each read
// from a real store on loopback (xapi-statements behind nginx over TLS, tests/lrs/), against
// summing up the same statements already in memory.
#include "check/statementresults.h"
#include "lrs/testlrs.h"
#include "problem/cp932codec.h"
#include "report/lrsclass.h"
#include "report/lrsreader.h"
#include "report/statementsender.h"
#include "study/xapistatement.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

namespace {

// Size of the backlog the measured answer joins; the queue holds this many rows before the first
// timed insert.
constexpr int kQueued = 100'000;
constexpr int kStudents = 40;
constexpr int kAnswersEach = 200;
// Base time of every generated answer: answer n is stamped kStart plus n seconds.
const QDateTime kStart(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);

// An answer to one of 50 sentences, as the drill scores it.
std::pair<HistoryAnswer, ScoredAnswer> answer(int n)
{
    // Answers cycle over 50 sentences, so answers 7, 57 and 107 share one item and text.
    const int sentence = n % 50;
    HistoryAnswer history;
    history.answeredAt = history.drillStarted = kStart.addSecs(n);
    history.filePath = QStringLiteral("/home/student/lesson.kmd");
    history.title = QStringLiteral("第 3 課");
    // The item is the sentence number in base 16, zero-padded to 32 digits: sentence 23 gives
    // thirty zeros then "17".
    history.item = QStringLiteral("%1").arg(sentence, 32, 16, QLatin1Char('0'));
    history.japanese = QStringLiteral("私は %1 本のペンを持っています。/ヒント").arg(sentence);
    history.english = QStringLiteral("I have %1 pens.").arg(sentence);
    // Every third answer, starting with n = 0, is wrong and carries a scrambled sentence instead
    // of the English.
    history.right = n % 3 != 0;
    history.answer
        = history.right ? history.english : QStringLiteral("I pens have %1.").arg(sentence);
    history.seconds = 6.5;
    ScoredAnswer scored;
    scored.japaneseLine = encodeCp932(history.japanese);
    scored.head = encodeCp932(QStringLiteral("I"));
    scored.endGroup = encodeCp932(QStringLiteral("."));
    for (const QString &group : {QStringLiteral("have"), QStringLiteral("%1 pens").arg(sentence)})
        scored.groups.push_back(encodeCp932(group));
    // The two real groups are padded with five empty ones to seven.
    scored.groups.resize(7);
    return {history, scored};
}

// Compact JSON bytes of one answered statement; the two fresh UUIDs make each call's statement
// differ from the last.
QByteArray statementOf(const LearnerAccount &learner, int n)
{
    const auto [history, scored] = answer(n);
    return QJsonDocument(
        XapiStatement::answered(learner, history, scored, QUuid::createUuid(), QUuid::createUuid()))
        .toJson(QJsonDocument::Compact);
}

const LearnerAccount kLearner {
    QStringLiteral("https://www.example.ed.jp/"), QStringLiteral("s01"), QString()};

// A history whose queue holds 100,000 statements, filled once in one transaction.
struct FilledQueue
{
    // A relative template, so the directory is made under the working directory and removed with
    // this object.
    QTemporaryDir dir {QStringLiteral("queue-XXXXXX")};
    std::unique_ptr<HistoryStore> store;
    QSqlDatabase db;

    FilledQueue()
    {
        store = std::make_unique<HistoryStore>(dir.filePath(QStringLiteral("history.sqlite")));
        store->open();
        // A second connection of the benchmark's own to the same file, so the fill and the floor
        // never go through the store; the name "bench" is used once per process.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(store->path());
        if (!db.open())
            qFatal("benchmark: cannot open the history");
        // One transaction around all 100,000 inserts, so the fill costs one commit instead of one
        // per row.
        db.transaction();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO statement_queue (id, json) VALUES (?, ?)"));
        // Every row carries the same JSON; only the id, a fresh UUID without braces, differs.
        const QByteArray json = statementOf(kLearner, 1);
        // Positional binds: each row takes exactly two, id then json, before its exec.
        for (int n = 0; n < kQueued; ++n) {
            query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
            query.addBindValue(json);
            query.exec();
        }
        db.commit();
    }
};

// Built on first use and shared by both queue benchmarks; rows they add stay, so the queue only
// grows past 100,000.
FilledQueue &queue()
{
    static FilledQueue filled;
    return filled;
}

// Timed per iteration: building a new statement, serialising it and handing it to the store's
// queue under its own id.
void QueueAnswer(benchmark::State &state)
{
    FilledQueue &filled = queue();
    int n = 0;
    for (auto _ : state) {
        const auto [history, scored] = answer(n++);
        const QJsonObject statement = XapiStatement::answered(
            kLearner, history, scored, QUuid::createUuid(), QUuid::createUuid());
        filled.store->queueStatement(statement.value(QStringLiteral("id")).toString(),
            QJsonDocument(statement).toJson(QJsonDocument::Compact));
    }
}

// The floor: the same statement's bytes inserted in a transaction of their own.
void QueueFloor(benchmark::State &state)
{
    // Same bytes straight into the table through the benchmark's connection, one transaction per
    // row, so the gap to QueueAnswer is what statement building and the store add.
    FilledQueue &filled = queue();
    const QByteArray json = statementOf(kLearner, 1);
    QSqlQuery query(filled.db);
    query.prepare(QStringLiteral("INSERT INTO statement_queue (id, json) VALUES (?, ?)"));
    for (auto _ : state) {
        filled.db.transaction();
        query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
        query.addBindValue(json);
        query.exec();
        filled.db.commit();
    }
}

// The store with a class's answers, sent through the program's own sender.
struct FilledStore
{
    // Kept alive for the whole process by the static in store(), so both class benchmarks read one
    // running store.
    TestLrs lrs;
    QList<QJsonObject> statements;

    FilledStore()
    {
        // An empty string means the store started; anything else is the reason it did not, and
        // ends the process.
        if (const QString problem = lrs.start(); !problem.isEmpty())
            qFatal("benchmark: %s", qPrintable(problem));
        // Local: the temporary history is removed when the constructor returns, after the queue
        // has drained.
        QTemporaryDir dir;
        HistoryStore store(dir.filePath(QStringLiteral("class.sqlite")));
        store.open();
        for (int student = 0; student < kStudents; ++student) {
            // Names s01 to s40: student 0 gives "s01", student 39 gives "s40".
            const LearnerAccount learner {kLearner.homePage,
                QStringLiteral("s%1").arg(student + 1, 2, 10, QLatin1Char('0')), QString()};
            for (int n = 0; n < kAnswersEach; ++n) {
                // 40 students times 200 answers makes 8,000 statements; each student answers each
                // of the 50 sentences four times.
                const QByteArray json = statementOf(learner, n);
                store.queueStatement(
                    QJsonDocument::fromJson(json).object().value(QStringLiteral("id")).toString(),
                    json);
            }
        }
        // The sender reaches the store through this reference, so it must not outlive the local
        // store; being declared after it, it is destroyed first.
        StatementSender sender([&store]() -> HistoryStore & { return store; });
        sender.setTiming({500, 1000, 1000, 30000});
        sender.setEndpoint(lrs.endpoint());
        // No time limit: the loop ends only once the sender has emptied the queue, blocking up to
        // 100 ms per pass instead of spinning.
        while (store.queuedCount() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        readAnswerStatements(lrs.endpoint(), {},
            [this](const QJsonObject &statement) { statements.append(statement); });
        // The read-back must hold exactly 40 × 200 = 8,000 statements, or every later figure would
        // compare unequal work.
        if (statements.size() != kStudents * kAnswersEach)
            qFatal("benchmark: the store holds %d statements", int(statements.size()));
    }
};

// Called before each timing loop, so the costly fill and send are never measured.
FilledStore &store()
{
    static FilledStore filled;
    return filled;
}

// Each iteration reads the whole class from the store over TLS and reduces it to per-sentence
// results.
void ClassFromLrs(benchmark::State &state)
{
    FilledStore &filled = store();
    const LrsEndpoint endpoint = filled.lrs.endpoint();
    for (auto _ : state) {
        const ClassLogs read = readClassFromLrs(
            {endpoint.url.toString(), endpoint.key, endpoint.secret, endpoint.caFile, {}, {}, {}});
        benchmark::DoNotOptimize(ClassResults::sentences(read.logs));
    }
}

void ClassFromStatements(benchmark::State &state)
{
    FilledStore &filled = store();
    for (auto _ : state) {
        // The same reduction from statements already in memory; the gap to ClassFromLrs is the
        // reading alone.
        const ClassLogs read = ClassResults::fromStatements(filled.statements);
        benchmark::DoNotOptimize(ClassResults::sentences(read.logs));
    }
}

} // namespace

BENCHMARK(QueueAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(QueueFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(ClassFromLrs)->Unit(benchmark::kMillisecond);
BENCHMARK(ClassFromStatements)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Made before any benchmark runs, because the fixtures open SQL connections and pump its event
    // loop.
    QCoreApplication application(argc, argv);
    // Takes the benchmark's own flags out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
