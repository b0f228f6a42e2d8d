// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
// Whose answers the class view counts from the record store, and in which order: anyone with
// the school's key can write a statement as any student of any school, at any time.
#include "check/statementresults.h"
#include "problem/failures.h"

#include <QTest>

namespace {
// The school's own home page, which the options passed to fromStatements name as the account whose
// students are counted.
const QString kHome = QStringLiteral("https://www.example.ed.jp/");
const QString kOther = QStringLiteral("https://other.example.ed.jp/");
// Fixed "now" for every row, 10:00 UTC, so times after it count as future regardless of the
// machine's clock.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);

// s01's answer to one sentence, received by the store at @p stored, dated @p timestamp.
QJsonObject answer(bool right, const QString &stored, const QString &timestamp,
    const QString &home = kHome, const QString &student = QStringLiteral("s01"))
{
    // The statement holds only the fields these rows vary: the account's home page and name, the
    // verb, the object's name, the result's success with its sentence extension, and the
    // timestamp.
    QJsonObject statement {
        {"actor", QJsonObject {{"account", QJsonObject {{"homePage", home}, {"name", student}}}}},
        {"verb", QJsonObject {{"id", "http://adlnet.gov/expapi/verbs/answered"}}},
        {"object",
            QJsonObject {
                {"definition", QJsonObject {{"name", QJsonObject {{"ja-JP", "猫が寝る。"}}}}}}},
        {"result",
            QJsonObject {{"success", right},
                {"extensions",
                    QJsonObject {{"urn:kumiro:result:sentence",
                        right ? "A cat sleeps." : "Cat a sleeps."}}}}},
        {"timestamp", timestamp}};
    // An empty stored argument leaves the stored field out entirely, which the "no time of
    // receipt" row relies on.
    if (!stored.isEmpty())
        statement["stored"] = stored;
    return statement;
}
} // namespace

class TestStatementResults : public QObject
{
    Q_OBJECT

private slots:
    void answersCountedInTheStoresOrder_data();
    void answersCountedInTheStoresOrder();
    void accountsOfTwoSchoolsNeedTheHomePage();
};

