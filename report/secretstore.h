// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>
#include <functional>

/**
 * @brief The record store's secret in the desktop's secret store (qtkeychain). Where the desktop
 * has none, the secret is kept only for this run and the caller is told so: it is never written
 * to the settings file. The answers come later, from the event loop.
 */
class SecretStore
{
public:
    /** @brief Called with the secret (empty when none is kept). */
    void read(const QString &key, std::function<void(const QString &secret)> done);
    /** @brief Called with empty text when kept, or with why it is kept for this run only. */
    void write(
        const QString &key, const QString &secret, std::function<void(const QString &)> done);

private:
    QString m_sessionKey;
    QString m_sessionSecret; // only when the desktop keeps no secrets
};
