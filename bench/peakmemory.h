// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <string>

// The process's resident memory and its peak, from /proc/self, for the memory benchmarks.
namespace PeakMemory {

/** A field of /proc/self/status in bytes ("VmRSS", "VmHWM"). */
double statusBytes(const std::string &field);

/** Makes the peak start again from the present resident memory; false where it cannot. */
bool resetPeak();

} // namespace PeakMemory
