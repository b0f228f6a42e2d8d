// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "choicesplit.h"

#include "sjis.h"
#include "stringlist.h"

namespace {

// The scratch list reads as empty text past its last entry.
Cp932String entry(const StringList &list, int index)
{
    return index < list.count() ? list.at(index) : Cp932String();
}

// In a well marked-up sentence a word group's first character is the space after its "/", which
// the quiz puts back. A double-byte character goes whole: half of one would corrupt the file.
Cp932String withoutFirstCharacter(const Cp932String &group)
{
    if (group.empty())
        return group;
    return group.mid(Sjis::isLeadByte(group.byteAt(0)) ? 2 : 1);
}

} // namespace

ChoiceSplit splitChoices(
    const Cp932String &marked, StringList &scratch, const std::function<int()> &draw)
{
    ChoiceSplit split;
    int cuts = 0;
    std::size_t start = 0; // where the uncut rest begins in marked
    std::size_t pos = 0; // 1-based position in the rest; 0 stands before its first byte
    bool trail = false; // the byte at pos is the second byte of a double-byte character

    const auto isMarkerAt = [&](char marker) {
        return pos >= 1 && start + pos <= marked.size() && !trail
            && marked.byteAt(start + pos - 1) == static_cast<unsigned char>(marker);
    };
    const auto cut = [&] {
        Cp932String piece = marked.mid(start, pos - 1);
        start += pos;
        pos = 1;
        trail = false;
        return piece;
    };

    while (pos <= marked.size() - start) {
        if (isMarkerAt('|'))
            split.end = cut();
        if (isMarkerAt('/')) {
            scratch.add(cut());
            ++cuts;
        }
        trail = pos >= 1 && start + pos <= marked.size() && !trail
            && Sjis::isLeadByte(marked.byteAt(start + pos - 1));
        ++pos;
    }

    split.head = entry(scratch, 0);
    if (scratch.count() > 0)
        scratch.remove(0);
    for (int pass = 0; pass < cuts - 2; ++pass) {
        const int k = draw() % cuts;
        if (k <= cuts - 2) {
            scratch.add(scratch.at(k));
            scratch.remove(k);
        }
    }
    for (int choice = 0; choice < Records::choiceCount; ++choice)
        split.choices[choice] = withoutFirstCharacter(entry(scratch, choice));
    scratch.clear();
    return split;
}
