// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>
#include <QUrl>

/**
 * @brief Why the program does not send the teacher's key to @p url, or empty: the address must
 * be https://, except on this computer itself (localhost, 127.x.x.x, ::1), where nothing leaves
 * the machine. Over http:// anyone on the school's network could read the key and the secret.
 */
QString lrsAddressProblem(const QUrl &url);
