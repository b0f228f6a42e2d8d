// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

// The problem file the benchmarks work on: a title and `records` records of eleven lines, CP932,
// CR LF, shaped like a teacher's (a Japanese sentence with its hint, the English sentence, word
// groups with unused choices left empty, the end and the head), about 12 bytes a line. Written on
// first use into a folder under the working directory, on disk like a user's files, that goes
// when the run ends.
QString generatedProblemFile(int records);
