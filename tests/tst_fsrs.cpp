// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "study/fsrs.h"

#include <QFile>
#include <QTest>

// The expected numbers come from the reference implementation, the npm package ts-fsrs 5.4.2
// (FSRS-6, default parameters, long-term scheduling, no fuzz): tests/data/fsrs-reference.js
// generated tests/data/fsrs-reference.tsv once; the build never runs it.
class TestFsrs : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheReference_data();
    void matchesTheReference();
    void grades_data();
    void grades();
    void recallFallsWithTime();
};

void TestFsrs::matchesTheReference_data()
{
    QTest::addColumn<QList<QStringList>>("steps");
    QFile file(QStringLiteral(KUMIRO_FSRS_TABLE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QMap<QString, QList<QStringList>> sequences;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 6);
        sequences[fields[0]] << fields;
    }
    QVERIFY(sequences.size() >= 40);
    for (auto it = sequences.cbegin(); it != sequences.cend(); ++it)
        QTest::addRow("sequence %s", qPrintable(it.key())) << it.value();
}

void TestFsrs::matchesTheReference()
{
    QFETCH(QList<QStringList>, steps);
    Fsrs::Memory memory;
    for (const QStringList &step : steps) {
        const double elapsed = step[1].toDouble();
        memory = Fsrs::review(memory, elapsed, Fsrs::Grade(step[2].toInt()));
        QVERIFY2(qAbs(memory.difficulty - step[3].toDouble()) < 1e-4,
            qPrintable(
                QStringLiteral("difficulty %1, expected %2").arg(memory.difficulty).arg(step[3])));
        QVERIFY2(qAbs(memory.stability - step[4].toDouble()) < 1e-4,
            qPrintable(
                QStringLiteral("stability %1, expected %2").arg(memory.stability).arg(step[4])));
        QCOMPARE(Fsrs::intervalDays(memory.stability), step[5].toInt());
    }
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
