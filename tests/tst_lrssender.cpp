// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
// The statements of drills sent to a real learning record store over TLS, through its failures.
#include "lrs/lrsdrill.h"
#include "lrs/testlrs.h"
#include "report/statementsender.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The learner every sent statement is checked against: each answer's actor.account.name must equal
// this account's id.
const LearnerAccount kLearner {QStringLiteral("https://www.example.ed.jp/"),
    QStringLiteral("s2026-01"), QStringLiteral("山田 花子")};
// KUMIRO_SOURCE_DIR must be a string literal, since the path is joined to it by literal
// concatenation inside QStringLiteral.
const QString kProblem = QStringLiteral(KUMIRO_SOURCE_DIR "/data/sample.kmd");

// Keeps, in their order, the statements whose verb.id equals the given verb exactly; a statement
// without a verb reads as an empty id and is kept only when verb is empty too.
QList<QJsonObject> withVerb(const QList<QJsonObject> &statements, const QString &verb)
{
    QList<QJsonObject> found;
    for (const QJsonObject &statement : statements) {
        if (statement[QStringLiteral("verb")][QStringLiteral("id")].toString() == verb)
            found << statement;
    }
    return found;
}

// Lists each statement's id in order and keeps duplicates, so a caller can compare the list's size
// with the size of its set to catch a statement that arrived twice.
QStringList ids(const QList<QJsonObject> &statements)
{
    QStringList found;
    for (const QJsonObject &statement : statements)
        found << statement[QStringLiteral("id")].toString();
    return found;
}
} // namespace

class TestLrsSender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void drillStatementsArriveAndValidate();
    void nothingIsQueuedWithoutAnAccount();
    void failuresKeepStatementsQueued_data();
    void failuresKeepStatementsQueued();
    void storeStoppedMidDrillGetsEveryStatementOnce();
    void badStatementIsSetAsideAndTheRestGo();
    void conflictingStatementIsSetAsideAndTheRestGo();
    void httpToAnotherComputerSendsNothing();
    void queuedStatementsGoAtTheNextStart();

private:
    /** The statements the store holds now that were not there at init(). */
    QList<QJsonObject> newStatements() const;
    std::unique_ptr<StatementSender> sender(LrsDrill &drill);

    // One store for the whole run, started once in initTestCase, so statements from earlier tests
    // stay in it; m_before tells them apart from each test's own.
    TestLrs m_lrs;
    // A fresh directory per test, so each test begins with an empty history database at m_history.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_history;
    // Ids the store held when the test began; newStatements relies on statement ids being unique
    // to tell old from new.
    QSet<QString> m_before;
};

void TestLrsSender::initTestCase()
{
    // An empty result means the store is up; any other text is the reason it is not, and failing
    // in initTestCase skips every test function.
    const QString problem = m_lrs.start();
    if (!problem.isEmpty())
        QFAIL(qPrintable(problem));
}

void TestLrsSender::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_history = m_dir->filePath(QStringLiteral("history.sqlite"));
    // Taken before this test sends anything, so newStatements counts only what this test
    // delivered.
    const QStringList before = ids(m_lrs.statements());
    m_before = QSet<QString>(before.begin(), before.end());
}

QList<QJsonObject> TestLrsSender::newStatements() const
{
    QList<QJsonObject> found;
    // The store's full list is fetched again on each call, so the result shows what has arrived up
    // to that moment.
    for (const QJsonObject &statement : m_lrs.statements()) {
        if (!m_before.contains(statement[QStringLiteral("id")].toString()))
            found << statement;
    }
    return found;
}

std::unique_ptr<StatementSender> TestLrsSender::sender(LrsDrill &drill)
{
    // The lambda captures the drill by reference and fetches its store on every call, so the drill
    // must outlive the sender; each test declares the drill before the sender, which destroys the
    // sender first.
    auto sender = std::make_unique<StatementSender>(
        [&drill]() -> HistoryStore & { return drill.history().store(); });
    sender->setTiming({10, 50, 400, 1500});
    // From here on each statement the drill queues prompts a send, so a later drill is delivered
    // without further calls; statements queued before this line wait until setEndpoint starts the
    // sender.
    drill.statements().onQueued = [s = sender.get()] { s->sendSoon(); };
    return sender;
}

