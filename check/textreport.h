// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "checkreport.h"

#include <QString>

/** @brief The checker's findings as text for a terminal. */
namespace TextReport {

/** @brief The report on the file at @p path: a line with the path, then indented lines. */
QString format(const QString &path, const FileReport &report);

} // namespace TextReport
