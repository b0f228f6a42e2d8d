// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tform.h"

// The results window, which keeps the log of the drill.
class TForm2 : public TForm
{
public:
    TForm2();
};

extern TForm2 *Form2;
