// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "schoolreport.h"

#include "report/reportwindow.h"
#include "report/secretstore.h"
#include "report/statementsender.h"

// Parts keeps references to the history and statement recorders, so those must outlive
// SchoolReport.
struct SchoolReport::Parts
{
    Parts(HistoryRecorder &history, StatementRecorder &statements)
        : history(history)
        , statements(statements)
    {
    }
    HistoryRecorder &history;
    StatementRecorder &statements;
    ReportSettings settings;
    SecretStore secrets;
    // Made once a store is set: a learner who sets up nothing never meets the network.
    std::unique_ptr<StatementSender> sender;
    std::unique_ptr<TReportWindow> window;

    // This is called at start, after each save, and after the secret is written. Each call applies
    // the settings afresh.
    void useSettings(const ReportSettings &kept)
    {
        settings = kept;
        // Without a whole setup nothing is made: no statement waits for a store never named.
        statements.setLearner(settings.isSet() ? settings.learner : LearnerAccount());
        if (!settings.isSet()) {
            // An existing sender is kept but given an empty endpoint, so its sendNext returns at
            // once.
            if (sender)
                sender->setEndpoint({});
            return;
        }
        if (!sender) {
            // The sender asks for history.store() each time it needs it, instead of holding the
            // store.
            sender = std::make_unique<StatementSender>(
                [this]() -> HistoryStore & { return history.store(); });
            QObject::connect(sender.get(), &StatementSender::progressed, [this] { showQueue(); });
        }
        // The secret arrives later. The endpoint captured now is compared with the current one
        // when the answer comes. For example, if a teacher saves endpoint A and then B before A's
        // read answers, A's answer is dropped.
        secrets.read(secretName(), [this, endpoint = settings.endpoint](const QString &secret) {
            if (endpoint == settings.endpoint)
                sender->setEndpoint({QUrl(endpoint), settings.key, secret, settings.caFile});
        });
    }
    // The keychain entry is named "key@endpoint", so changing either the key or the endpoint looks
    // up a different secret.
    QString secretName() const { return settings.key + QLatin1Char('@') + settings.endpoint; }
    void showQueue()
    {
        if (window && window->window()) {
            try {
                window->showQueue(history.store(), sender ? sender->lastProblem() : QString());
            } catch (const std::exception &error) {
                window->tell(QString::fromUtf8(error.what()));
            }
        }
    }
};

SchoolReport::SchoolReport(HistoryRecorder &history, StatementRecorder &statements)
    : m_parts(std::make_unique<Parts>(history, statements))
{
    // Each queued statement nudges the sender. Before a store is set up there is no sender, and
    // nothing happens.
    statements.onQueued = [this] {
        if (m_parts->sender)
            m_parts->sender->sendSoon();
    };
}

SchoolReport::~SchoolReport() = default;

void SchoolReport::start()
{
    m_parts->useSettings(ReportSettings::load());
}

void SchoolReport::showSettings()
{
    Parts &parts = *m_parts;
    // The window is made on first use. Its handlers capture parts by reference, and parts owns the
    // window.
    if (!parts.window) {
        parts.window = std::make_unique<TReportWindow>();
        parts.window->onSendNow = [&parts] {
            if (parts.sender)
                parts.sender->retryNow();
            parts.showQueue();
        };
        parts.window->onSave = [&parts](const ReportSettings &settings, const QString &secret) {
            // Settings are saved before they are applied. An empty endpoint turns the sender off
            // through useSettings.
            settings.save();
            parts.useSettings(settings);
            if (settings.endpoint.isEmpty()) {
                parts.window->tell(QStringLiteral("LRS のアドレスが空なので、何も送りません。"));
                return;
            }
            parts.window->tell(QStringLiteral("保存しました。"));
            // With no new secret, useSettings has already started reading the kept one for the new
            // key@endpoint.
            if (secret.isEmpty())
                return;
            parts.secrets.write(parts.secretName(), secret, [&parts](const QString &problem) {
                parts.window->tell(problem.isEmpty()
                        ? QStringLiteral(
                            "保存しました。シークレットはデスクトップの鍵束に保管しました。")
                        : problem);
                // After the write, the settings are applied again so that the sender receives the
                // new secret, from the keychain or from the copy kept for this run.
                parts.useSettings(parts.settings);
            });
        };
    }
    parts.window->showSettings(parts.settings);
    parts.showQueue();
}