void TestLrsSender::drillStatementsArriveAndValidate()
{
    LrsDrill drill(m_history, kLearner);
    auto out = sender(drill);
    out->setEndpoint(m_lrs.endpoint());
    // Every answer is right except the second (k == 1); a three-question drill queues three
    // answered statements and one completed statement, four in all.
    drill.drill(kProblem, 3, [](int k) { return k != 1; });
    QTRY_COMPARE_WITH_TIMEOUT(drill.history().store().queuedCount(), 0, 15000);
    QVERIFY(drill.history().store().setAsideStatements().empty());

    const QList<QJsonObject> arrived = newStatements();
    const QList<QJsonObject> answers = withVerb(arrived, XapiStatement::kAnswered);
    const QList<QJsonObject> ends = withVerb(arrived, XapiStatement::kCompleted);
    QCOMPARE(answers.size(), 3);
    QCOMPARE(ends.size(), 1);
    // The completed statement's registration; every answer must carry the same one, which ties the
    // answers and the end of one drill together.
    const QString registration
        = ends[0][QStringLiteral("context")][QStringLiteral("registration")].toString();
    QVERIFY(!registration.isEmpty());
    int right = 0;
    for (const QJsonObject &answer : answers) {
        QCOMPARE(answer[QStringLiteral("actor")][QStringLiteral("account")][QStringLiteral("name")]
                     .toString(),
            kLearner.id);
        const QJsonObject context = answer[QStringLiteral("context")].toObject();
        QCOMPARE(context[QStringLiteral("registration")].toString(), registration);
        QCOMPARE(context[QStringLiteral("platform")].toString(), QStringLiteral("KUMIRO"));
        QCOMPARE(context[QStringLiteral("contextActivities")][QStringLiteral("parent")][0]
                        [QStringLiteral("id")]
                            .toString(),
            XapiStatement::fileActivity(kProblem));
        const QJsonObject definition
            = answer[QStringLiteral("object")][QStringLiteral("definition")].toObject();
        QCOMPARE(
            definition[QStringLiteral("interactionType")].toString(), QStringLiteral("sequencing"));
        QVERIFY(
            !definition[QStringLiteral("name")][QStringLiteral("ja-JP")].toString().contains(u'/'));
        QVERIFY(!definition[QStringLiteral("correctResponsesPattern")].toArray().isEmpty());
        const QJsonObject result = answer[QStringLiteral("result")].toObject();
        // Each answer is expected to carry an ISO 8601 duration of 1.5 seconds, written with two
        // decimals.
        QCOMPARE(result[QStringLiteral("duration")].toString(), QStringLiteral("PT1.50S"));
        // A right answer's response is the accepted order of the groups.
        if (result[QStringLiteral("success")].toBool()) {
            ++right;
            QVERIFY(definition[QStringLiteral("correctResponsesPattern")].toArray().contains(
                result[QStringLiteral("response")]));
        }
    }
    // k != 1 over k = 0, 1, 2 leaves two right answers, matching the raw score of 2 out of a max
    // of 3.
    QCOMPARE(right, 2);
    const QJsonObject score = ends[0][QStringLiteral("result")][QStringLiteral("score")].toObject();
    QCOMPARE(score[QStringLiteral("raw")].toInt(), 2);
    QCOMPARE(score[QStringLiteral("max")].toInt(), 3);
}

void TestLrsSender::nothingIsQueuedWithoutAnAccount()
{
    // With a default account the two answers are still kept in the history, but no statement is
    // queued.
    LrsDrill drill(m_history, LearnerAccount());
    drill.drill(kProblem, 2, [](int) { return true; });
    QCOMPARE(drill.history().store().queuedCount(), 0);
    QCOMPARE(drill.history().store().answers().size(), std::size_t(2));
}

void TestLrsSender::failuresKeepStatementsQueued_data()
{
    QTest::addColumn<int>("door");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<QString>("problem");
    using Door = TestLrs::Door;
    // The store's own CA file, given in every row but the last, where an empty CA leaves the
    // store's certificate unverifiable.
    const QString ca = m_lrs.caFile();
    // problem is a substring expected in lastProblem; an empty one matches any text, so those rows
    // rely on the later check that lastProblem is not empty.
    QTest::addRow("a wrong secret (401)") << int(Door::Good) << "wrong" << ca << "HTTP 401";
    QTest::addRow("a server's error (500)") << int(Door::Fails500) << "" << ca << "HTTP 500";
    QTest::addRow("no answer in time") << int(Door::Slow) << "" << ca << "";
    QTest::addRow("the connection reset") << int(Door::Reset) << "" << ca << "";
    QTest::addRow("a certificate of an unknown authority")
        << int(Door::WrongCertificate) << "" << ca << "SSL";
    QTest::addRow("the school's authority not given") << int(Door::Good) << ""
                                                      << ""
                                                      << "SSL";
}

