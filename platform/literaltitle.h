// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

/**
 * What to give QWidget::setWindowTitle so that @p caption shows exactly as written. Qt reads
 * "[*]" in a title as the place of its unsaved-changes mark and hides it; a problem file's title
 * or a file name may hold those three characters as text.
 */
QString literalTitle(const QString &caption);
