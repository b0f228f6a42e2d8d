// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "kumedit.h"

#include "platform/dispatch.h"
#include "platform/services.h"

TKumiEdit *KumiEdit = nullptr;

namespace {
// An empty title and one empty record: the editor never holds fewer lines.
constexpr int kMinimumLines = 12;
} // namespace

TKumiEdit::TKumiEdit()
{
    dispatchEvent([this] { FormCreate(); });
}

void TKumiEdit::FormCreate()
{
    editLines = std::make_unique<StringList>();
    seedRandom(static_cast<quint32>(currentDateTime().toSecsSinceEpoch()));
    while (editLines->count() < kMinimumLines)
        editLines->add(Cp932String());
}
