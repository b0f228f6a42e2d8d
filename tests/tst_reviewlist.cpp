// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "problem/cp932codec.h"
#include "problem/records.h"
#include "study/reviewlist.h"

#include <QTest>

// The drills of review made from a file's lines: which records a due drill asks and in which
// order, and the lines it is made of.
class TestReviewList : public QObject
{
    Q_OBJECT

private slots:
    void dueRecords_data();
    void dueRecords();
    void nextDueSkipsTheDueOnes();
    void buildCopiesWholeRecords();
    void recordsOfKeepsTheFileOrder();
};

namespace {
// A fixed day stands in for today, so the due days and the expected orders do not move with the
// clock the tests run on.
const QDate kToday(2026, 12, 16);

// A title and @p records records whose lines say which record and line they are.
StringList fileOf(int records)
{
    StringList lines;
    lines.add(cp932("題名"));
    for (int r = 0; r < records; ++r) {
        // Each line reads "r<record> l<line>", so a test can tell from its text which record and
        // which of its lines ended up where.
        for (int k = 0; k < Records::linesPerRecord; ++k)
            lines.add(
                Cp932String::fromAscii(QStringLiteral("r%1 l%2").arg(r).arg(k).toStdString()));
    }
    return lines;
}

// Schedules for record r due @p daysFromToday[r] learning days from today (INT_MIN: never
// answered).
std::vector<ItemSchedule> schedulesOf(const StringList &lines, const QList<int> &daysFromToday)
{
    // recordItems gives one key per whole record, in file order; a schedule is tied to its record
    // through that key.
    const QStringList items = ReviewList::recordItems(lines);
    std::vector<ItemSchedule> schedules;
    for (int r = 0; r < daysFromToday.size(); ++r) {
        // An INT_MIN entry makes no schedule at all, so that record counts as never answered;
        // every other schedule is alike but for its due day, today plus the entry: -30 is thirty
        // days overdue, 0 due today, 5 due in five days.
        if (daysFromToday[r] != INT_MIN)
            schedules.push_back({items[r], {5, 3}, kToday.addDays(-3).startOfDay(),
                kToday.addDays(daysFromToday[r])});
    }
    return schedules;
}
} // namespace

void TestReviewList::dueRecords_data()
{
    QTest::addColumn<QList<int>>("daysFromToday");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<int>>("expected");
    // Record 1 (30 days overdue) comes before record 3 (2 days) and record 0 (1 day); record 2,
    // due in five days, is left out.
    QTest::addRow("most overdue first")
        << QList<int> {-1, -30, 5, -2} << 10 << QList<int> {1, 3, 0};
    // Due today counts as due; due tomorrow does not.
    QTest::addRow("due today, all of it") << QList<int> {0, 1} << 10 << QList<int> {0};
    // With a limit of 2, records 1 (-30) and 2 (-5) are kept and the less overdue 3 and 0 are
    // dropped.
    QTest::addRow("limit keeps the most overdue")
        << QList<int> {-1, -30, -5, -2} << 2 << QList<int> {1, 2};
    QTest::addRow("same day keeps file order")
        << QList<int> {-4, -4, -4} << 10 << QList<int> {0, 1, 2};
    QTest::addRow("never answered is not due")
        << QList<int> {INT_MIN, -1, INT_MIN} << 10 << QList<int> {1};
    QTest::addRow("nothing due") << QList<int> {3, 4} << 10 << QList<int> {};
    // A limit of 0 means no limit: both records come back, the more overdue record 1 (-2) first.
    QTest::addRow("limit 0 takes all") << QList<int> {-1, -2} << 0 << QList<int> {1, 0};
}

void TestReviewList::dueRecords()
{
    QFETCH(QList<int>, daysFromToday);
    QFETCH(int, limit);
    QFETCH(QList<int>, expected);
    const StringList lines = fileOf(int(daysFromToday.size()));
    const std::vector<int> due
        = ReviewList::dueRecords(lines, schedulesOf(lines, daysFromToday), kToday, limit);
    QCOMPARE(QList<int>(due.begin(), due.end()), expected);
}

void TestReviewList::nextDueSkipsTheDueOnes()
{
    const StringList lines = fileOf(4);
    const auto schedules = schedulesOf(lines, {-5, 30, 7, INT_MIN});
    // Record 0 is already due and record 3 has no schedule, so the earlier of the rest, 7 days
    // against 30, is the next due day.
    QCOMPARE(ReviewList::nextDue(lines, schedules, kToday), kToday.addDays(7));
    // Record 3 has no entry here and record 2 is never answered; with only due records left there
    // is no next day and the date is invalid.
    QVERIFY(!ReviewList::nextDue(lines, schedulesOf(lines, {-1, 0, INT_MIN}), kToday).isValid());
}

void TestReviewList::buildCopiesWholeRecords()
{
    StringList lines = fileOf(3);
    // Lines after the last whole record are no record and never asked.
    lines.add(cp932("余り"));
    // The extra line makes no fourth record: three keys.
    QCOMPARE(ReviewList::recordItems(lines).size(), 3);
    // Records are copied in the order asked, 2 then 0, after the title; the extra line is not
    // copied.
    const StringList built = ReviewList::build(lines, {2, 0});
    QCOMPARE(built.count(), 1 + 2 * Records::linesPerRecord);
    QCOMPARE(built.at(0), cp932("題名"));
    QCOMPARE(built.at(1), Cp932String::fromAscii("r2 l0"));
    // The first copied record ends at index linesPerRecord with its line l10, so this check
    // expects eleven lines per record.
    QCOMPARE(built.at(Records::linesPerRecord), Cp932String::fromAscii("r2 l10"));
    QCOMPARE(built.at(1 + Records::linesPerRecord), Cp932String::fromAscii("r0 l0"));
}

void TestReviewList::recordsOfKeepsTheFileOrder()
{
    const StringList lines = fileOf(4);
    const QStringList items = ReviewList::recordItems(lines);
    const std::vector<int> records
        = ReviewList::recordsOf(lines, {items[3], items[1], QStringLiteral("gone")});
    // The parentheses keep the braced list's comma from splitting QCOMPARE's arguments.
    QCOMPARE(QList<int>(records.begin(), records.end()), (QList<int> {1, 3}));
}

QTEST_GUILESS_MAIN(TestReviewList)
#include "tst_reviewlist.moc"
