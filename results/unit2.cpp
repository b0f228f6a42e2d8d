// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "unit2.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2() = default;
