// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
// The class summary read back from a real learning record store equals the one of the same
// drills' results logs, in the library and through kumiro-results --lrs.
#include "check/statementresults.h"
#include "lrs/lrsdrill.h"
#include "lrs/testlrs.h"
#include "report/lrsclass.h"
#include "report/statementsender.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Both problem files come from the source tree's data folder.
const QString kSample = QStringLiteral(KUMIRO_SOURCE_DIR "/data/sample.kmd");
const QString kGrammar = QStringLiteral(KUMIRO_SOURCE_DIR "/data/grammar.kmd");
constexpr int kStudents = 4;
} // namespace

class TestLrsClass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void classFromTheStoreEqualsTheLogs_data();
    void classFromTheStoreEqualsTheLogs();
    void commandLineReadsTheStoreAsTheLogs_data();
    void commandLineReadsTheStoreAsTheLogs();
    void wrongKeyIsToldNotSummedUp();

private:
    QStringList writeLogs(const QString &name, bool sample, bool grammar) const;
    LrsClassSource source(const QString &problemFile) const;
    QString runResults(const QStringList &arguments, const QString &secret) const;

    // The store is started in initTestCase; every test reads from its endpoint.
    TestLrs m_lrs;
    QTemporaryDir m_dir;
    // Each student's logs: the sample's drill, then the grammar's an hour later.
    QList<QByteArray> m_sampleLogs;
    QList<QByteArray> m_grammarLogs;
};

void TestLrsClass::initTestCase()
{
    // start returns a description of what went wrong, or an empty string once the store is
    // running.
    if (const QString problem = m_lrs.start(); !problem.isEmpty())
        QFAIL(qPrintable(problem));
    for (int student = 0; student < kStudents; ++student) {
        // The ids are zero-padded to two digits: student 0 becomes "s01" and student 3 becomes
        // "s04".
        const LearnerAccount learner {QStringLiteral("https://www.example.ed.jp/"),
            QStringLiteral("s%1").arg(student + 1, 2, 10, QLatin1Char('0')), QString()};
        // Each student starts a minute later than the one before, and the grammar drill starts
        // 3600 seconds after the sample drill.
        const QDateTime nine(QDate(2026, 12, 17), QTime(9, student), Qt::UTC);
        // Each drill keeps its own SQLite file, named after the learner id with "-a" or "-b".
        LrsDrill sample(m_dir.filePath(learner.id + QStringLiteral("-a.sqlite")), learner, nine);
        LrsDrill grammar(
            m_dir.filePath(learner.id + QStringLiteral("-b.sqlite")), learner, nine.addSecs(3600));
        // Different students go wrong on different questions, some twice on one sentence.
        sample.drill(kSample, 3, [student](int k) { return (k + student) % 3 != 0; });
        // The predicate is given the question index k. For student 0 it returns false for k = 0 in
        // both sample runs, and in the grammar drill it returns false for every k, because no k is
        // below 0.
        sample.drill(kSample, 3, [student](int k) { return k != student % 2; });
        grammar.drill(kGrammar, 4, [student](int k) { return k < student; });
        for (LrsDrill *drill : {&sample, &grammar}) {
            // The sender exists only inside this loop body, so the wait for the queue to empty
            // must happen here too. After it, the store holds every statement of both drills
            // before any test reads it back.
            StatementSender out([drill]() -> HistoryStore & { return drill->history().store(); });
            out.setEndpoint(m_lrs.endpoint());
            QTRY_COMPARE_WITH_TIMEOUT(drill->history().store().queuedCount(), 0, 15000);
        }
        // The logs are taken after the sending, one of each kind per student, in student order.
        m_sampleLogs << sample.log();
        m_grammarLogs << grammar.log();
    }
}

