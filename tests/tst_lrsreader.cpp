// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
// Reading a class from a record store that attacks its reader (lrs/hostile.py on loopback):
// kumiro-results --lrs stops with a message that names the limit or the fault, in bounded time
// and memory, and counts only the school's own answers in the store's order.
#include "report/lrsaddress.h"
#include "report/lrsreader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

namespace {
// The home page is passed with --home-page in most rows.
const QString kHome = QStringLiteral("https://www.example.ed.jp/");
// 200 × 1024 kB, which is 200 MB of peak resident memory, and 30 seconds of run time: the bounds
// every run against the hostile store must stay within.
constexpr qint64 kMostKilobytes = 200 * 1024;
constexpr qint64 kMostMs = 30000;
// AddressSanitizer's shadow memory and quarantine add hundreds of MB to any process: the bound is
// for the program as it is shipped, so a sanitized build measures only the time.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif
#else
constexpr bool kMemoryMeasured = true;
#endif

// The peak resident memory of a running process, as the kernel keeps it.
qint64 peakKilobytes(qint64 pid)
{
    // A line reads like "VmHWM:   12345 kB". Cutting the first six characters, trimming, and
    // taking the first space-separated token gives 12345. If the file cannot be opened, for
    // example because the process has ended, or has no such line, the result is 0.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}
} // namespace

class TestLrsReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void onlyHttpsLeavesTheComputer_data();
    void onlyHttpsLeavesTheComputer();
    void resultsProgramAgainstAHostileStore_data();
    void resultsProgramAgainstAHostileStore();
    void readingHasADeadline();

private:
    // Runs the script with the log path and either a certificate and key or nothing. Standard
    // error is forwarded, so standard output carries only the first line, the listening port. The
    // call fails if no line arrives within 10 seconds or the port is not positive.
    QString startServer(QProcess &server, const QStringList &tls, int &port);
    QString url(bool tls, const QString &attack) const;

    // The folder holds the certificate, the key and the server's request log.
    QTemporaryDir m_dir;
    QProcess m_tls;
    QProcess m_plain;
    int m_tlsPort = 0;
    int m_plainPort = 0;
};

QString TestLrsReader::startServer(QProcess &server, const QStringList &tls, int &port)
{
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral("python3"),
        QStringList {QStringLiteral(KUMIRO_HOSTILE_LRS), m_dir.filePath(QStringLiteral("log"))}
            + tls);
    if (!server.waitForReadyRead(10000))
        return QStringLiteral("hostile.py did not start");
    port = server.readLine().trimmed().toInt();
    return port > 0 ? QString() : QStringLiteral("hostile.py gave no port");
}

void TestLrsReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A certificate for localhost and 127.0.0.1 that is its own authority: KUMIRO_LRS_CA.
    const int made = QProcess::execute(QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
            QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
            QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
            QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"),
            QStringLiteral("-keyout"), m_dir.filePath(QStringLiteral("key.pem")),
            QStringLiteral("-out"), m_dir.filePath(QStringLiteral("cert.pem"))});
    QCOMPARE(made, 0);
    // One server speaks TLS and the other plain HTTP; the plain one is used for loopback http rows
    // and for the deadline test.
    const QString tls = startServer(m_tls,
        {m_dir.filePath(QStringLiteral("cert.pem")), m_dir.filePath(QStringLiteral("key.pem"))},
        m_tlsPort);
    QVERIFY2(tls.isEmpty(), qPrintable(tls));
    const QString plain = startServer(m_plain, {}, m_plainPort);
    QVERIFY2(plain.isEmpty(), qPrintable(plain));
}

void TestLrsReader::cleanupTestCase()
{
    // Both servers are killed, and each kill is waited on.
    for (QProcess *server : {&m_tls, &m_plain}) {
        server->kill();
        server->waitForFinished();
    }
}

QString TestLrsReader::url(bool tls, const QString &attack) const
{
    return tls ? QStringLiteral("https://localhost:%1/%2/xAPI/").arg(m_tlsPort).arg(attack)
               : QStringLiteral("http://127.0.0.1:%1/%2/xAPI/").arg(m_plainPort).arg(attack);
}

