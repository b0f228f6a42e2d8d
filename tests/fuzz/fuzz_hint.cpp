// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any Japanese line cut at its hint, and any word group added to any answer line.
#include "problem/question.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const Cp932String line = Cp932String::fromBytes(bytes);
    const Question::JapaneseLine split = Question::splitHint(line);
    const bool cut = split.sentence.size() + split.hint.size() + 1 == line.size();
    const bool whole = split.sentence == line && split.hint == line;
    if (!cut && !whole)
        std::abort();
    if (cut && !(split.sentence + Cp932String::fromAscii("/") + split.hint == line))
        std::abort();

    const size_t half = size / 2;
    const Cp932String answer = Cp932String::fromBytes(bytes.substr(0, half));
    const Cp932String group = Cp932String::fromBytes(bytes.substr(half));
    const Cp932String built = Question::addWordGroup(answer, group);
    if (built.size() != answer.size() + group.size() + 1)
        std::abort();
    return 0;
}