// Writes one .kek file per student into its own subfolder. Each file holds the sample log followed
// by the grammar log, with either part left empty when its flag is false. The paths are returned
// in student order, s01 to s04.
QStringList TestLrsClass::writeLogs(const QString &name, bool sample, bool grammar) const
{
    QStringList paths;
    QDir().mkpath(m_dir.filePath(name));
    for (int student = 0; student < kStudents; ++student) {
        const QString path = m_dir.filePath(
            QStringLiteral("%1/s%2.kek").arg(name).arg(student + 1, 2, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write((sample ? m_sampleLogs[student] : QByteArray())
            + (grammar ? m_grammarLogs[student] : QByteArray()));
        paths << path;
    }
    return paths;
}

// Builds the store reading request from the test store's address and credentials. An empty
// problemFile is the row labelled "every problem file".
LrsClassSource TestLrsClass::source(const QString &problemFile) const
{
    const LrsEndpoint endpoint = m_lrs.endpoint();
    return {endpoint.url.toString(), endpoint.key, endpoint.secret, endpoint.caFile, {}, {},
        problemFile};
}

void TestLrsClass::classFromTheStoreEqualsTheLogs_data()
{
    QTest::addColumn<QString>("problemFile");
    QTest::addColumn<bool>("sample");
    QTest::addColumn<bool>("grammar");
    // Reading the store for one problem file must give what the logs of only that file's drill
    // give.
    QTest::addRow("every problem file") << QString() << true << true;
    QTest::addRow("one problem file") << kGrammar << false << true;
}

void TestLrsClass::classFromTheStoreEqualsTheLogs()
{
    QFETCH(QString, problemFile);
    QFETCH(bool, sample);
    QFETCH(bool, grammar);
    // The data tag, with spaces turned into dashes, names the folder, so each row writes its own
    // set of logs.
    const ClassLogs fromLogs = ClassResults::readFiles(writeLogs(
        QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'), sample, grammar));
    QVERIFY(fromLogs.troubles.isEmpty());
    const ClassLogs fromStore = readClassFromLrs(source(problemFile));

    QCOMPARE(fromLogs.logs.size(), kStudents);
    QCOMPARE(fromStore.logs.size(), fromLogs.logs.size());
    // The students must come back from the store in the same order as from the logs, and their
    // answers in the same order too.
    for (qsizetype k = 0; k < fromLogs.logs.size(); ++k) {
        const StudentLog &log = fromLogs.logs[k];
        const StudentLog &stored = fromStore.logs[k];
        QCOMPARE(stored.student, log.student);
        QCOMPARE(stored.answers.size(), log.answers.size());
        // This keeps two empty answer lists from passing as equal.
        QVERIFY(!log.answers.isEmpty());
        for (qsizetype a = 0; a < log.answers.size(); ++a) {
            QCOMPARE(stored.answers[a].japanese, log.answers[a].japanese);
            QCOMPARE(stored.answers[a].correct, log.answers[a].correct);
            QCOMPARE(stored.answers[a].answer, log.answers[a].answer);
        }
    }
    // The sentence summaries are computed from both sources by the same function, so any
    // difference comes from what was read.
    const QList<SentenceResult> logSentences = ClassResults::sentences(fromLogs.logs);
    const QList<SentenceResult> storeSentences = ClassResults::sentences(fromStore.logs);
    QCOMPARE(storeSentences.size(), logSentences.size());
    for (qsizetype k = 0; k < logSentences.size(); ++k) {
        QCOMPARE(storeSentences[k].japanese, logSentences[k].japanese);
        QCOMPARE(storeSentences[k].lastRight, logSentences[k].lastRight);
        QCOMPARE(storeSentences[k].everWrong, logSentences[k].everWrong);
        QCOMPARE(storeSentences[k].commonWrongAnswer, logSentences[k].commonWrongAnswer);
    }
}

// Passes the credentials and CA file through the environment. It returns standard output, then
// standard error, then "exit N", so a single string comparison covers both the output and the exit
// code. If the program runs past 60 seconds, a fixed message is returned instead.
QString TestLrsClass::runResults(const QStringList &arguments, const QString &secret) const
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KUMIRO_LRS_KEY"), m_lrs.endpoint().key);
    // The secret is a parameter so that a wrong one can be tried.
    environment.insert(QStringLiteral("KUMIRO_LRS_SECRET"), secret);
    environment.insert(QStringLiteral("KUMIRO_LRS_CA"), m_lrs.caFile());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KUMIRO_RESULTS_PROGRAM), arguments);
    if (!program.waitForFinished(60000))
        return QStringLiteral("kumiro-results did not end");
    return QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError())
        + QStringLiteral("exit %1").arg(program.exitCode());
}