void TestStatementResults::answersCountedInTheStoresOrder_data()
{
    QTest::addColumn<QList<QJsonObject>>("statements");
    QTest::addColumn<QString>("homePage");
    // The rights column spells out the answers counted for s01 in order, for example "WR" means
    // the wrong one came first.
    QTest::addColumn<QString>("rights"); // s01's answers as counted: R right, W wrong
    QTest::addColumn<QString>("note");
    // The second answer was stored at 09:00:01.500+09:00, which is 00:00:01.5 UTC and so earlier
    // than 09:00:02Z. It is counted first even though its own timestamp is later, giving WR.
    QTest::addRow("the store's time over the PC's clock")
        << QList<QJsonObject> {answer(true, "2026-12-17T09:00:02Z", "2026-12-17T08:00:00Z"),
               answer(false, "2026-12-17T09:00:01.500+09:00", "2026-12-17T09:30:00Z")}
        << kHome << "WR"
        << "";
    // When both stored times are equal, the timestamps decide: 08:00:01 comes before 08:00:02, so
    // the wrong answer is counted first.
    QTest::addRow("one batch, one time of receipt: the PC's time next")
        << QList<QJsonObject> {answer(true, "2026-12-17T09:00:00Z", "2026-12-17T08:00:02Z"),
               answer(false, "2026-12-17T09:00:00Z", "2026-12-17T08:00:01Z")}
        << kHome << "WR"
        << "";
    QTest::addRow("no time of receipt: the PC's time")
        << QList<QJsonObject> {answer(true, "", "2026-12-17T08:00:02Z"),
               answer(false, "", "2026-12-17T08:00:01Z")}
        << kHome << "WR"
        << "";
    // A timestamp after kNow drops the answer and is reported as one trouble; the right answer
    // still counts.
    QTest::addRow("a wrong answer dated in the future")
        << QList<QJsonObject> {answer(true, "2026-12-17T09:00:00Z", "2026-12-17T09:00:00Z"),
               answer(false, "2026-12-17T09:00:01Z", "2099-01-01T00:00:00Z")}
        << kHome << "R"
        << "時刻が未来か読めない記録 1 件";
    // A timestamp one minute after kNow is still accepted, so the future check allows at least
    // that much clock drift.
    QTest::addRow("a PC a minute ahead still counts")
        << QList<QJsonObject> {answer(true, "2026-12-17T09:59:00Z", "2026-12-17T10:01:00Z")}
        << kHome << "R"
        << "";
    // A stored time after kNow drops the answer in the same way as a future timestamp.
    QTest::addRow("received in the future")
        << QList<QJsonObject> {answer(true, "2026-12-17T09:00:00Z", "2026-12-17T09:00:00Z"),
               answer(false, "2027-01-01T00:00:00Z", "2026-12-17T09:00:01Z")}
        << kHome << "R"
        << "時刻が未来か読めない記録 1 件";
    // Same name, but one answer comes from kOther and one has an empty home page. Both are left
    // out, and one trouble note names both accounts with a count of 2.
    QTest::addRow("another school's student of the same name")
        << QList<QJsonObject> {answer(true, "2026-12-17T09:00:00Z", "2026-12-17T09:00:00Z"),
               answer(false, "2026-12-17T09:00:01Z", "2026-12-17T09:00:01Z", kOther),
               answer(false, "2026-12-17T09:00:02Z", "2026-12-17T09:00:02Z", QString())}
        << kHome << "R"
        << "ほかの学校のアカウント（ホームページなし、https://other.example.ed.jp/）の記録 2 件";
    // With no home page given and a single school in the records, both answers count, in stored
    // order, giving RW.
    QTest::addRow("one school, no home page given")
        << QList<QJsonObject> {answer(true, "2026-12-17T09:00:00Z", "2026-12-17T09:00:00Z"),
               answer(false, "2026-12-17T09:00:01Z", "2026-12-17T09:00:01Z")}
        << QString() << "RW"
        << "";
}

void TestStatementResults::answersCountedInTheStoresOrder()
{
    QFETCH(QList<QJsonObject>, statements);
    QFETCH(QString, homePage);
    QFETCH(QString, rights);
    QFETCH(QString, note);
    // Every row holds answers from s01 only, so exactly one student log is expected whatever was
    // dropped.
    const ClassLogs read = ClassResults::fromStatements(statements, {homePage, kNow});
    QCOMPARE(read.logs.size(), 1);
    QCOMPARE(read.logs[0].student, QStringLiteral("s01"));
    QString counted;
    for (const LoggedAnswer &answer : read.logs[0].answers)
        counted += answer.correct ? u'R' : u'W';
    QCOMPARE(counted, rights);
    // A row expects either no trouble or exactly one whose message contains the note text.
    QCOMPARE(read.troubles.size(), note.isEmpty() ? 0 : 1);
    if (!note.isEmpty()) {
        // The trouble is expected to be flagged as read.
        QVERIFY(read.troubles[0].read);
        QVERIFY2(read.troubles[0].message.contains(note), qPrintable(read.troubles[0].message));
    }
}

// With no home page chosen, records from two home pages cannot be told apart by name, so
// fromStatements must throw instead of merging them.
void TestStatementResults::accountsOfTwoSchoolsNeedTheHomePage()
{
    const QList<QJsonObject> statements {
        answer(true, "2026-12-17T09:00:00Z", "2026-12-17T09:00:00Z"),
        answer(false, "2026-12-17T09:00:01Z", "2026-12-17T09:00:01Z", kOther)};
    try {
        ClassResults::fromStatements(statements, {QString(), kNow});
        QFAIL("two schools summed up as one");
    } catch (const Failure &error) {
        // The Failure message is expected to name the count of schools found, here 2.
        QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("2 校のアカウント")),
            error.what());
    }
}

QTEST_GUILESS_MAIN(TestStatementResults)
#include "tst_statementresults.moc"
