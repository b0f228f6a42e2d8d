// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "statementsender.h"

#include "report/lrsaddress.h"

#include <QNetworkReply>

StatementSender::StatementSender(std::function<HistoryStore &()> store, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &StatementSender::sendNext);
    // Redirects could carry the key elsewhere: the endpoint is taken as the teacher gave it.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void StatementSender::setEndpoint(const LrsEndpoint &endpoint)
{
    m_endpoint = endpoint;
    // Credentials the store refused may have been corrected: no reason to wait.
    m_network.clearAccessCache();
    m_network.clearConnectionCache();
    retryNow();
}

void StatementSender::sendSoon()
{
    if (!m_retry.isActive())
        sendNext();
}

void StatementSender::retryNow()
{
    m_retry.stop();
    m_nextRetryMs = 0;
    sendNext();
}

void StatementSender::sendNext()
{
    if (m_reply || !m_endpoint.isSet())
        return;
    // The key never goes over http:// to another computer: nothing is sent, the problem is told.
    if (const QString problem = lrsAddressProblem(m_endpoint.url); !problem.isEmpty()) {
        m_lastProblem = problem;
        emit progressed();
        return;
    }
    try {
        m_batch = m_store().queuedStatements(m_singlesLeft > 0 ? 1 : m_timing.batchSize);
    } catch (const std::exception &error) {
        retryLater(QString::fromUtf8(error.what()));
        return;
    }
    if (m_batch.empty())
        return;
    QByteArray body = "[";
    for (const QueuedStatement &statement : m_batch) {
        if (body.size() > 1)
            body += ',';
        body += statement.json;
    }
    body += ']';
    m_reply = m_network.post(
        lrsRequest(m_endpoint, QStringLiteral("statements"), m_timing.timeoutMs), body);
    connect(m_reply, &QNetworkReply::finished, this, &StatementSender::batchAnswered);
}

void StatementSender::batchAnswered()
{
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply cancelled at its timeout is closed: nothing to read.
    const QByteArray answer = reply->isOpen() ? reply->readAll() : QByteArray();
    const std::vector<QueuedStatement> batch = std::exchange(m_batch, {});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    try {
        if (status == 200 || status == 204) {
            std::vector<qint64> rows;
            for (const QueuedStatement &statement : batch)
                rows.push_back(statement.row);
            m_store().statementsSent(rows, now);
        } else if ((status == 400 || status == 409) && batch.size() > 1) {
            // One of them is bad or conflicts with one stored (409 names none): each goes
            // alone, and only the refused ones stay behind.
            m_singlesLeft = int(batch.size());
            sendNext();
            return;
        } else if (status == 400 || status == 409) {
            m_store().setStatementAside(batch.front().row, lrsProblem(status, {}, answer), now);
        } else {
            retryLater(lrsProblem(status, reply->errorString(), answer));
            return;
        }
    } catch (const std::exception &error) {
        retryLater(QString::fromUtf8(error.what()));
        return;
    }
    if (m_singlesLeft > 0)
        --m_singlesLeft;
    m_lastProblem.clear();
    m_nextRetryMs = 0;
    emit progressed();
    sendNext();
}

void StatementSender::retryLater(const QString &problem)
{
    m_lastProblem = problem;
    m_nextRetryMs = m_nextRetryMs == 0 ? m_timing.firstRetryMs
                                       : std::min(m_nextRetryMs * 2, m_timing.longestRetryMs);
    m_retry.start(m_nextRetryMs);
    emit progressed();
}
