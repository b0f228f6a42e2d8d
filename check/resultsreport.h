// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "classresults.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

/** @brief A class's results as a text table, CSV or JSON. */
namespace ResultsReport {

/** @brief The columns per student, as the CSV and the class summary window name them: the
 * last, 注意, says when a log's answers do not add up to its summary lines. */
QStringList studentColumns();

/**
 * @brief The columns per sentence, as the CSV and the class summary window name them: the
 * Japanese sentence, SentenceResult's answered, lastRight and everWrong, the most common wrong
 * answer and how often it was given.
 */
QStringList sentenceColumns();

/**
 * @brief Where a report goes, a few lines at a time: a report is written out as it is made, so
 * that a large class never needs its whole text in memory beside its figures.
 */
using Sink = std::function<void(const QByteArray &bytes)>;

/** @brief Per student, then per sentence hardest first, as aligned text lines in UTF-8. */
void writeText(
    const QList<StudentLog> &logs, const QList<SentenceResult> &sentences, const Sink &out);
/** @brief writeText's report as one text. */
QString text(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences);

/** @brief Both tables in one CSV (UTF-8 with a BOM, CR LF), an empty row between them. */
void writeCsv(
    const QList<StudentLog> &logs, const QList<SentenceResult> &sentences, const Sink &out);
/** @brief writeCsv's report as one text. */
QByteArray csv(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences);

/** @brief {"students": [...], "sentences": [...]} with English keys. */
void writeJson(
    const QList<StudentLog> &logs, const QList<SentenceResult> &sentences, const Sink &out);
/** @brief writeJson's report as one text. */
QByteArray json(const QList<StudentLog> &logs, const QList<SentenceResult> &sentences);

} // namespace ResultsReport