void TestLrsReader::onlyHttpsLeavesTheComputer_data()
{
    // Plain http is allowed only to loopback: localhost in any letter case, any 127.x.y.z address
    // and ::1. Names that merely begin like loopback, private addresses, other schemes and an
    // empty host are refused.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::addRow("https") << "https://lrs.example.ed.jp/xAPI/" << true;
    QTest::addRow("http to this computer by name") << "http://LOCALHOST:8080/xAPI/" << true;
    QTest::addRow("http to 127.0.0.1") << "http://127.0.0.1:8080/xAPI/" << true;
    QTest::addRow("http to 127.1.2.3") << "http://127.1.2.3/xAPI/" << true;
    QTest::addRow("http to ::1") << "http://[::1]:8080/xAPI/" << true;
    QTest::addRow("http to the school's server") << "http://lrs.example.ed.jp/xAPI/" << false;
    QTest::addRow("http to a private address") << "http://10.0.0.5/xAPI/" << false;
    QTest::addRow("http to a name that starts like loopback")
        << "http://127.0.0.1.example.com/xAPI/" << false;
    QTest::addRow("http to localhost's namesake") << "http://localhost.example.com/" << false;
    QTest::addRow("ftp") << "ftp://lrs.example.ed.jp/" << false;
    QTest::addRow("no host") << "https:///xAPI/" << false;
}

void TestLrsReader::onlyHttpsLeavesTheComputer()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    const QString problem = lrsAddressProblem(QUrl(address, QUrl::StrictMode));
    // An address is allowed exactly when no problem is reported; the problem text is shown on
    // failure.
    QVERIFY2(problem.isEmpty() == allowed, qPrintable(problem));
}

void TestLrsReader::resultsProgramAgainstAHostileStore_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("attack");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("told");
    const QStringList home {QStringLiteral("--home-page"), kHome};
    QTest::addRow("a good store over http on loopback") << false << "good" << home << 0 << "";
    // An attack value containing ':' is used as the whole address, so this row gives the program a
    // plain http address that is not loopback.
    QTest::addRow("http to another computer")
        << false << "http://192.0.2.1/xAPI/" << home << 2 << "https://";
    QTest::addRow("more links without end")
        << true << "endless-more" << home << 2 << "1000 ページを超えました";
    QTest::addRow("full pages without end")
        << true << "full-pages" << home << 2 << "100000 件を超えました";
    QTest::addRow("a 200 MB body") << true << "huge-body" << home << 2 << "4 MB を超えます";
    QTest::addRow("a body without end")
        << true << "endless-body" << home << 2 << "1 ページの答えが 4 MB を超えました";
    QTest::addRow("a more link to another host")
        << true << "off-host" << home << 2 << "別のサーバー（https://127.0.0.1:";
    QTest::addRow("an http more link")
        << true << "http-more" << home << 2 << "別のサーバー（http://localhost:";
    QTest::addRow("a more link repeated") << true << "repeated-more" << home << 2 << "同じ続き";
    QTest::addRow("an HTML page")
        << true << "html" << home << 2
        << "記録の一覧ではありません（text/html; charset=utf-8、先頭は「<!DOCTYPE html>";
    QTest::addRow("garbage") << true << "garbage" << home << 2
                             << "記録の一覧ではありません（application/octet-stream";
    // With the home page given, the other school's two statements are skipped and the run
    // succeeds. Without it, the run stops with exit 2.
    QTest::addRow("another school's accounts")
        << true << "other-school" << home << 0
        << "ほかの学校のアカウント（https://other.example.ed.jp/）の記録 2 件は数えません";
    QTest::addRow("another school's accounts, no home page given")
        << true << "other-school" << QStringList() << 2 << "2 校のアカウント";
    QTest::addRow("a time in the future")
        << true << "future" << home << 0 << "時刻が未来か読めない記録 1 件は数えません";
}

