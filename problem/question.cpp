// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "question.h"

#include "records.h"
#include "sjis.h"

#include <QtGlobal>

namespace Question {

JapaneseLine splitHint(const Cp932String &line)
{
    const std::size_t slash = Sjis::findSingleByte(line, '/');
    if (slash == Sjis::npos)
        return {line, line};
    return {line.mid(0, slash), line.mid(slash + 1)};
}

Cp932String addWordGroup(const Cp932String &answer, const Cp932String &group)
{
    const Cp932String space = Cp932String::fromAscii(" ");
    if (!answer.empty() || group.empty())
        return answer + space + group;
    const char first = static_cast<char>(Sjis::upperAsciiByte(group.byteAt(0)));
    return space + Cp932String::fromBytes(std::string(1, first)) + group.mid(1);
}

int rotatedChoice(int pickedRecord, int buttonIndex)
{
    Q_ASSERT(buttonIndex >= 0 && buttonIndex < Records::choiceCount);
    return (pickedRecord % Records::choiceCount + buttonIndex) % Records::choiceCount + 1;
}

int percentage(int correctCount, int askedCount)
{
    Q_ASSERT(askedCount > 0);
    return static_cast<int>(qint64(correctCount) * 100 / askedCount);
}

} // namespace Question
