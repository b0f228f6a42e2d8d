// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"
#include "problem/records.h"

#include <QString>
#include <array>

/** @brief The checker's word on one record, for the editor to show while the teacher types. */
namespace RecordCheck {

using RecordLines = std::array<Cp932String, Records::linesPerRecord>;

/**
 * @brief Whether a student can answer @p record (its eleven lines in the file's order), and what
 * the checker would warn of, in the words kumiro-check uses: "答えられます。" or
 * "答えられません: " and the reason, each followed by the record's warnings.
 */
QString verdict(const RecordLines &record);

} // namespace RecordCheck
