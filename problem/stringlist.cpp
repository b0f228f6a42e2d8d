// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "stringlist.h"

#include "failures.h"
#include "wholefile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

constexpr qint64 kMaxTextBytes = std::numeric_limits<quint32>::max();
// Below this the lines replaced since the load are not worth a pass over the whole list.
constexpr qsizetype kTidyFloor = 1 << 20;
const std::string_view kCrLf = "\r\n";

void checkIndex(int index, int size)
{
    if (index < 0 || index >= size)
        throw ListIndexError(index);
}

// Problem files average about 12 bytes a line (choices are single words); reserving for 8 saves
// a counting pass and the list's regrowth, and unused capacity is never touched.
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

void splitLines(const char *begin, const char *end, QList<quint32> &starts)
{
    const char *pos = begin;
    while (pos < end && *pos != '\0') {
        starts.append(static_cast<quint32>(pos - begin));
        pos = findBreak(pos, end);
        if (pos < end && *pos == '\r')
            ++pos;
        if (pos < end && *pos == '\n')
            ++pos;
    }
}

} // namespace

std::string_view StringList::lineBytes(int index) const
{
    const quint32 start = m_starts.at(index);
    if (start < m_file.size()) {
        const char *begin = m_file.constData() + start;
        return {begin, findBreak(begin, m_file.constData() + m_file.size())};
    }
    const char *stored = m_stored.constData() + (start - m_file.size());
    quint32 length;
    std::memcpy(&length, stored, sizeof length);
    return {stored + sizeof length, length};
}

void StringList::appendStored(QByteArray &buffer, std::string_view line)
{
    const auto length = static_cast<quint32>(line.size());
    buffer.append(reinterpret_cast<const char *>(&length), sizeof length);
    buffer.append(line.data(), static_cast<qsizetype>(line.size()));
}

// Every put, insert and add stores its line anew, so a long drill or a long editing session
// would keep every line it ever replaced. Once half the stored bytes belong to lines no longer
// in the list, only those still in it are kept: a pass over the list now and then, paid for by
// the replacements before it. A list that only grows (an imported table) is never copied.
void StringList::dropReplacedLines()
{
    QByteArray kept;
    const auto fileSize = static_cast<quint32>(m_file.size());
    for (int i = 0; i < count(); ++i) {
        if (m_starts.at(i) < fileSize)
            continue;
        const std::string_view line = lineBytes(i);
        m_starts[i] = fileSize + static_cast<quint32>(kept.size());
        appendStored(kept, line);
    }
    m_stored = std::move(kept);
    m_replacedBytes = 0;
}

void StringList::forget(int index)
{
    const quint32 start = m_starts.at(index);
    if (start >= m_file.size())
        m_replacedBytes += qsizetype(sizeof(quint32) + lineBytes(index).size());
}

quint32 StringList::store(const Cp932String &line)
{
    if (m_stored.size() > kTidyFloor && 2 * m_replacedBytes > m_stored.size())
        dropReplacedLines();
    const qint64 start = m_file.size() + m_stored.size();
    if (start > kMaxTextBytes || line.size() > std::size_t(kMaxTextBytes))
        throw std::length_error("StringList holds at most 4 GiB of text");
    appendStored(m_stored, line.bytes());
    return static_cast<quint32>(start);
}

Cp932String StringList::at(int index) const
{
    checkIndex(index, count());
    return Cp932String::fromBytes(lineBytes(index));
}

void StringList::put(int index, Cp932String line)
{
    checkIndex(index, count());
    forget(index);
    m_starts[index] = store(line);
}

void StringList::insert(int index, Cp932String line)
{
    checkIndex(index, count() + 1);
    m_starts.insert(index, store(line));
}

void StringList::add(Cp932String line)
{
    m_starts.append(store(line));
}

void StringList::remove(int index)
{
    checkIndex(index, count());
    forget(index);
    m_starts.remove(index);
}

void StringList::clear()
{
    m_file.clear();
    m_stored.clear();
    m_replacedBytes = 0;
    m_starts.clear();
}

void StringList::LoadFromFile(const QString &path)
{
    QByteArray data = WholeFile::read(path, kMaxTextBytes);
    // The old text goes before the new lines are found; the offsets keep their capacity, so
    // reloading reuses that memory.
    m_stored.clear();
    m_replacedBytes = 0;
    m_starts.clear();
    m_file = std::move(data);
    m_starts.reserve(m_file.size() / bytesPerLineGuess + 1);
    splitLines(m_file.constData(), m_file.constData() + m_file.size(), m_starts);
}

void StringList::SaveToFile(const QString &path) const
{
    // Lines that still follow one another in the file with CR LF go out as one stretch of its
    // bytes, so an unchanged file is written straight from them and an edited one in few copies.
    const std::string_view file(m_file.constData(), static_cast<std::size_t>(m_file.size()));
    std::string text;
    std::string_view stretch = file.substr(0, 0);
    const auto append = [&](std::string_view bytes) {
        if (text.empty() && !bytes.empty())
            text.reserve(file.size() + m_stored.size() + kCrLf.size() * m_starts.size());
        text += bytes;
    };
    for (int i = 0; i < count(); ++i) {
        const quint32 start = m_starts.at(i);
        const std::string_view line = lineBytes(i);
        const bool crLfInFile = start < file.size() && file.substr(start + line.size(), 2) == kCrLf;
        if (crLfInFile && stretch.data() + stretch.size() == line.data()) {
            stretch = {stretch.data(), stretch.size() + line.size() + kCrLf.size()};
            continue;
        }
        append(stretch);
        if (crLfInFile) {
            stretch = file.substr(start, line.size() + kCrLf.size());
        } else {
            stretch = file.substr(0, 0);
            append(line);
            append(kCrLf);
        }
    }
    // Still empty when the whole text is one stretch.
    if (text.empty()) {
        WholeFile::write(path, stretch);
        return;
    }
    append(stretch);
    WholeFile::write(path, text);
}
