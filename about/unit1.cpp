// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "unit1.h"

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox() = default;