void TestLrsSender::failuresKeepStatementsQueued()
{
    QFETCH(int, door);
    QFETCH(QString, secret);
    QFETCH(QString, caFile);
    QFETCH(QString, problem);
    LrsDrill drill(m_history, kLearner);
    auto out = sender(drill);
    LrsEndpoint failing = m_lrs.endpoint(TestLrs::Door(door));
    // An empty secret keeps the door's own, so only the first row sends a wrong one.
    if (!secret.isEmpty())
        failing.secret = secret;
    failing.caFile = caFile;
    out->setEndpoint(failing);
    drill.drill(kProblem, 2, [](int) { return true; });
    // Two failed tries: the first and a retry.
    QSignalSpy tries(out.get(), &StatementSender::progressed);
    // The spy records only signals emitted after its creation; both tries get up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(tries.size() >= 2, 10000);
    QVERIFY2(out->lastProblem().contains(problem), qPrintable(out->lastProblem()));
    QVERIFY(!out->lastProblem().isEmpty());
    // A two-question drill queues two answered statements and one completed statement; all three
    // must still be waiting, and none may be set aside.
    QCOMPARE(drill.history().store().queuedCount(), 3);
    QVERIFY(drill.history().store().setAsideStatements().empty());

    // Once the way is clear, everything arrives, each once.
    out->setEndpoint(m_lrs.endpoint());
    QTRY_COMPARE_WITH_TIMEOUT(drill.history().store().queuedCount(), 0, 15000);
    const QList<QJsonObject> arrived = newStatements();
    // Three new ids for the three queued statements: the failed tries left no extra copy in the
    // store.
    QCOMPARE(arrived.size(), 3);
}

void TestLrsSender::storeStoppedMidDrillGetsEveryStatementOnce()
{
    LrsDrill drill(m_history, kLearner);
    auto out = sender(drill);
    out->setEndpoint(m_lrs.endpoint());
    drill.drill(kProblem, 2, [](int) { return true; });
    QTRY_COMPARE_WITH_TIMEOUT(drill.history().store().queuedCount(), 0, 15000);

    // With the front stopped the next drill's sends fail; waiting for lastProblem proves a try
    // failed before the second drill queues more.
    m_lrs.stopFront();
    drill.drill(kProblem, 3, [](int k) { return k == 0; });
    QTRY_VERIFY_WITH_TIMEOUT(!out->lastProblem().isEmpty(), 10000);
    drill.drill(kProblem, 3, [](int k) { return k == 2; });
    // Four from each three-question drill, eight in all, still queued while the front is down.
    QCOMPARE(drill.history().store().queuedCount(), 8);
    // startFront reports success with an empty string, as start does.
    QCOMPARE(m_lrs.startFront(), QString());

    QTRY_COMPARE_WITH_TIMEOUT(drill.history().store().queuedCount(), 0, 20000);
    const QStringList arrived = ids(newStatements());
    // The first drill's 3 plus 4 and 4; the set of ids must be as large as the list, so no
    // statement arrived twice.
    QCOMPARE(arrived.size(), 3 + 4 + 4);
    QCOMPARE(QSet<QString>(arrived.begin(), arrived.end()).size(), arrived.size());
}

void TestLrsSender::badStatementIsSetAsideAndTheRestGo()
{
    LrsDrill drill(m_history, kLearner);
    // Four statements are queued with no sender yet, so none leaves before the bad one is added.
    drill.drill(kProblem, 3, [](int) { return true; });
    // A statement the store refuses, between good ones: an account without a home page's address.
    QJsonObject bad
        = QJsonDocument::fromJson(drill.history().store().queuedStatements(1).front().json)
              .object();
    // Only the body of the first queued statement is reused; a fresh id keeps it from clashing
    // with the statement it was copied from.
    bad[QStringLiteral("id")] = QUuid::createUuid().toString(QUuid::WithoutBraces);
    bad[QStringLiteral("actor")] = QJsonObject {{QStringLiteral("account"),
        QJsonObject {{QStringLiteral("homePage"), QStringLiteral("not an address")},
            {QStringLiteral("name"), kLearner.id}}}};
    // Queued straight into the store, after the first drill's four statements and before the
    // second drill's three.
    drill.history().store().queueStatement(
        bad[QStringLiteral("id")].toString(), QJsonDocument(bad).toJson(QJsonDocument::Compact));
    drill.drill(kProblem, 2, [](int) { return true; });
    // Four, the bad one, and three.
    QCOMPARE(drill.history().store().queuedCount(), 4 + 1 + 3);

    auto out = sender(drill);
    out->setEndpoint(m_lrs.endpoint());
    QTRY_COMPARE_WITH_TIMEOUT(drill.history().store().queuedCount(), 0, 15000);
    const std::vector<SetAsideStatement> aside = drill.history().store().setAsideStatements();
    QCOMPARE(aside.size(), std::size_t(1));
    QCOMPARE(aside[0].id, bad[QStringLiteral("id")].toString());
    // The store's 400 reply is kept as the reason and must name the homePage field it refused.
    QVERIFY2(aside[0].reason.startsWith(QStringLiteral("HTTP 400"))
            && aside[0].reason.contains(QStringLiteral("homePage")),
        qPrintable(aside[0].reason));
    // Seven: every statement but the one set aside.
    QCOMPARE(newStatements().size(), 7);
}

