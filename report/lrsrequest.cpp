// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "lrsrequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCertificate>
#include <QSslConfiguration>

QNetworkRequest lrsRequest(const LrsEndpoint &endpoint, const QString &resource, int timeoutMs)
{
    // Without a trailing slash, resolving "statements" against ".../xAPI" would replace the last
    // segment and give ".../statements". With the slash added it gives ".../xAPI/statements". A
    // "more" link that starts with "/" still resolves from the host's root.
    QUrl base = endpoint.url;
    if (!base.path().endsWith(QLatin1Char('/')))
        base.setPath(base.path() + QLatin1Char('/'));
    // A "more" link is a path from the store's root; a resource is relative to the endpoint.
    QNetworkRequest request(base.resolved(QUrl(resource)));
    request.setRawHeader("X-Experience-API-Version", "1.0.3");
    // The credentials are "key:secret" in UTF-8, base64-encoded, and they go on every request
    // built here.
    request.setRawHeader("Authorization",
        "Basic " + (endpoint.key + QLatin1Char(':') + endpoint.secret).toUtf8().toBase64());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The transfer timeout stops the reply once no bytes have moved for timeoutMs.
    request.setTransferTimeout(timeoutMs);
    // The default configuration keeps the system's authorities. The school's PEM file only adds to
    // them, and only when one is named.
    if (!endpoint.caFile.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(QSslCertificate::fromPath(endpoint.caFile));
        request.setSslConfiguration(ssl);
    }
    return request;
}

QString lrsProblem(int status, const QString &networkError, const QByteArray &body)
{
    // A positive status means the server answered. Zero means no HTTP answer arrived, so the
    // network error text stands alone. For example, 401 becomes "HTTP 401".
    QString text = status > 0 ? QStringLiteral("HTTP %1").arg(status) : networkError;
    // Learning Locker and others say what they refused in "warnings" or "message".
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    QStringList reasons;
    // The "warnings" array comes first. "message" is used only when there are no warnings. Raw
    // body text is used only for an error status whose body is not a JSON object, cut to 300 bytes
    // and flattened to one line.
    for (const QJsonValue &warning : answer.value(QStringLiteral("warnings")).toArray())
        reasons << warning.toString();
    if (reasons.isEmpty() && answer.contains(QStringLiteral("message")))
        reasons << answer.value(QStringLiteral("message")).toString();
    if (reasons.isEmpty() && status >= 400 && answer.isEmpty() && !body.trimmed().isEmpty())
        reasons << QString::fromUtf8(body.left(300)).simplified();
    if (!reasons.isEmpty())
        text += QStringLiteral(": ") + reasons.join(QStringLiteral("; "));
    return text;
}
