// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "reportsettings.h"

#include "platform/settings.h"
#include "report/lrsaddress.h"

#include <QUrl>

namespace {
// These are the settings keys, all under one group. The secret has no key here.
const QString kEndpoint = QStringLiteral("SchoolReport/Endpoint");
const QString kKey = QStringLiteral("SchoolReport/Key");
const QString kCaFile = QStringLiteral("SchoolReport/CaFile");
const QString kHomePage = QStringLiteral("SchoolReport/HomePage");
const QString kStudentId = QStringLiteral("SchoolReport/StudentId");
const QString kStudentName = QStringLiteral("SchoolReport/StudentName");
} // namespace

ReportSettings ReportSettings::load()
{
    ReportSettings kept;
    kept.endpoint = Settings::value(kEndpoint).toString();
    kept.key = Settings::value(kKey).toString();
    kept.caFile = Settings::value(kCaFile).toString();
    kept.learner.homePage = Settings::value(kHomePage).toString();
    kept.learner.id = Settings::value(kStudentId).toString();
    kept.learner.name = Settings::value(kStudentName).toString();
    return kept;
}

void ReportSettings::save() const
{
    // Pairing each key with its value lets one loop save all six.
    const std::pair<QString, QString> values[]
        = {{kEndpoint, endpoint}, {kKey, key}, {kCaFile, caFile}, {kHomePage, learner.homePage},
            {kStudentId, learner.id}, {kStudentName, learner.name}};
    for (const auto &[key, value] : values) {
        // An empty field removes its key instead of storing an empty string, so clearing a field
        // leaves nothing behind.
        if (value.isEmpty())
            Settings::remove(key);
        else
            Settings::setValue(key, value);
    }
}

QString ReportSettings::problem() const
{
    // An empty endpoint is not a problem. It means reporting is off: isSet is false and nothing is
    // sent.
    if (endpoint.isEmpty())
        return QString();
    // Strict parsing refuses malformed text instead of repairing it, and lrsAddressProblem then
    // judges the address.
    if (const QString problem = lrsAddressProblem(QUrl(endpoint, QUrl::StrictMode));
        !problem.isEmpty())
        return problem;
    if (!learner.isSet())
        return QStringLiteral("学校のホームページと生徒の ID を入れてください。");
    // The home page must parse strictly and carry a scheme. For example, "school.ed.jp" parses but
    // has no scheme, so it is refused.
    if (!QUrl(learner.homePage, QUrl::StrictMode).isValid()
        || QUrl(learner.homePage).scheme().isEmpty())
        return QStringLiteral("学校のホームページは https:// で始まるアドレスにしてください。");
    return QString();
}
