// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "lrsclassform.h"

#include "platform/settings.h"

#include "ui_lrsclassform.h"

namespace {
const QString kEndpoint = QStringLiteral("ClassFromLrs/Endpoint");
const QString kKey = QStringLiteral("ClassFromLrs/Key");
const QString kCaFile = QStringLiteral("ClassFromLrs/CaFile");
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
    m_ui->EndpointEdit->setText(Settings::value(kEndpoint).toString());
    m_ui->KeyEdit->setText(Settings::value(kKey).toString());
    m_ui->CaEdit->setText(Settings::value(kCaFile).toString());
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
    if (m_ui->RangeCheck->isChecked()) {
        // Whole days, the last one included.
        asked.since = m_ui->SinceEdit->date().startOfDay();
        asked.until = m_ui->UntilEdit->date().addDays(1).startOfDay();
    }
    return asked;
}
