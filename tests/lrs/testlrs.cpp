// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "testlrs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QThread>

namespace {
// The key and secret that every endpoint carries and that the front writes, as Basic authorization
// of "key:secret" in Base64, into the configuration it forwards with.
const QString kKey = QStringLiteral("kumiro-test");
const QString kSecret = QStringLiteral("s3cret");

// Listens on any free port of localhost and returns its number; the server closes as it goes out
// of scope, so the port is free again for the process that is given it.
int freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// An unreadable or absent file gives empty bytes, so a failure message simply shows no log.
QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TestLrs::TestLrs() = default;

// Kills whichever of the front, the fault server and the store still runs, waiting up to five
// seconds for each.
TestLrs::~TestLrs()
{
    for (QProcess *process : {&m_front, &m_faults, &m_lrs}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

// Runs @p program to its end in the test folder, stdout and stderr merged; an empty result means
// exit code 0 within a minute, else the message carries everything it printed.
QString TestLrs::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2")
            .arg(program, QString::fromLocal8Bit(process.readAll()));
    return QString();
}

// Stdout and stderr both go to <name>.log in the test folder, which waitForAbout later quotes;
// returning means only that the process started within ten seconds, not that it serves yet.
QString TestLrs::startProcess(
    QProcess &process, const QString &program, const QStringList &arguments, const QString &name)
{
    process.setWorkingDirectory(m_dir.path());
    process.setStandardOutputFile(m_dir.filePath(name + QStringLiteral(".log")));
    process.setStandardErrorFile(m_dir.filePath(name + QStringLiteral(".log")));
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return QStringLiteral("%1 did not start: %2").arg(name, process.errorString());
    return QString();
}

// The steps run in order: the certificates, the four ports, nginx.conf, the store, the fault
// server, the front, then a wait for the store to answer. An empty result means all is up; the
// first failure returns its message and stops the rest.
QString TestLrs::start()
{
    const QString nodeModules = QStringLiteral(KUMIRO_LRS_NODE "/node_modules");
    const QString service = nodeModules + QStringLiteral("/xapi-statements/dist/index.js");
    if (!QFile::exists(service)) {
        return QStringLiteral("the test LRS is not installed in %1: the test lrs_install "
                              "(tests/lrs/install) could not fetch it from the npm registry")
            .arg(nodeModules);
    }
    // The school's authority, the store's certificate, and one from an authority nobody trusts.
    const QString dir = m_dir.path();
    // The steps are a self-signed authority, a key and request for localhost, that request signed
    // by the authority with the names of san.ext, and a self-signed certificate for localhost that
    // the authority did not sign.
    const QStringList steps[] = {
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
            QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
            QStringLiteral("2"), QStringLiteral("-subj"),
            QStringLiteral("/CN=KUMIRO test school CA"), QStringLiteral("-keyout"),
            QStringLiteral("ca.key"), QStringLiteral("-out"), QStringLiteral("ca.pem")},
        {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
            QStringLiteral("-nodes"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
            QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
            QStringLiteral("server.csr")},
        {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
            QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
            QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
            QStringLiteral("san.ext"), QStringLiteral("-out"), QStringLiteral("server.pem")},
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
            QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
            QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
            QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost"),
            QStringLiteral("-keyout"), QStringLiteral("wrong.key"), QStringLiteral("-out"),
            QStringLiteral("wrong.pem")},
    };
    // The third openssl step reads san.ext, so it is written before the steps run; it names
    // localhost and 127.0.0.1.
    QFile san(m_dir.filePath(QStringLiteral("san.ext")));
    if (!san.open(QIODevice::WriteOnly)
        || san.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n") < 0)
        return QStringLiteral("cannot write %1").arg(san.fileName());
    san.close();
    for (const QStringList &step : steps) {
        if (const QString failed = run(QStringLiteral("openssl"), step); !failed.isEmpty())
            return failed;
    }

    // The front's port, its wrong-certificate port and the store's port go into nginx.conf; the
    // fault server is given its port on its command line.
    m_port = freePort();
    m_lrsPort = freePort();
    m_wrongPort = freePort();
    m_faultsPort = freePort();
    // The template's placeholders are replaced by the test folder, the three ports and the
    // authorization header.
    QByteArray config = fileText(QStringLiteral(KUMIRO_LRS_SOURCES "/nginx.conf.in"));
    config.replace("@DIR@", dir.toUtf8())
        .replace("@PORT@", QByteArray::number(m_port))
        .replace("@LRS_PORT@", QByteArray::number(m_lrsPort))
        .replace("@WRONG_PORT@", QByteArray::number(m_wrongPort))
        .replace(
            "@AUTHORIZATION@", "Basic " + (kKey + QLatin1Char(':') + kSecret).toUtf8().toBase64());
    QFile configFile(m_dir.filePath(QStringLiteral("nginx.conf")));
    if (!configFile.open(QIODevice::WriteOnly) || configFile.write(config) < 0)
        return QStringLiteral("cannot write %1").arg(configFile.fileName());
    configFile.close();

    // The store runs on test and in-memory repositories, listens on m_lrsPort, and keeps its
    // stored files and access logs in the test folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] :
        {std::pair {"AUTH_REPO", "test"}, {"EVENTS_REPO", "test"}, {"MODELS_REPO", "memory"},
            {"STORAGE_REPO", "local"}, {"WINSTON_CONSOLE_LEVEL", "warning"}})
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    environment.insert(QStringLiteral("EXPRESS_PORT"), QString::number(m_lrsPort));
    environment.insert(
        QStringLiteral("FS_LOCAL_STORAGE_DIR"), m_dir.filePath(QStringLiteral("storage")));
    environment.insert(
        QStringLiteral("EXPRESS_MORGAN_DIRECTORY"), m_dir.filePath(QStringLiteral("access")));
    m_lrs.setProcessEnvironment(environment);
    if (const QString failed
        = startProcess(m_lrs, QStringLiteral("node"), {service}, QStringLiteral("lrs"));
        !failed.isEmpty())
        return failed;
    // The fault server gets the test folder and its own port as arguments.
    if (const QString failed = startProcess(m_faults, QStringLiteral("node"),
            {QStringLiteral(KUMIRO_LRS_SOURCES "/faults.js"), dir, QString::number(m_faultsPort)},
            QStringLiteral("faults"));
        !failed.isEmpty())
        return failed;
    // The front starts after both services it forwards to have been launched.
    if (const QString failed = startFront(); !failed.isEmpty())
        return failed;
    return waitForAbout();
}

// Makes the folders body, proxy, fastcgi, uwsgi and scgi in the test folder before nginx starts;
// -e sends the errors nginx writes while starting to nginx-start.log.
QString TestLrs::startFront()
{
    for (const char *folder : {"body", "proxy", "fastcgi", "uwsgi", "scgi"})
        QDir(m_dir.path()).mkpath(QString::fromLatin1(folder));
    return startProcess(m_front, QStringLiteral("/usr/sbin/nginx"),
        {QStringLiteral("-e"), m_dir.filePath(QStringLiteral("nginx-start.log")),
            QStringLiteral("-c"), m_dir.filePath(QStringLiteral("nginx.conf"))},
        QStringLiteral("nginx"));
}

// Takes the front down while the store keeps running; startFront brings it back with the same
// configuration.
void TestLrs::stopFront()
{
    m_front.terminate();
    m_front.waitForFinished(5000);
}

// Asks the good endpoint for "about" every 200 ms, each request allowed five seconds, for up to 30
// seconds; the first HTTP 200 ends the wait with an empty result, else the last network error and
// the store's and nginx's logs are returned.
QString TestLrs::waitForAbout()
{
    QNetworkAccessManager network;
    QElapsedTimer timer;
    timer.start();
    QString problem;
    while (timer.elapsed() < 30000) {
        QNetworkReply *reply = network.get(lrsRequest(endpoint(), QStringLiteral("about"), 5000));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // deleteLater keeps the reply alive for the status and error reads below.
        reply->deleteLater();
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
            return QString();
        problem = reply->errorString();
        QThread::msleep(200);
    }
    return QStringLiteral("the test LRS did not answer on %1: %2\n%3\n%4")
        .arg(endpoint().url.toString(), problem,
            QString::fromUtf8(fileText(m_dir.filePath(QStringLiteral("lrs.log")))),
            QString::fromUtf8(fileText(m_dir.filePath(QStringLiteral("nginx-error.log")))));
}

// Every door carries the same key, secret and authority file and differs only in its port and
// path: Good and Fails500 go through the front, Slow and Reset through the fault server, and
// WrongCertificate to the port whose certificate ca.pem did not sign.
LrsEndpoint TestLrs::endpoint(Door door) const
{
    const auto url = [](int port, const char *path) {
        return QUrl(QStringLiteral("https://localhost:%1%2").arg(port).arg(QLatin1String(path)));
    };
    LrsEndpoint endpoint {url(m_port, "/xAPI/"), kKey, kSecret, caFile()};
    switch (door) {
    case Door::Good:
        break;
    case Door::Fails500:
        endpoint.url = url(m_port, "/fail500/xAPI/");
        break;
    case Door::Slow:
        endpoint.url = url(m_faultsPort, "/slow/xAPI/");
        break;
    case Door::Reset:
        endpoint.url = url(m_faultsPort, "/reset/xAPI/");
        break;
    case Door::WrongCertificate:
        endpoint.url = url(m_wrongPort, "/xAPI/");
        break;
    }
    return endpoint;
}

QString TestLrs::caFile() const
{
    return m_dir.filePath(QStringLiteral("ca.pem"));
}

// Reads every statement in ascending order, 1000 per page, following each page's "more" resource
// until it is empty; a reply that is not a JSON object gives an empty page and so ends the loop.
QList<QJsonObject> TestLrs::statements() const
{
    QNetworkAccessManager network;
    QList<QJsonObject> statements;
    QString resource = QStringLiteral("statements?ascending=true&limit=1000");
    while (!resource.isEmpty()) {
        QNetworkReply *reply = network.get(lrsRequest(endpoint(), resource, 10000));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->deleteLater();
        const QJsonObject page = QJsonDocument::fromJson(reply->readAll()).object();
        for (const QJsonValue &statement : page.value(QStringLiteral("statements")).toArray())
            statements << statement.toObject();
        resource = page.value(QStringLiteral("more")).toString();
    }
    return statements;
}
