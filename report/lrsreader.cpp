// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "lrsreader.h"

#include "study/xapistatement.h"

#include "report/lrsaddress.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

namespace {
// As many as a store gives at once; Learning Locker's limit is far above.
constexpr int kPageSize = 500;

// Builds a resource relative to the endpoint, "statements?verb=…&limit=500&ascending=true", so
// answers come oldest first, one page at a time.
QString firstResource(const LrsQuery &query)
{
    QUrlQuery parameters;
    parameters.addQueryItem(QStringLiteral("verb"), XapiStatement::kAnswered);
    if (!query.activity.isEmpty()) {
        parameters.addQueryItem(QStringLiteral("activity"), query.activity);
        // Under xAPI, related_activities also matches statements that name the activity only in
        // their context.
        parameters.addQueryItem(QStringLiteral("related_activities"), QStringLiteral("true"));
    }
    // A null QDateTime leaves that side of the range open; set times are sent in UTC with
    // milliseconds.
    if (query.since.isValid())
        parameters.addQueryItem(
            QStringLiteral("since"), query.since.toUTC().toString(Qt::ISODateWithMs));
    if (query.until.isValid())
        parameters.addQueryItem(
            QStringLiteral("until"), query.until.toUTC().toString(Qt::ISODateWithMs));
    parameters.addQueryItem(QStringLiteral("limit"), QString::number(kPageSize));
    parameters.addQueryItem(QStringLiteral("ascending"), QStringLiteral("true"));
    QUrl resource(QStringLiteral("statements"));
    // The query is already encoded, so it is set in StrictMode and returned fully encoded,
    // unchanged.
    resource.setQuery(parameters.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return resource.toString(QUrl::FullyEncoded);
}

const QString kNarrowDown = QStringLiteral("日付の範囲か問題ファイルで絞ってください。");

QString megabytes(qint64 bytes)
{
    // Three significant digits: 10485760 bytes gives "10 MB", 1572864 gives "1.5 MB".
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'g', 3);
}

// A "more" link is an address from the store's root; a resource is relative to the endpoint.
QUrl resolved(const LrsEndpoint &endpoint, const QString &resource)
{
    QUrl base = endpoint.url;
    if (!base.path().endsWith(QLatin1Char('/')))
        base.setPath(base.path() + QLatin1Char('/'));
    return base.resolved(QUrl(resource, QUrl::StrictMode));
}

// The key goes with every request: only to where the teacher pointed the program.
bool sameServer(const QUrl &link, const QUrl &endpoint)
{
    const int port = endpoint.scheme() == u"https" ? 443 : 80;
    return link.isValid() && link.scheme() == endpoint.scheme() && link.host() == endpoint.host()
        && link.port(port) == endpoint.port(port) && link.userInfo().isEmpty();
}

// What came instead of statements, for the message: its type and how it begins.
QString whatCame(const QString &contentType, const QByteArray &body)
{
    // Only the first 120 bytes, with whitespace runs collapsed and unprintable characters shown as
    // '?'.
    QString start = QString::fromUtf8(body.left(120)).simplified();
    for (QChar &c : start) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    if (start.isEmpty())
        start = QStringLiteral("空");
    return QStringLiteral("%1、先頭は「%2」")
        .arg(contentType.isEmpty() ? QStringLiteral("種類なし") : contentType, start);
}

QString tooLong(const LrsLimits &limits)
{
    // Whole minutes when exact, otherwise seconds: 120000 ms gives "2 分", 90000 ms gives "90 秒".
    const int ms = limits.allTimeoutMs;
    return QStringLiteral("%1で読み終わりませんでした。%2")
        .arg(ms % 60000 == 0 ? QStringLiteral("%1 分").arg(ms / 60000)
                             : QStringLiteral("%1 秒").arg(ms / 1000),
            kNarrowDown);
}

struct Page
{
    QByteArray body;
    QString contentType;
    // Non-empty means the page is not used; the caller then throws it.
    QString refused; ///< why the page was not taken
};

// One page, its bytes counted as they come: a body past the limits is cut off there.
Page readPage(QNetworkAccessManager &network, const LrsEndpoint &endpoint, const QUrl &url,
    const LrsLimits &limits, const QDeadlineTimer &deadline, qint64 bytesBefore)
{
    Page page;
    // Once the shared deadline has passed, no request is sent at all.
    if (deadline.hasExpired()) {
        page.refused = tooLong(limits);
        return page;
    }
    // Deleted here, not later: a long reading must not keep a reply per page.
    const std::unique_ptr<QNetworkReply> owned(
        network.get(lrsRequest(endpoint, url.toString(QUrl::FullyEncoded), limits.pageTimeoutMs)));
    QNetworkReply *const reply = owned.get();
    QEventLoop loop;
    const auto stop = [&](const QString &why) {
        // Only the first reason is kept, so an abort's later errors do not replace it.
        if (page.refused.isEmpty())
            page.refused = why;
        reply->abort();
    };
    const auto take = [&] {
        // At most pageBytes + 1 bytes are ever held: with pageBytes 10, a body of 8 and 5 bytes
        // available, 3 are read, and 11 > 10 stops the page.
        page.body += reply->read(
            std::min(reply->bytesAvailable(), limits.pageBytes + 1 - page.body.size()));
        if (page.body.size() > limits.pageBytes)
            stop(QStringLiteral("1 ページの答えが %1 を超えました。")
                     .arg(megabytes(limits.pageBytes)));
        else if (bytesBefore + page.body.size() > limits.allBytes)
            stop(QStringLiteral("答えが合わせて %1 を超えました。%2")
                     .arg(megabytes(limits.allBytes), kNarrowDown));
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        // A too-large Content-Length refuses the page before its body arrives; with no header it
        // reads as 0 and only the byte count applies.
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > limits.pageBytes)
            stop(QStringLiteral("1 ページの答えが %1 を超えます（%2）。")
                     .arg(megabytes(limits.pageBytes), megabytes(announced)));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer overall;
    overall.setSingleShot(true);
    QObject::connect(&overall, &QTimer::timeout, &loop, [&] { stop(tooLong(limits)); });
    // The timer gets what is left of the whole reading's deadline, so all pages share one time
    // budget.
    overall.start(std::chrono::milliseconds(deadline.remainingTime()));
    // A reply already finished would never signal the loop; user input is held back while it
    // waits.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Bytes still buffered when the reply finished are counted too, unless the page was already
    // refused.
    if (page.refused.isEmpty() && reply->isOpen())
        take();
    if (!page.refused.isEmpty())
        return page;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status other than 200, redirects included, is refused with what the body says.
    if (status != 200)
        page.refused = lrsProblem(status, reply->errorString(), page.body);
    else if (reply->error() != QNetworkReply::NoError) // cut off in the middle of the page
        page.refused = lrsProblem(0, reply->errorString(), {});
    page.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    return page;
}
} // namespace