void TestLrsReader::resultsProgramAgainstAHostileStore()
{
    QFETCH(bool, tls);
    QFETCH(QString, attack);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, told);
    // The request log is removed so that each row reads only its own requests.
    QFile::remove(m_dir.filePath(QStringLiteral("log")));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KUMIRO_LRS_KEY"), QStringLiteral("teacher"));
    environment.insert(QStringLiteral("KUMIRO_LRS_SECRET"), QStringLiteral("secret"));
    environment.insert(QStringLiteral("KUMIRO_LRS_CA"), m_dir.filePath(QStringLiteral("cert.pem")));
    program.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(KUMIRO_RESULTS_PROGRAM),
        options
            + QStringList {QStringLiteral("--json"), QStringLiteral("--lrs"),
                attack.contains(u':') ? attack : url(tls, attack)});
    QVERIFY(program.waitForStarted());
    // The peak while it runs; getrusage catches what the last look missed.
    qint64 peak = 0;
    // Polls every 20 ms and samples the peak memory. It stops waiting at twice the time bound, so
    // a run that hangs fails the time check instead of blocking the test.
    while (!program.waitForFinished(20) && clock.elapsed() < 2 * kMostMs)
        peak = std::max(peak, peakKilobytes(program.processId()));
    const qint64 elapsed = clock.elapsed();
    // A run still going after the polling stops is killed before its output is read.
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
    rusage children {};
    // ru_maxrss for children is the peak of the largest waited-for child. This includes the
    // program once it has ended, which covers the time after the last /proc sample.
    getrusage(RUSAGE_CHILDREN, &children);
    peak = std::max<qint64>(peak, children.ru_maxrss);
    const QByteArray out = program.readAllStandardOutput();
    const QString error = QString::fromUtf8(program.readAllStandardError());
    qInfo("%s: %lld ms, %lld MB at most", QTest::currentDataTag(), elapsed, peak / 1024);
    QVERIFY2(elapsed < kMostMs, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    // A sanitized build still checks the time, but skips the memory bound.
    if (kMemoryMeasured)
        QVERIFY2(peak < kMostKilobytes, qPrintable(QStringLiteral("%1 kB").arg(peak)));
    QVERIFY2(program.exitCode() == exitCode, qPrintable(error));
    // An empty expected text is contained in any error output, so the good row checks only the
    // exit code.
    QVERIFY2(error.contains(told), qPrintable(error));

    QFile log(m_dir.filePath(QStringLiteral("log")));
    const QByteArray asked = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    // No request the server logged may have a path containing "/stolen/".
    QVERIFY2(!asked.contains("/stolen/"), asked.constData());
    // The report content is checked only for runs that succeed.
    if (exitCode != 0)
        return;
    // Of s01's answers only the school's own count, in the order the store received them.
    const QJsonArray students
        = QJsonDocument::fromJson(out).object().value(QStringLiteral("students")).toArray();
    // Two students are expected, but one in the other-school and future rows.
    QCOMPARE(students.size(), attack == u"other-school" ? 1 : 2 - int(attack == u"future"));
    const QJsonObject s01 = students[0].toObject();
    QCOMPARE(s01.value(QStringLiteral("student")).toString(), QStringLiteral("s01"));
    // s01 answered 2 statements in the future row and 1 in the others.
    QCOMPARE(s01.value(QStringLiteral("answered")).toInt(), attack == u"future" ? 2 : 1);
    const QJsonObject sentence = QJsonDocument::fromJson(out)
                                     .object()
                                     .value(QStringLiteral("sentences"))
                                     .toArray()[0]
                                     .toObject();
    QCOMPARE(sentence.value(QStringLiteral("lastRight")).toInt(), 1);
}

void TestLrsReader::readingHasADeadline()
{
    // A page whose bytes keep coming, one at a time: the transfer never stalls, the reading
    // ends at its deadline.
    LrsLimits limits;
    // The whole reading may take at most 1500 ms, against a plain loopback server whose body never
    // ends.
    limits.allTimeoutMs = 1500;
    QElapsedTimer clock;
    clock.start();
    try {
        // The endpoint is the address, the key "t", the secret "s" and an empty CA file; the
        // statement callback ignores each statement.
        readAnswerStatements(
            {QUrl(url(false, QStringLiteral("slow-body"))), QStringLiteral("t"),
                QStringLiteral("s"), QString()},
            {}, [](const QJsonObject &) {}, limits);
        // Reaching this line means the reading returned instead of throwing LrsReadError.
        QFAIL("read to the end");
    } catch (const LrsReadError &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("1 秒で読み終わりません")),
            error.what());
    }
    // The 10-second bound leaves room above the 1500 ms deadline, but still catches a reading that
    // ignores it.
    QVERIFY(clock.elapsed() < 10000);
}

QTEST_GUILESS_MAIN(TestLrsReader)
#include "tst_lrsreader.moc"
