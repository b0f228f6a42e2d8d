// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "checkreport.h"

#include <QJsonObject>
#include <QString>

/** @brief The checker's findings as JSON for scripts; keys and codes are English, texts UTF-8. */
namespace JsonReport {

/** @brief The report on the file at @p path. */
QJsonObject format(const QString &path, const FileReport &report);

/** @brief A file that could not be read: its path and the error message. */
QJsonObject failure(const QString &path, const QString &message);

/** @brief The code that names a kind of warning, such as "group-space". */
QString kindCode(CheckWarning::Kind kind);

} // namespace JsonReport
