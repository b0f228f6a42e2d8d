// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"
#include "problem/records.h"

#include <QString>
#include <array>
#include <vector>

/** @brief The checker's word on one record, for the editor to show while the teacher types. */
namespace RecordCheck {

using RecordLines = std::array<Cp932String, Records::linesPerRecord>;

/**
 * @brief Whether a student can answer @p record (its eleven lines in the file's order) and build
 * each of the @p sentences it accepts besides its English line, and what the checker would warn
 * of, in the words kumiro-check uses: "答えられます。" or "答えられません: " and the reason, then
 * the sentences that cannot be built and the record's warnings.
 */
QString verdict(const RecordLines &record, const std::vector<Cp932String> &sentences);

} // namespace RecordCheck
