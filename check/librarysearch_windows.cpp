// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "librarysearch.h"

#include <string>
#include <windows.h>

namespace LibrarySearch {

void limitToProgramAndSystem()
{
    // The program's folder, the system's, and those added below: no working folder, no PATH.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    std::wstring program(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, program.data(), DWORD(program.size())))
        == program.size())
        program.resize(program.size() * 2);
    program.resize(length);
    const std::size_t slash = program.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        AddDllDirectory(program.substr(0, slash).c_str());
}

} // namespace LibrarySearch
