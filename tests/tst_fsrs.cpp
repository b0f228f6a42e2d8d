// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "study/fsrs.h"
#include "study/itemschedule.h"
#include "study/learningday.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>
#include <ctime>

// The expected schedules come from the reference implementation's own scheduler, the npm
// package ts-fsrs 5.4.2 (FSRS-6, default parameters, long-term, no fuzz):
// tests/data/fsrs-reference.js generated the tables in tests/data once; the build never runs it.
class TestFsrs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void matchesTheScheduler_data();
    void matchesTheScheduler();
    void learningDayStartsAtTheSetHour_data();
    void learningDayStartsAtTheSetHour();
    void startHourOutsideTheChoicesIsTheDefault();
    void grades_data();
    void grades();
    void recallFallsWithTime();
};

namespace {
// The time zone the program runs in, as the learner's clock would set it.
void useTimeZone(const QByteArray &zone)
{
    if (zone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

void addTable(const QString &path, const QByteArray &zone)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QMap<int, QList<QStringList>> sequences;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 8);
        sequences[fields[0].toInt()] << fields;
    }
    QVERIFY(!sequences.isEmpty());
    for (auto it = sequences.cbegin(); it != sequences.cend(); ++it) {
        QTest::addRow("%s sequence %d", zone.constData(), it.key()) << zone << it.value();
    }
}
} // namespace

void TestFsrs::cleanup()
{
    useTimeZone({});
}

// The zones in TZ's form for the C library: Windows' knows no zone names and reads offsets the
// POSIX way round without the angle brackets.
#ifdef KUMIRO_LINUX_CASES
const QByteArray kFourHoursEast = "<+04>-4";
const QByteArray kTokyo = "Asia/Tokyo";
#else
const QByteArray kFourHoursEast = "XXX-4";
const QByteArray kTokyo = "JST-9";
#endif

void TestFsrs::matchesTheScheduler_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QList<QStringList>>("steps");
    // Four hours east of UTC, learning days from 04:00 are ts-fsrs's UTC days.
    addTable(QStringLiteral(KUMIRO_FSRS_TABLE), kFourHoursEast);
    // Tokyo's learning days begin at 19:00 UTC; the table's times were moved to match.
    addTable(QStringLiteral(KUMIRO_FSRS_TOKYO_TABLE), kTokyo);
}

void TestFsrs::matchesTheScheduler()
{
    QFETCH(QByteArray, zone);
    QFETCH(QList<QStringList>, steps);
    useTimeZone(zone);
    ItemSchedule schedule;
    for (const QStringList &step : steps) {
        const QDateTime reviewed = QDateTime::fromString(step[1], Qt::ISODate);
        QVERIFY(reviewed.isValid());
        const QDate lastDay = schedule.lastReview.isValid()
            ? LearningDay::of(schedule.lastReview, LearningDay::kDefaultStartHour)
            : QDate();
        const QString where = step.join(QLatin1Char(' '));
        if (lastDay.isValid()) {
            QCOMPARE(lastDay.daysTo(LearningDay::of(reviewed, LearningDay::kDefaultStartHour)),
                step[3].toLongLong());
        }
        schedule = afterAnswer(
            schedule, reviewed, Fsrs::Grade(step[2].toInt()), LearningDay::kDefaultStartHour);
        QVERIFY2(qAbs(schedule.memory.difficulty - step[4].toDouble()) < 1e-6,
            qPrintable(
                QStringLiteral("difficulty %1 at %2").arg(schedule.memory.difficulty).arg(where)));
        QVERIFY2(qAbs(schedule.memory.stability - step[5].toDouble()) < 1e-6,
            qPrintable(
                QStringLiteral("stability %1 at %2").arg(schedule.memory.stability).arg(where)));
        QCOMPARE(schedule.due.toString(Qt::ISODate), step[7]);
    }
}

void TestFsrs::learningDayStartsAtTheSetHour_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<int>("startHour");
    QTest::addColumn<QDate>("day");
    const QDate day(2026, 3, 28);
    const QTimeZone tokyo("Asia/Tokyo");
    QTest::addRow("a second before 04:00 is the day before")
        << kTokyo << QDateTime(day, QTime(3, 59, 59), tokyo) << 4
        << day.addDays(-1);
    QTest::addRow("04:00 starts the day")
        << kTokyo << QDateTime(day, QTime(4, 0), tokyo) << 4 << day;
    QTest::addRow("midnight with days from 0:00")
        << kTokyo << QDateTime(day, QTime(0, 0), tokyo) << 0 << day;
    QTest::addRow("05:59 with days from 6:00")
        << kTokyo << QDateTime(day, QTime(5, 59), tokyo) << 6 << day.addDays(-1);
#ifdef KUMIRO_LINUX_CASES
    // Berlin's clocks go from 02:00 to 03:00 that night: the day still starts at 04:00.
    const QTimeZone berlin("Europe/Berlin");
    QTest::addRow("summer time begins")
        << QByteArray("Europe/Berlin") << QDateTime(QDate(2026, 3, 29), QTime(3, 59), berlin) << 4
        << QDate(2026, 3, 28);
    QTest::addRow("summer time begun")
        << QByteArray("Europe/Berlin") << QDateTime(QDate(2026, 3, 29), QTime(4, 0), berlin) << 4
        << QDate(2026, 3, 29);
#endif
}

void TestFsrs::learningDayStartsAtTheSetHour()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, time);
    QFETCH(int, startHour);
    QFETCH(QDate, day);
    useTimeZone(zone);
    QCOMPARE(LearningDay::of(time.toUTC(), startHour), day);
}

void TestFsrs::startHourOutsideTheChoicesIsTheDefault()
{
    QCOMPARE(LearningDay::validStartHour(0), 0);
    QCOMPARE(LearningDay::validStartHour(6), 6);
    QCOMPARE(LearningDay::validStartHour(7), LearningDay::kDefaultStartHour);
    QCOMPARE(LearningDay::validStartHour(-1), LearningDay::kDefaultStartHour);
}

void TestFsrs::grades_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<int>("grade");
    QTest::addRow("wrong") << false << false << false << int(Fsrs::Grade::Again);
    QTest::addRow("wrong after the hint, typed")
        << false << true << true << int(Fsrs::Grade::Again);
    QTest::addRow("right after the hint") << true << true << false << int(Fsrs::Grade::Hard);
    QTest::addRow("right typed after the hint") << true << true << true << int(Fsrs::Grade::Hard);
    QTest::addRow("right") << true << false << false << int(Fsrs::Grade::Good);
    QTest::addRow("right typed") << true << false << true << int(Fsrs::Grade::Easy);
}

void TestFsrs::grades()
{
    QFETCH(bool, right);
    QFETCH(bool, hint);
    QFETCH(bool, typing);
    QFETCH(int, grade);
    QCOMPARE(int(Fsrs::gradeAnswer(right, hint, typing)), grade);
}

void TestFsrs::recallFallsWithTime()
{
    // One stability after the review, recall is at the retention the intervals aim at.
    QCOMPARE(Fsrs::retrievability(0, 10), 1.0);
    QVERIFY(qAbs(Fsrs::retrievability(10, 10) - 0.9) < 1e-6);
    QVERIFY(Fsrs::retrievability(30, 10) < Fsrs::retrievability(20, 10));
}

QTEST_GUILESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"
