// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "editor/kumedit.h"
#include "problem/cp932codec.h"
#include "problem/failures.h"

#include <array>

// The boxes of a record in the order of its lines, with the names that messages give them.
struct RecordBox
{
    TEdit TKumiEdit::*box;
    const char *name;
};
inline const std::array<RecordBox, Records::linesPerRecord> kRecordBoxes = {{
    {&TKumiEdit::Edit2, "和文"},
    {&TKumiEdit::Edit3, "英文"},
    {&TKumiEdit::Edit4, "選択肢1"},
    {&TKumiEdit::Edit5, "選択肢2"},
    {&TKumiEdit::Edit6, "選択肢3"},
    {&TKumiEdit::Edit7, "選択肢4"},
    {&TKumiEdit::Edit8, "選択肢5"},
    {&TKumiEdit::Edit9, "選択肢6"},
    {&TKumiEdit::Edit10, "選択肢7"},
    {&TKumiEdit::Edit11, "文末"},
    {&TKumiEdit::Edit12, "文頭"},
}};

// A box's text as CP932. Typed text that CP932 cannot hold stops the command before it writes
// anything, and the message names the box.
inline Cp932String typedText(TEdit &box, const char *name)
{
    try {
        return box.text();
    } catch (const Cp932EncodeError &error) {
        box.setFocus();
        throw Failure(QStringLiteral("「%1」の欄: ").arg(QString::fromUtf8(name))
            + QString::fromUtf8(error.what()));
    }
}
