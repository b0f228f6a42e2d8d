// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors

// A library that only answers that it is loaded: tst_librarysearch looks for it by name.
extern "C" __declspec(dllexport) int kumiroLibraryProbe()
{
    return 1;
}
