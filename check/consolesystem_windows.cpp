// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "console.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <windows.h>
#include <shellapi.h>

namespace Console {

QStringList arguments(int argc, const char *const *argv)
{
    // Arguments made up by the caller (the tests) are UTF-8, as on Linux. The C runtime hands
    // main a copy of its own, so the two are told apart by what they hold.
    const bool ownArguments = argc == __argc
        && std::equal(argv, argv + argc, __argv,
            [](const char *a, const char *b) { return std::strcmp(a, b) == 0; });
    if (!ownArguments) {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromUtf8(argv[i]);
        return arguments;
    }
    // The programs write UTF-8; a console shows its own code page unless told otherwise. Their
    // output is bytes, as on Linux: a CSV's CR LF must not become CR CR LF.
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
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
