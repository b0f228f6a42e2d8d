// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "report/lrsrequest.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

/**
 * @brief A real learning record store for the tests: Learning Locker's statement service
 * (xapi-statements 5.0.1 from the npm registry, in memory, on loopback) behind Debian's nginx
 * for TLS, with a certificate authority made for the test by openssl. Beside it: the same store
 * under a certificate nobody trusts, a path that answers 500, and a TLS server that never
 * answers or drops the connection.
 */
class TestLrs
{
public:
    TestLrs();
    ~TestLrs();

    /** @brief Starts everything; the reason when something cannot start, else empty. */
    QString start();

    enum class Door { Good, Fails500, Slow, Reset, WrongCertificate };
    /** @brief The endpoint through @p door, with the store's key and the test's authority. */
    LrsEndpoint endpoint(Door door = Door::Good) const;
    QString caFile() const;

    /** @brief Stops and starts the TLS front: the store is gone for the program, its
     * statements kept. */
    void stopFront();
    QString startFront();

    /** @brief Every statement the store holds, of any verb, oldest first. */
    QList<QJsonObject> statements() const;

private:
    QString run(const QString &program, const QStringList &arguments) const;
    QString startProcess(QProcess &process, const QString &program, const QStringList &arguments,
        const QString &name);
    QString waitForAbout();

    QTemporaryDir m_dir;
    int m_port = 0;
    int m_lrsPort = 0;
    int m_wrongPort = 0;
    int m_faultsPort = 0;
    QProcess m_lrs;
    QProcess m_faults;
    QProcess m_front;
};