void readAnswerStatements(const LrsEndpoint &endpoint, const LrsQuery &query,
    const std::function<void(const QJsonObject &)> &take, const LrsLimits &limits)
{
    const auto refuse = [&endpoint](const QString &why) {
        return LrsReadError(QStringLiteral("学習記録ストア（%1）を読めません: %2")
                                .arg(endpoint.url.toDisplayString(), why));
    };
    // The address is checked before any request, so the key and the secret never go over a refused
    // address.
    if (const QString problem = lrsAddressProblem(endpoint.url); !problem.isEmpty())
        throw refuse(problem);
    QNetworkAccessManager network;
    // Redirects are not followed, so the key goes only to the endpoint's server; a 3xx comes back
    // as a refused status.
    network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    const QDeadlineTimer deadline(limits.allTimeoutMs);
    qsizetype statements = 0;
    QSet<QString> followed;
    qint64 allBytes = 0;
    int pages = 0;
    QUrl next = resolved(endpoint, firstResource(query));
    while (!next.isEmpty()) {
        // Pages are counted before the request: with limits.pages 3, the fourth page throws
        // without being fetched.
        if (++pages > limits.pages)
            throw refuse(QStringLiteral("答えが %1 ページを超えました。%2")
                             .arg(limits.pages)
                             .arg(kNarrowDown));
        const Page page = readPage(network, endpoint, next, limits, deadline, allBytes);
        if (!page.refused.isEmpty())
            throw refuse(page.refused);
        // Only accepted pages add to the total that the next readPage measures against allBytes.
        allBytes += page.body.size();
        // A body that is not JSON gives an empty object, whose missing "statements" is refused
        // with what came instead.
        const QJsonDocument document = QJsonDocument::fromJson(page.body);
        const QJsonValue list = document.object().value(QStringLiteral("statements"));
        if (!list.isArray())
            throw refuse(QStringLiteral("答えが記録の一覧ではありません（%1）。")
                             .arg(whatCame(page.contentType, page.body)));
        const QJsonArray pageStatements = list.toArray();
        statements += pageStatements.size();
        // Checked before anything of this page is passed on, so a page that crosses the limit
        // hands over none of its statements.
        if (statements > limits.statements)
            throw refuse(QStringLiteral("記録が %1 件を超えました。%2")
                             .arg(limits.statements)
                             .arg(kNarrowDown));
        for (const QJsonValue &statement : pageStatements)
            take(statement.toObject());
        const QString more = document.object().value(QStringLiteral("more")).toString();
        // A missing or empty "more" ends the reading after this page.
        if (more.isEmpty())
            break;
        next = resolved(endpoint, more);
        // Each link is resolved and checked before its request, since every request carries the
        // key.
        if (!sameServer(next, endpoint.url))
            throw refuse(QStringLiteral("続きの場所として別のサーバー（%1）を示されました。キーと"
                                        "シークレットを送らないよう、読むのをやめました。")
                             .arg((next.isValid() ? next.toDisplayString() : more).left(200)));
        // A link given twice would make the reading go round for ever; the first resource is not
        // in the set.
        if (followed.contains(next.toString()))
            throw refuse(QStringLiteral("同じ続き（%1）を二度示されました。")
                             .arg(next.toDisplayString().left(200)));
        followed.insert(next.toString());
    }
}
