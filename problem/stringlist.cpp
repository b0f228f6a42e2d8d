// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "stringlist.h"

#include "failures.h"
#include "wholefile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

void checkIndex(int index, int size)
{
    if (index < 0 || index >= size)
        throw ListIndexError(index);
}

// Problem files average about 12 bytes a line (choices are single words); reserving for 8 saves
// a counting pass and the vector's regrowth, and unused capacity is never touched.
constexpr qsizetype bytesPerLineGuess = 8;

// First NUL, CR or LF in [pos, end), or end. Works a word at a time like memchr: a word whose
// bytes are all 14 or more is skipped whole, and the first byte below 14 is located exactly
// (a borrow only runs towards the higher bytes); tabs and the like are stepped over.
const char *findBreak(const char *pos, const char *end)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t highBits = 0x8080808080808080u;
        while (end - pos >= 8) {
            std::uint64_t word;
            std::memcpy(&word, pos, sizeof word);
            const std::uint64_t below14 = (word - ones * 14) & ~word & highBits;
            if (below14 == 0) {
                pos += 8;
                continue;
            }
            pos += std::countr_zero(below14) / 8;
            if (*pos == '\0' || *pos == '\r' || *pos == '\n')
                return pos;
            ++pos;
        }
    }
    while (pos < end && *pos != '\0' && *pos != '\r' && *pos != '\n')
        ++pos;
    return pos;
}

// Builds a line straight inside the vector: the conversion's result initialises the element,
// where push_back(fromBytes()) would move every short line once more.
struct LineMaker
{
    std::string_view bytes;
    operator Cp932String() const { return Cp932String::fromBytes(bytes); }
};

void splitLines(const char *pos, const char *end, std::vector<Cp932String> &lines)
{
    lines.reserve((end - pos) / bytesPerLineGuess + 1);
    while (pos < end && *pos != '\0') {
        const char *stop = findBreak(pos, end);
        lines.emplace_back(LineMaker {std::string_view(pos, stop - pos)});
        pos = stop;
        if (pos < end && *pos == '\r')
            ++pos;
        if (pos < end && *pos == '\n')
            ++pos;
    }
}

} // namespace

const Cp932String &StringList::at(int index) const
{
    checkIndex(index, count());
    return m_lines[index];
}

void StringList::put(int index, Cp932String line)
{
    checkIndex(index, count());
    m_lines[index] = std::move(line);
}

void StringList::insert(int index, Cp932String line)
{
    checkIndex(index, count() + 1);
    m_lines.insert(m_lines.begin() + index, std::move(line));
}

void StringList::add(Cp932String line)
{
    m_lines.push_back(std::move(line));
}

void StringList::remove(int index)
{
    checkIndex(index, count());
    m_lines.erase(m_lines.begin() + index);
}

void StringList::LoadFromFile(const QString &path)
{
    const QByteArray data = WholeFile::read(path);
    m_lines.clear(); // keeps the capacity, so reloading reuses the memory
    splitLines(data.constData(), data.constData() + data.size(), m_lines);
}

void StringList::SaveToFile(const QString &path) const
{
    std::size_t total = 0;
    for (const Cp932String &line : m_lines)
        total += line.size() + 2;
    std::string text;
    text.reserve(total);
    for (const Cp932String &line : m_lines) {
        text += line.bytes();
        text += "\r\n";
    }
    WholeFile::write(path, text);
}
