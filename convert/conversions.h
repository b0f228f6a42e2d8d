// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "tableexport.h"
#include "tableimport.h"

#include <QList>
#include <QString>
#include <optional>

/**
 * @brief The conversions between files that both kumiro-convert and the main window offer.
 * Unreadable or unwritable files throw FileOpenError, FileCreateError or WriteError.
 */
namespace Conversions {

/** @brief @p path with its last extension replaced by @p suffix ("kmd"). */
QString withSuffix(const QString &path, const QString &suffix);

/** @brief What an import did. */
struct ImportOutcome
{
    int records = 0;
    /** @brief The first errors (TableImport::listedErrors); the problem file is written only
     * when there is none. */
    QList<ImportError> errors;
    /** @brief Every error, listed or not. */
    int errorCount = 0;
    /** @brief The first notes on rows that imported (TableImport::Result::notes). */
    QList<ImportError> notes;
    /** @brief Every note, listed or not. */
    int noteCount = 0;
};

/**
 * @brief Throws a Failure naming both files when @p output is the file @p input (by another
 * name too), which writing it would destroy.
 */
void refuseSameFile(const QString &input, const QString &output);

/**
 * @brief Imports the table at @p tablePath into the problem file @p problemPath, written
 * atomically by the string list's rules. The title defaults to the table's file name without its
 * extension and is refused, as a cell is, with a line break or a control character; @p seed
 * decides the order of the word groups. Plain English is cut into phrases by PhraseChunker,
 * each distinct line once, on every core. @p progress is told how many rows are imported, several
 * times a second and last just before the file is written; when it throws
 * TableImport::ImportCancelled nothing is written. The table is read within TableReader's limits.
 * When a row accepts other sentences (別解 columns), the companion file is written with the problem
 * file, both or neither.
 */
ImportOutcome importTable(const QString &tablePath, const QString &problemPath,
    const std::optional<QString> &title, quint32 seed, const TableImport::Progress &progress = {});

/** @brief Exports the problem file at @p problemPath, with the sentences of its companion file, to
 * the CSV table @p tablePath; returns the records written plain. */
QList<TableExport::PlainRecord> exportTable(const QString &problemPath, const QString &tablePath);

} // namespace Conversions
