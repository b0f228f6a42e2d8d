// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "reportwindow.h"

#include "ui_reportwindow.h"

TReportWindow::TReportWindow()
    : m_ui(buildDesign<Ui::TReportWindow>())
    , SaveButton(m_ui->SaveButton)
    , SendNowButton(m_ui->SendNowButton)
    , CloseButton(m_ui->CloseButton)
{
    // Closing only hides the window, so the object and the text in its fields stay for the next
    // showSettings.
    CloseButton.onClick = [this] { hide(); };
    // The handler may not be set, so it is checked before the call.
    SendNowButton.onClick = [this] {
        if (onSendNow)
            onSendNow();
    };
    // Every field except the secret is trimmed. The secret is taken exactly as typed.
    SaveButton.onClick = [this] {
        ReportSettings settings;
        settings.endpoint = m_ui->EndpointEdit->text().trimmed();
        settings.key = m_ui->KeyEdit->text().trimmed();
        settings.caFile = m_ui->CaEdit->text().trimmed();
        settings.learner.homePage = m_ui->HomePageEdit->text().trimmed();
        settings.learner.id = m_ui->StudentIdEdit->text().trimmed();
        settings.learner.name = m_ui->StudentNameEdit->text().trimmed();
        // Checking comes before anything is kept. On a problem, the reason goes to the intro line,
        // onSave is not called, and the secret field keeps what was typed.
        const QString problem = settings.problem();
        if (!problem.isEmpty()) {
            tell(problem);
            return;
        }
        const QString secret = m_ui->SecretEdit->text();
        // The secret is cleared from the field once taken. An empty secret passed to onSave means
        // the kept one stays.
        m_ui->SecretEdit->clear();
        if (onSave)
            onSave(settings, secret);
    };
}

TReportWindow::~TReportWindow() = default;

void TReportWindow::showSettings(const ReportSettings &settings)
{
    m_ui->EndpointEdit->setText(settings.endpoint);
    m_ui->KeyEdit->setText(settings.key);
    m_ui->CaEdit->setText(settings.caFile);
    m_ui->HomePageEdit->setText(settings.learner.homePage);
    m_ui->StudentIdEdit->setText(settings.learner.id);
    m_ui->StudentNameEdit->setText(settings.learner.name);
    // The kept secret is never shown again. Once an endpoint is set, the placeholder says the
    // field is filled only to change the secret.
    m_ui->SecretEdit->setPlaceholderText(
        settings.endpoint.isEmpty() ? QString() : QStringLiteral("変えるときだけ入力します"));
    show();
}

void TReportWindow::showQueue(const HistoryStore &store, const QString &problem)
{
    QString text;
    // Any exception from reading the store becomes the status text, and the set-aside memo is then
    // left as it was.
    try {
        const QDateTime last = store.lastStatementsSent();
        text = QStringLiteral("送信待ち: %1 件　最後に送った時刻: %2")
                   .arg(store.queuedCount())
                   .arg(last.isValid()
                           ? last.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))
                           : QStringLiteral("まだ送っていません"));
        QStringList refused;
        // Each refused statement is one line: when it was set aside, its id, and the store's
        // reason.
        for (const SetAsideStatement &statement : store.setAsideStatements()) {
            refused << QStringLiteral("%1 %2: %3")
                           .arg(statement.setAsideAt.toLocalTime().toString(
                                    QStringLiteral("yyyy/MM/dd HH:mm")),
                               statement.id, statement.reason);
        }
        m_ui->SetAsideMemo->setPlainText(refused.isEmpty()
                ? QString()
                : QStringLiteral("LRS が受け取らなかった記録（送り直しません）:\n")
                    + refused.join(QLatin1Char('\n')));
    } catch (const std::exception &error) {
        text = QString::fromUtf8(error.what());
    }
    // The sending problem is added even when reading the store failed.
    if (!problem.isEmpty())
        text += QStringLiteral("\n送れていません: ") + problem
            + QStringLiteral("（あとで自動で送り直します）");
    m_ui->StatusLabel->setText(text);
}

void TReportWindow::tell(const QString &text)
{
    m_ui->IntroLabel->setText(text);
}

QString TReportWindow::status() const
{
    // The intro line, the status and the memo are joined with newlines, in that order.
    return m_ui->IntroLabel->text() + QLatin1Char('\n') + m_ui->StatusLabel->text()
        + QLatin1Char('\n') + m_ui->SetAsideMemo->toPlainText();
}
