// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "classresults.h"

#include <QByteArray>
#include <QList>
#include <QString>

/** @brief A class's results as a text table, CSV or JSON. */
namespace ResultsReport {

/** @brief Per student, then per sentence hardest first, as aligned text lines. */
QString text(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences);

/** @brief Both tables in one CSV (UTF-8 with a BOM, CR LF), an empty row between them. */
QByteArray csv(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences);

/** @brief {"students": [...], "sentences": [...]} with English keys. */
QByteArray json(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences);

} // namespace ResultsReport
