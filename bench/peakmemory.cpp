// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "peakmemory.h"

#include <QtGlobal>
#include <fstream>

namespace PeakMemory {

// Scans tokens for the field name with its colon; the number after it is in kibibytes, hence the
// factor of 1024.
double statusBytes(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    for (std::string name; status >> name;) {
        double kib = 0;
        if (name == field + ":" && status >> kib)
            return kib * 1024;
    }
    qFatal("benchmark: no %s in /proc/self/status", field.c_str());
}

bool resetPeak()
{
    // Writing 5 to clear_refs resets VmHWM to the present VmRSS; a failed open or write makes the
    // stream, and so the result, false.
    std::ofstream clear("/proc/self/clear_refs");
    return static_cast<bool>(clear << "5" << std::flush);
}

} // namespace PeakMemory
