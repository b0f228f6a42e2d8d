// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/seam.h"
#include "tfont.h"

#include <functional>

class TForm;

/** The font dialog. It starts from its own font, the one last confirmed in it. */
class TFontDialog
{
public:
    TFontDialog(const TFont &initial, TForm &owner);

    TFont font;

    /** Runs the dialog modally; false when the user cancels, and then font stays as it was. */
    bool execute();

    /** Tests answer the dialog here: change font and return true, or return false; until the
     * restorer goes. */
    static SeamRestorer setRunner(std::function<bool(TFontDialog &)> runner);

private:
    TForm &m_owner;
};
