// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tform.h"

// The version window.
class TAboutBox : public TForm
{
public:
    TAboutBox();
};

extern TAboutBox *AboutBox;
