// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "secretstore.h"

#include <qt6keychain/keychain.h>

namespace {
// Every secret is filed under this one service name; the key tells them apart.
const QString kService = QStringLiteral("kumiro21 学校への報告");
} // namespace

void SecretStore::read(const QString &key, std::function<void(const QString &)> done)
{
    // The copy kept for this run exists only after a failed write, and only for that key.
    if (!m_sessionSecret.isEmpty() && key == m_sessionKey) {
        done(m_sessionSecret);
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(kService);
    // The job deletes itself after it finishes.
    job->setAutoDelete(true);
    // There is no fallback to a plain file when the desktop has no secret store.
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, job, [job, done = std::move(done)] {
        // Any error reads as an empty secret, the same as nothing kept.
        done(job->error() == QKeychain::NoError ? job->textData() : QString());
    });
    job->start();
}

void SecretStore::write(
    const QString &key, const QString &secret, std::function<void(const QString &)> done)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(secret);
    QObject::connect(
        job, &QKeychain::Job::finished, job, [this, job, key, secret, done = std::move(done)] {
            if (job->error() == QKeychain::NoError) {
                // A successful write drops the copy kept for this run, so later reads go to the
                // keychain.
                m_sessionSecret.clear();
                done(QString());
                return;
            }
            // A failed write keeps the secret in memory for this run, under this key only.
            m_sessionKey = key;
            m_sessionSecret = secret;
            done(QStringLiteral("このデスクトップには秘密を保管する場所がありません（%1）。"
                                "シークレットはプログラムを閉じるまでだけ覚えます。")
                     .arg(job->errorString()));
        });
    job->start();
}
