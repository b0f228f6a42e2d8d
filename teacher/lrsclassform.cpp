// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "lrsclassform.h"

#include "platform/settings.h"
#include "report/reportsettings.h"

#include "ui_lrsclassform.h"

namespace {
const QString kEndpoint = QStringLiteral("ClassFromLrs/Endpoint");
const QString kKey = QStringLiteral("ClassFromLrs/Key");
const QString kCaFile = QStringLiteral("ClassFromLrs/CaFile");
const QString kHomePage = QStringLiteral("ClassFromLrs/HomePage");

// What the teacher used here last, or else what 学校への報告 was set up with.
QString keptOr(const QString &key, const QString &setUp)
{
    const QString kept = Settings::value(key).toString();
    return kept.isEmpty() ? setUp : kept;
}
} // namespace

TLrsClassForm::TLrsClassForm()
    : m_ui(buildDesign<Ui::TLrsClassForm>())
    , ReadButton(m_ui->ReadButton)
    , CloseButton(m_ui->CloseButton)
{
    CloseButton.onClick = [this] { hide(); };
    ReadButton.onClick = [this] {
        const LrsClassSource asked = source();
        Settings::setValue(kEndpoint, asked.url);
        Settings::setValue(kKey, asked.key);
        Settings::setValue(kCaFile, asked.caFile);
        Settings::setValue(kHomePage, asked.homePage);
        if (onRead)
            onRead(asked);
    };
    const QDate today = QDate::currentDate();
    m_ui->SinceEdit->setDate(today.addDays(-7));
    m_ui->UntilEdit->setDate(today);
}

TLrsClassForm::~TLrsClassForm() = default;

void TLrsClassForm::showForm()
{
    // The report's key is the one the PCs send with, not the teacher's: it is not filled in.
    const ReportSettings setUp = ReportSettings::load();
    m_ui->EndpointEdit->setText(keptOr(kEndpoint, setUp.endpoint));
    m_ui->KeyEdit->setText(Settings::value(kKey).toString());
    m_ui->CaEdit->setText(keptOr(kCaFile, setUp.caFile));
    m_ui->HomePageEdit->setText(keptOr(kHomePage, setUp.learner.homePage));
    show();
}

LrsClassSource TLrsClassForm::source() const
{
    LrsClassSource asked;
    asked.url = m_ui->EndpointEdit->text().trimmed();
    asked.key = m_ui->KeyEdit->text().trimmed();
    asked.secret = m_ui->SecretEdit->text();
    asked.caFile = m_ui->CaEdit->text().trimmed();
    asked.problemFile = m_ui->ProblemEdit->text().trimmed();
    asked.homePage = m_ui->HomePageEdit->text().trimmed();
    if (m_ui->RangeCheck->isChecked()) {
        // Whole days, the last one included.
        asked.since = m_ui->SinceEdit->date().startOfDay();
        asked.until = m_ui->UntilEdit->date().addDays(1).startOfDay();
    }
    return asked;
}
