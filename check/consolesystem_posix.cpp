// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "console.h"

#include "problem/filenamebytes.h"

#include <unistd.h>

namespace Console {

QStringList arguments(int argc, const char *const *argv)
{
    QStringList arguments;
    // Starts at 1 to skip the program's name; each argument goes through FileNameBytes::decode,
    // keeping its bytes.
    for (int i = 1; i < argc; ++i)
        arguments << FileNameBytes::decode(argv[i]);
    return arguments;
}

bool isTerminal(std::FILE *stream)
{
    // A nonzero isatty on the stream's descriptor means a terminal.
    return ::isatty(::fileno(stream)) != 0;
}

} // namespace Console
