// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

/** @brief A school's learning record store and the key the program uses there. */
struct LrsEndpoint
{
    QUrl url; ///< the xAPI endpoint, such as https://lrs.example.ed.jp/xAPI/
    QString key;
    QString secret;
    QString caFile; ///< the school's own certificate authority (PEM), if it has one
    bool isSet() const { return url.isValid() && !url.isEmpty(); }
};

/**
 * @brief A request to @p endpoint's resource @p resource ("statements", "about") or to a
 * "more" link the store gave: HTTP Basic with the key, xAPI 1.0.3, certificates always verified
 * (against the system's authorities and the school's own, if given), and a bounded wait.
 */
QNetworkRequest lrsRequest(const LrsEndpoint &endpoint, const QString &resource, int timeoutMs);

/** @brief The text a failed exchange with the store is told by. */
QString lrsProblem(int status, const QString &networkError, const QByteArray &body);
