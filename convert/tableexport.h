// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/alternatives.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class StringList;

/** @brief Writes a problem file's records as a table that the import reads back. */
namespace TableExport {

/** @brief A record written with its plain English line, and why. */
struct PlainRecord
{
    int record = 0; ///< 1 for the first record
    QString reason;
};

struct Result
{
    /** @brief UTF-8 with a BOM, CR LF line ends, the header 和文,ヒント,英文 and a column 別解
     * for each accepted sentence of the record that has the most. */
    QByteArray csv;
    QList<PlainRecord> plain;
};

/**
 * @brief The records the quiz can ask, one row each. The English cell is marked up for the
 * split tool when importing it gives back the same Japanese line, English line, head, end and
 * word groups; otherwise it holds the plain English line and the record is listed in plain.
 * The sentences @p alternatives accepts for a record follow in its 別解 cells.
 */
Result exportLines(const StringList &lines, const Alternatives &alternatives = Alternatives());

} // namespace TableExport
