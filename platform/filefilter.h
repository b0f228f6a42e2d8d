// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QStringList>

/**
 * Turns a filter written as "description|pattern|description|pattern" (patterns separated
 * by ";") into Qt's name filters, "description (pattern pattern)". "*.*" means every file.
 */
QStringList qtNameFilters(const QString &filter);
