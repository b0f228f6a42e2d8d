// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "lrsreader.h"

#include "study/xapistatement.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace {
// As many as a store gives at once; Learning Locker's limit is far above.
constexpr int kPageSize = 500;

QString firstResource(const LrsQuery &query)
{
    QUrlQuery parameters;
    parameters.addQueryItem(QStringLiteral("verb"), XapiStatement::kAnswered);
    if (!query.activity.isEmpty()) {
        parameters.addQueryItem(QStringLiteral("activity"), query.activity);
        parameters.addQueryItem(QStringLiteral("related_activities"), QStringLiteral("true"));
    }
    if (query.since.isValid())
        parameters.addQueryItem(
            QStringLiteral("since"), query.since.toUTC().toString(Qt::ISODateWithMs));
    if (query.until.isValid())
        parameters.addQueryItem(
            QStringLiteral("until"), query.until.toUTC().toString(Qt::ISODateWithMs));
    parameters.addQueryItem(QStringLiteral("limit"), QString::number(kPageSize));
    parameters.addQueryItem(QStringLiteral("ascending"), QStringLiteral("true"));
    QUrl resource(QStringLiteral("statements"));
    resource.setQuery(parameters.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return resource.toString(QUrl::FullyEncoded);
}
} // namespace

QList<QJsonObject> readAnswerStatements(
    const LrsEndpoint &endpoint, const LrsQuery &query, int timeoutMs)
{
    QNetworkAccessManager network;
    network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QList<QJsonObject> statements;
    QString resource = firstResource(query);
    while (!resource.isEmpty()) {
        QNetworkReply *reply = network.get(lrsRequest(endpoint, resource, timeoutMs));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
        if (status != 200) {
            throw LrsReadError(QStringLiteral("学習記録ストア（%1）を読めません: %2")
                                   .arg(endpoint.url.toDisplayString(),
                                       lrsProblem(status, reply->errorString(), body)));
        }
        const QJsonObject page = QJsonDocument::fromJson(body).object();
        for (const QJsonValue &statement : page.value(QStringLiteral("statements")).toArray())
            statements.append(statement.toObject());
        resource = page.value(QStringLiteral("more")).toString();
    }
    return statements;
}
