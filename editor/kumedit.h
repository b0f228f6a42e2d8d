// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tform.h"
#include "problem/stringlist.h"

#include <memory>

// The problem editor.
class TKumiEdit : public TForm
{
public:
    TKumiEdit();

    void FormCreate();

    // The editor's working copy of a problem file. The main window destroys it when the
    // program ends.
    std::unique_ptr<StringList> editLines;
};

extern TKumiEdit *KumiEdit;
