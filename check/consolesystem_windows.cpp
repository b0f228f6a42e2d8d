// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "console.h"

#include <io.h>
#include <windows.h>
#include <shellapi.h>

namespace Console {

QStringList arguments(int, const char *const *)
{
    // The programs write UTF-8; a console shows its own code page unless told otherwise.
    SetConsoleOutputCP(CP_UTF8);
    // argv holds the arguments in the system's code page, which cannot hold every name.
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    for (int i = 1; i < count; ++i)
        arguments << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return arguments;
}

bool isTerminal(std::FILE *stream)
{
    return _isatty(_fileno(stream)) != 0;
}

} // namespace Console
