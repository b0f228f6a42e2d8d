// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "librarysearch.h"

namespace LibrarySearch {

// The dynamic loader looks in the run paths and the system's folders, never the working folder.
void limitToProgramAndSystem()
{
}

} // namespace LibrarySearch
