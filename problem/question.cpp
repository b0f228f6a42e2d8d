// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "question.h"

#include "records.h"
#include "sjis.h"

#include <QtGlobal>

namespace Question {

bool canBeAsked(const Cp932String &english)
{
    return !english.empty();
}

QString whyNotAskable()
{
    return QStringLiteral("英文が空なので出題できません。");
}

JapaneseLine splitHint(const Cp932String &line)
{
    // A '/' found as the trail byte of a two-byte character does not count. For example, "X/Y/Z"
    // gives the sentence "X" and the hint "Y/Z".
    const std::size_t slash = Sjis::findSingleByte(line, '/');
    if (slash == Sjis::npos)
        return {line, line};
    return {line.mid(0, slash), line.mid(slash + 1)};
}

Cp932String addWordGroup(const Cp932String &answer, const Cp932String &group)
{
    const Cp932String space = Cp932String::fromAscii(" ");
    // An empty group still adds its blank, so an empty answer line followed by an empty group
    // gives " ".
    if (!answer.empty() || group.empty())
        return answer + space + group;
    // On the first click, "the cat" becomes " The cat". Only an ASCII first byte changes.
    const char first = static_cast<char>(Sjis::upperAsciiByte(group.byteAt(0)));
    return space + Cp932String::fromBytes(std::string(1, first)) + group.mid(1);
}

int rotatedChoice(int pickedRecord, int buttonIndex)
{
    Q_ASSERT(buttonIndex >= 0 && buttonIndex < Records::choiceCount);
    // With seven choices, record 9 maps button 0 to choice (2 + 0) % 7 + 1 = 3 and button 6 to
    // choice 2.
    return (pickedRecord % Records::choiceCount + buttonIndex) % Records::choiceCount + 1;
}

int percentage(int correctCount, int askedCount)
{
    Q_ASSERT(askedCount > 0);
    // Multiplying in 64 bits keeps correctCount * 100 from overflowing int.
    return static_cast<int>(qint64(correctCount) * 100 / askedCount);
}

namespace {

bool isBlank(unsigned char byte)
{
    // Only the space and the tab count as blanks.
    return byte == ' ' || byte == '\t';
}

std::size_t trimmedEnd(const Cp932String &text)
{
    std::size_t end = text.size();
    while (end > 0 && isBlank(text.byteAt(end - 1)))
        --end;
    return end;
}

// Whether a character starts at @p pos: the bytes before it are read as whole characters.
bool startsCharacter(const Cp932String &text, std::size_t pos)
{
    // In CP932 a trail byte can look like a lead byte or an ASCII byte, so only a scan from the
    // start shows whether pos begins a character. A pos inside a two-byte character ends the scan
    // at pos + 1.
    std::size_t at = 0;
    while (at < pos)
        at += Sjis::isLeadByte(text.byteAt(at)) ? 2 : 1;
    return at == pos;
}

} // namespace

bool endsWithGroup(const Cp932String &answer, const Cp932String &group)
{
    const std::size_t groupEnd = trimmedEnd(group);
    std::size_t groupStart = 0;
    while (groupStart < groupEnd && isBlank(group.byteAt(groupStart)))
        ++groupStart;
    const Cp932String wanted = group.mid(groupStart, groupEnd - groupStart);
    const std::size_t end = trimmedEnd(answer);
    if (wanted.empty() || end < wanted.size())
        return false;
    const std::size_t from = end - wanted.size();
    // A match that would begin on a trail byte is refused.
    return answer.mid(from, wanted.size()) == wanted && startsCharacter(answer, from);
}

Cp932String withoutTrailingBlanks(const Cp932String &text)
{
    return text.mid(0, trimmedEnd(text));
}

} // namespace Question
