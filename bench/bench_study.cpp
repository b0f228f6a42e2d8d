// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The learning history at 100,000 answers: recording one more answer, against the least a
// SQLite store must do for it (one row inserted in its own transaction); opening the progress
// window, against opening a window with an empty chart; and bringing a store from before
// learning days over, against reading its answers.
#include "generatedproblem.h"
#include "problem/cp932codec.h"
#include "problem/stringlist.h"
#include "study/historystore.h"
#include "study/progresswindow.h"
#include "study/reviewlist.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kAnswers = 100'000;
constexpr int kRecords = 1'000; // the problem file's records, each answered about 100 times
const QDateTime kNow(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC);

HistoryAnswer answerTo(const QStringList &items, int n, const QDateTime &at)
{
    HistoryAnswer answer;
    answer.answeredAt = answer.drillStarted = at;
    answer.filePath = generatedProblemFile(kRecords);
    answer.title = QStringLiteral("Generated");
    answer.item = items[n % items.size()];
    answer.japanese = QStringLiteral("生成された文 %1").arg(n % items.size());
    answer.english = QStringLiteral("A generated sentence.");
    answer.right = n % 4 != 0;
    answer.answer = answer.right ? answer.english : QStringLiteral("A sentence generated.");
    answer.seconds = 6.5;
    return answer;
}

// A history of 100,000 answers over the last year to the records of the generated file, made
// once in the working directory (on disk, like a user's) and shared by the benchmarks.
struct FilledHistory
{
    QTemporaryDir dir {QStringLiteral("history-XXXXXX")};
    std::unique_ptr<HistoryStore> store;
    // The same file through a connection of the benchmark's own, as another program opens it:
    // the fill and the floors go through it, never through the store.
    QSqlDatabase db;
    StringList lines;
    QStringList items;

    FilledHistory()
    {
        lines.LoadFromFile(generatedProblemFile(kRecords));
        items = ReviewList::recordItems(lines);
        store = std::make_unique<HistoryStore>(dir.filePath(QStringLiteral("history.sqlite")));
        store->open();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(store->path());
        if (!db.open())
            qFatal("benchmark: cannot open the history");
        // Filled in one transaction, as far faster than one answer at a time and the same rows.
        db.transaction();
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "INSERT INTO answers (answered_at, drill_started, file_path, title, item, correct,"
            " answer, seconds, hint, typing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
        for (int n = 0; n < kAnswers; ++n) {
            const HistoryAnswer a = answerTo(items, n, kNow.addSecs(-qint64(kAnswers - n) * 315));
            const QString at = a.answeredAt.toString(Qt::ISODateWithMs);
            for (const QVariant &value : {QVariant(at), QVariant(at), QVariant(a.filePath),
                     QVariant(a.title), QVariant(a.item), QVariant(int(a.right)),
                     QVariant(a.answer), QVariant(a.seconds)})
                query.addBindValue(value);
            if (!query.exec())
                qFatal("benchmark: cannot fill the history");
        }
        db.commit();
        for (int n = 0; n < items.size(); ++n)
            store->record(answerTo(items, n, kNow));
        // The wrong answers of the fill are counted as recording them would have.
        QSqlQuery count(db);
        if (!count.exec(
                QStringLiteral("UPDATE items SET wrong_count = (SELECT COUNT(*) FROM answers a"
                               " WHERE a.item = items.item AND a.correct = 0)")))
            qFatal("benchmark: cannot count the wrong answers");
    }
    ~FilledHistory()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    }
};

FilledHistory &history()
{
    static FilledHistory filled;
    return filled;
}

void RecordAnswer(benchmark::State &state)
{
    FilledHistory &filled = history();
    int n = 0;
    for (auto _ : state) {
        ++n;
        filled.store->record(answerTo(filled.items, n, kNow.addSecs(n)));
    }
}

// The floor: one row of the same answer inserted in a transaction of its own.
void RecordFloor(benchmark::State &state)
{
    FilledHistory &filled = history();
    QSqlDatabase &db = filled.db;
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT INTO answers (answered_at, drill_started, file_path, title, item, correct,"
        " answer, seconds, hint, typing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
    int n = 0;
    for (auto _ : state) {
        const HistoryAnswer a = answerTo(filled.items, n++, kNow);
        const QString at = a.answeredAt.toString(Qt::ISODateWithMs);
        db.transaction();
        for (const QVariant &value :
            {QVariant(at), QVariant(at), QVariant(a.filePath), QVariant(a.title), QVariant(a.item),
                QVariant(int(a.right)), QVariant(a.answer), QVariant(a.seconds)})
            query.addBindValue(value);
        query.exec();
        db.commit();
    }
}

// A copy of the filled history as kept before learning days (a due time, no version), opened:
// its 100,000 answers replayed in one transaction.
void BringOverOldStore(benchmark::State &state)
{
    FilledHistory &filled = history();
    QSqlQuery(filled.db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString old = filled.dir.filePath(QStringLiteral("old.sqlite"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(old);
        QFile::copy(filled.store->path(), old);
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(old);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("UPDATE items SET due = '2026-12-18T12:00:00.000Z'"));
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 0"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        state.ResumeTiming();
        HistoryStore store(old);
        store.open();
        benchmark::DoNotOptimize(store.path());
    }
}

// The floor: every answer read, the columns the replay needs.
void ReadAnswers(benchmark::State &state)
{
    FilledHistory &filled = history();
    for (auto _ : state) {
        QSqlQuery query(filled.db);
        query.setForwardOnly(true);
        query.exec(QStringLiteral(
            "SELECT item, answered_at, correct, hint, typing FROM answers ORDER BY id"));
        int rows = 0;
        while (query.next())
            rows += query.value(2).toInt();
        benchmark::DoNotOptimize(rows);
    }
}

// From 成績グラフ… to the painted window: the window made, the figures read, shown, painted.
void OpenProgressWindow(benchmark::State &state)
{
    FilledHistory &filled = history();
    for (auto _ : state) {
        TProgressWindow window;
        window.showFigures(*filled.store, filled.lines, kNow);
        window.show();
        window.window()->repaint();
        benchmark::DoNotOptimize(window.figures().days.size());
    }
}

// The floor: a window with an empty chart, shown and painted.
void OpenChartWindow(benchmark::State &state)
{
    for (auto _ : state) {
        QChartView view;
        view.resize(640, 560);
        view.setChart(new QChart);
        view.show();
        view.repaint();
    }
}

} // namespace

BENCHMARK(RecordAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenProgressWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenChartWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BringOverOldStore)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAnswers)->Unit(benchmark::kMillisecond);
