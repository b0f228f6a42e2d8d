// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "lrsaddress.h"

namespace {
// Without Qt Network's QHostAddress: the loopback names and addresses, as QUrl gives the host.
bool isLoopback(const QString &host)
{
    // Any case of "localhost" counts, but "::1" only as written, without brackets.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == u"::1")
        return true;
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts[0] != u"127")
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        if (part.toUInt(&ok) > 255 || !ok)
            return false;
    }
    return true;
}
} // namespace

QString lrsAddressProblem(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("LRS のアドレスが読めません。");
    if (url.scheme() == u"https")
        return QString();
    if (url.scheme() == u"http" && isLoopback(url.host()))
        return QString();
    // Plain http to any other host gets the longer message, and any other scheme gets the short
    // one.
    if (url.scheme() == u"http")
        return QStringLiteral("LRS のアドレスは https:// で始めてください。http:// ではキーと"
                              "シークレットが暗号化されずにネットワークを流れます"
                              "（http:// はこのコンピューターの中の LRS だけに使えます）。");
    return QStringLiteral("LRS のアドレスは https:// で始めてください。");
}