void TestLrsSender::conflictingStatementIsSetAsideAndTheRestGo()
{
    LrsDrill drill(m_history, kLearner);
    // Four from the first drill and three from the second, all queued with no sender attached.
    drill.drill(kProblem, 3, [](int) { return true; });
    drill.drill(kProblem, 2, [](int) { return true; });
    const std::vector<QueuedStatement> queued = drill.history().store().queuedStatements(10);
    QCOMPARE(queued.size(), std::size_t(4 + 3));
    // Another PC already stored a statement of the same id and other content, in the middle of
    // this batch: the store refuses the whole batch with 409 and names none.
    QJsonObject other = QJsonDocument::fromJson(queued[2].json).object();
    // Only the timestamp changes, so the id stays the same and the content does not.
    other[QStringLiteral("timestamp")] = QStringLiteral("2026-01-01T00:00:00.000Z");
    // A second history database in the same temporary directory plays the other PC, and its own
    // sender delivers the altered copy first.
    HistoryStore elsewhere(m_dir->filePath(QStringLiteral("elsewhere.sqlite")));
    elsewhere.open();
    elsewhere.queueStatement(queued[2].id, QJsonDocument(other).toJson(QJsonDocument::Compact));
    StatementSender first([&elsewhere]() -> HistoryStore & { return elsewhere; });
    first.setEndpoint(m_lrs.endpoint());
    // Once this queue is empty, the store holds queued[2]'s id with other content.
    QTRY_COMPARE_WITH_TIMEOUT(elsewhere.queuedCount(), 0, 15000);

    auto out = sender(drill);
    out->setEndpoint(m_lrs.endpoint());
    QTRY_COMPARE_WITH_TIMEOUT(drill.history().store().queuedCount(), 0, 15000);
    const std::vector<SetAsideStatement> aside = drill.history().store().setAsideStatements();
    QCOMPARE(aside.size(), std::size_t(1));
    // Only the conflicting statement is set aside, even though the 409 named none.
    QCOMPARE(aside[0].id, queued[2].id);
    QVERIFY2(aside[0].reason.startsWith(QStringLiteral("HTTP 409")), qPrintable(aside[0].reason));
    // The drill's six delivered statements plus the copy sent from elsewhere, all added since
    // init.
    QCOMPARE(newStatements().size(), 7);
}

void TestLrsSender::httpToAnotherComputerSendsNothing()
{
    LrsDrill drill(m_history, kLearner);
    drill.drill(kProblem, 2, [](int) { return true; });
    auto out = sender(drill);
    LrsEndpoint endpoint = m_lrs.endpoint();
    // Plain http to an address that is not this machine; the checks below run without waiting, so
    // setEndpoint must refuse it at once.
    endpoint.url = QUrl(QStringLiteral("http://192.0.2.1/xAPI/"));
    QSignalSpy told(out.get(), &StatementSender::progressed);
    out->setEndpoint(endpoint);
    QVERIFY(!told.isEmpty());
    QVERIFY2(
        out->lastProblem().contains(QStringLiteral("https://")), qPrintable(out->lastProblem()));
    QVERIFY(!out->busy());
    // Nothing was sent, so the drill's three statements stay queued.
    QCOMPARE(drill.history().store().queuedCount(), 3);
}

void TestLrsSender::queuedStatementsGoAtTheNextStart()
{
    {
        // This drill has no sender; leaving the block destroys it with its statements still
        // queued.
        LrsDrill offline(m_history, kLearner);
        offline.drill(kProblem, 2, [](int) { return true; });
        QCOMPARE(offline.history().store().queuedCount(), 3);
    }
    // A new store on the same file still finds the three statements, so the queue outlives the
    // drill that wrote it.
    HistoryStore store(m_history);
    store.open();
    // No onQueued hook here: setEndpoint alone is expected to start sending what is already
    // queued.
    StatementSender out([&store]() -> HistoryStore & { return store; });
    out.setEndpoint(m_lrs.endpoint());
    QTRY_COMPARE_WITH_TIMEOUT(store.queuedCount(), 0, 15000);
    // After a delivery the store records when statements were last sent.
    QVERIFY(store.lastStatementsSent().isValid());
    QCOMPARE(newStatements().size(), 3);
}

QTEST_GUILESS_MAIN(TestLrsSender)
#include "tst_lrssender.moc"
