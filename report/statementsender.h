// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "report/lrsrequest.h"
#include "study/historystore.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>
#include <functional>

/**
 * @brief Sends the history's queued statements to the school's record store in the
 * background, in batches, and never makes the drill wait.
 *
 * A lost connection, a timeout, a refused key (401, 403) or a server's error keeps the batch
 * queued and tries again after a wait that doubles up to a limit. A batch refused as bad (400)
 * or in conflict with what the store holds (409) is sent again one statement at a time, and a
 * statement refused alone is set aside with the store's reason, so that one bad statement never
 * holds back the rest. The store keeps what arrived even when an answer is lost, so a batch sent
 * twice is stored once: every statement has its own id.
 */
class StatementSender : public QObject
{
    Q_OBJECT
public:
    struct Timing
    {
        int batchSize = 50;
        int firstRetryMs = 5000;
        int longestRetryMs = 10 * 60 * 1000;
        int timeoutMs = 30000;
    };

    explicit StatementSender(std::function<HistoryStore &()> store, QObject *parent = nullptr);

    /** @brief Where to send; an endpoint that is not set stops the sending, and one over
     * http:// to another computer sends nothing (lrsAddressProblem is the last problem). */
    void setEndpoint(const LrsEndpoint &endpoint);
    void setTiming(const Timing &timing) { m_timing = timing; }
    /** @brief Sends what waits, now unless a batch is on its way or a retry is due. */
    void sendSoon();
    /** @brief Tries again at once, without waiting out the retry. */
    void retryNow();

    bool busy() const { return m_reply != nullptr; }
    /** @brief Why the last exchange failed; empty once one succeeds. */
    const QString &lastProblem() const { return m_lastProblem; }

signals:
    /** @brief A batch went, a statement was set aside or an exchange failed. */
    void progressed();

private:
    void sendNext();
    void batchAnswered();
    void retryLater(const QString &problem);

    std::function<HistoryStore &()> m_store;
    QNetworkAccessManager m_network;
    LrsEndpoint m_endpoint;
    Timing m_timing;
    QTimer m_retry;
    int m_nextRetryMs = 0;
    QNetworkReply *m_reply = nullptr;
    std::vector<QueuedStatement> m_batch;
    int m_singlesLeft = 0; // statements of a refused batch still to send one at a time
    QString m_lastProblem;
};
