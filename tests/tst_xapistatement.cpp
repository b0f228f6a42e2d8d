// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
// The order of word groups a sentence is built from, and the queue of statements in the history.
#include "study/historystore.h"
#include "study/xapistatement.h"

#include <QTemporaryDir>
#include <QTest>

// Checks how sequenceOf turns a typed sentence into the order of its word groups, and how
// HistoryStore keeps its statement queue when the database is closed and reopened.
class TestXapiStatement : public QObject
{
    Q_OBJECT

private slots:
    void sequenceOf_data();
    void sequenceOf();
    void queueKeepsOrderSetsAsideAndOutlivesTheProgram();
};

void TestXapiStatement::sequenceOf_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("endGroup");
    QTest::addColumn<QStringList>("order");
    // Only the first two entries are real groups, and the empty ones never appear in an order.
    const QStringList pen {"a pen", "have", "", "", "", "", ""};
    QTest::addRow("groups in another order than the file's")
        << "I have a pen."
        << "I" << pen << "." << QStringList {"g2", "g1"};
    QTest::addRow("blanks around the groups") << "  I  have  a pen ."
                                              << "I" << pen << "." << QStringList {"g2", "g1"};
    // "has" is never used, so it is left out of the order, and "have" as third entry is named g3.
    QTest::addRow("a decoy group left over")
        << "I have a pen."
        << "I" << QStringList {"a pen", "has", "have"} << "." << QStringList {"g3", "g1"};
    // "in" would match the start of "in the park" and of "in"side a word.
    QTest::addRow("a group that starts another")
        << "He runs in the park."
        << "He" << QStringList {"in", "runs", "in the park"} << "." << QStringList {"g2", "g3"};
    // With an empty head and closing group, the sentence is made of the groups alone.
    QTest::addRow("no head") << "have a pen"
                             << "" << pen << "" << QStringList {"g2", "g1"};
    // This row and the two after it expect no order: a wrong word form, a different head, and a
    // group joined to the next word.
    QTest::addRow("a typed sentence no groups make") << "I pens have."
                                                     << "I" << pen << "." << QStringList();
    QTest::addRow("another head") << "You have a pen."
                                  << "I" << pen << "." << QStringList();
    QTest::addRow("a group inside a word") << "I havea pen."
                                           << "I" << pen << "." << QStringList();
}

void TestXapiStatement::sequenceOf()
{
    QFETCH(QString, sentence);
    QFETCH(QString, head);
    QFETCH(QStringList, groups);
    QFETCH(QString, endGroup);
    QFETCH(QStringList, order);
    QCOMPARE(XapiStatement::sequenceOf(sentence, head, groups, endGroup), order);
}

// The first store lives in its own block and is destroyed before a second store reopens the same
// file, so the checks after the block see only what was saved.
void TestXapiStatement::queueKeepsOrderSetsAsideAndOutlivesTheProgram()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    const QDateTime at(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);
    {
        HistoryStore store(path);
        store.open();
        QCOMPARE(store.queuedCount(), 0);
        QVERIFY(!store.lastStatementsSent().isValid());
        for (const char *id : {"a", "b", "c", "d"})
            store.queueStatement(QString::fromLatin1(id), QByteArray("{\"id\":\"") + id + "\"}");
        // Queued again, as after a crash between queuing and sending: still once.
        store.queueStatement(QStringLiteral("b"), "{\"id\":\"b\"}");
        // At most the requested number of statements comes back, oldest first.
        const std::vector<QueuedStatement> first = store.queuedStatements(2);
        QCOMPARE(first.size(), std::size_t(2));
        QCOMPARE(first[0].id, QStringLiteral("a"));
        QCOMPARE(first[1].id, QStringLiteral("b"));
        store.setStatementAside(first[1].row, QStringLiteral("HTTP 400: bad"), at);
        // With b set aside and a marked sent, only c and d stay queued, so the reopened store
        // counts 2.
        store.statementsSent({first[0].row}, at);
    }
    HistoryStore store(path);
    store.open();
    QCOMPARE(store.queuedCount(), 2);
    const std::vector<QueuedStatement> left = store.queuedStatements(10);
    QCOMPARE(left.front().id, QStringLiteral("c"));
    QCOMPARE(left.front().json, QByteArray("{\"id\":\"c\"}"));
    const std::vector<SetAsideStatement> aside = store.setAsideStatements();
    QCOMPARE(aside.size(), std::size_t(1));
    QCOMPARE(aside[0].id, QStringLiteral("b"));
    QCOMPARE(aside[0].reason, QStringLiteral("HTTP 400: bad"));
    QCOMPARE(store.lastStatementsSent(), at);
    // Queuing statements adds no answers.
    QCOMPARE(store.answers().size(), std::size_t(0));
}

QTEST_GUILESS_MAIN(TestXapiStatement)
#include "tst_xapistatement.moc"