void TestLrsClass::commandLineReadsTheStoreAsTheLogs_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("sample");
    QTest::addColumn<bool>("grammar");
    QTest::addRow("all, as text") << QStringList() << true << true;
    QTest::addRow("one file, as CSV")
        << QStringList {QStringLiteral("--csv"), QStringLiteral("--activity"), kSample} << true
        << false;
    QTest::addRow("in the days of the drills, as JSON") << QStringList {QStringLiteral("--json"),
        QStringLiteral("--since"), QDate::currentDate().addDays(-1).toString(Qt::ISODate),
        QStringLiteral("--until"), QDate::currentDate().addDays(1).toString(Qt::ISODate)}
                                                        << true << true;
    // Nothing is expected before yesterday, so neither log is written for this row.
    QTest::addRow("before the drills") << QStringList {QStringLiteral("--until"),
        QDate::currentDate().addDays(-1).toString(Qt::ISODate)}
                                       << false << false;
}

void TestLrsClass::commandLineReadsTheStoreAsTheLogs()
{
    QFETCH(QStringList, options);
    QFETCH(bool, sample);
    QFETCH(bool, grammar);
    // Only the format options are given to the run on the log files; store options such as
    // --since, --until and --activity stay with the --lrs run.
    QStringList formats = options.filter(QRegularExpression(QStringLiteral("^--(csv|json)$")));
    const QString fromStore = runResults(
        options + QStringList {QStringLiteral("--lrs"), m_lrs.endpoint().url.toString()},
        m_lrs.endpoint().secret);
    QString fromLogs;
    if (sample || grammar) {
        const QString name
            = QStringLiteral("cli-%1").arg(QTest::currentDataTag()).replace(u' ', u'-');
        // The run on the log files gets an empty secret.
        fromLogs = runResults(formats + writeLogs(name, sample, grammar), QString());
    } else {
        // When nothing is expected, the reference is the store read for an activity named
        // "nothing-answered.kmd", so both sides should print the same empty report.
        fromLogs = runResults(formats
                + QStringList {QStringLiteral("--lrs"), m_lrs.endpoint().url.toString(),
                    QStringLiteral("--activity"), QStringLiteral("nothing-answered.kmd")},
            m_lrs.endpoint().secret);
    }
    QVERIFY2(fromStore.endsWith(QStringLiteral("exit 0")), qPrintable(fromStore));
    // A student appears in the output only when some drill is expected; in the "before the drills"
    // row, s04 must be absent.
    QCOMPARE(fromStore.contains(QStringLiteral("s04")), sample || grammar);
    QCOMPARE(fromStore, fromLogs);
}

void TestLrsClass::wrongKeyIsToldNotSummedUp()
{
    // The key is right but the secret is wrong: the program must report the HTTP 401 and exit with
    // 2.
    const QString out = runResults(
        {QStringLiteral("--lrs"), m_lrs.endpoint().url.toString()}, QStringLiteral("wrong"));
    QVERIFY2(out.contains(QStringLiteral("HTTP 401")) && out.endsWith(QStringLiteral("exit 2")),
        qPrintable(out));
}

QTEST_GUILESS_MAIN(TestLrsClass)
#include "tst_lrsclass.moc"
