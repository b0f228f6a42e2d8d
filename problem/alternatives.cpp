// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "alternatives.h"

#include "cp932codec.h"
#include "failures.h"
#include "records.h"
#include "stringlist.h"
#include "wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {
// The tags are CP932 bytes, compared with the raw bytes of each companion line.
const std::string kJapaneseTag = cp932("和文: ").bytes();
const std::string kEnglishTag = cp932("英文: ").bytes();
const std::string kSentenceTag = cp932("別解: ").bytes();
const std::string kComment
    = cp932("# KUMIRO の別解: 「和文:」と「英文:」の行が問題を示し、続く「別解:」の行の英文も"
            "正解になります。")
          .bytes();
const std::string kLineEnd = "\r\n";

bool startsWith(std::string_view line, const std::string &tag)
{
    // substr clips to the line's length, so a line shorter than the tag simply does not match.
    return line.substr(0, tag.size()) == tag;
}

Cp932String after(std::string_view line, const std::string &tag)
{
    return Cp932String::fromBytes(line.substr(tag.size()));
}

void removeCompanion(const QString &path)
{
    // Reported as a FileCreateError, so a companion that cannot be removed fails like one that
    // cannot be written.
    if (!QFile::remove(path))
        throw FileCreateError(path);
}

const std::vector<Cp932String> &noSentences()
{
    // A static empty list lets of() return a reference for a key it does not hold.
    static const std::vector<Cp932String> none;
    return none;
}
} // namespace

QString Alternatives::companionPath(const QString &problemPath)
{
    // Example: "unit1.txt" gives "unit1.txt.alt".
    return problemPath + QStringLiteral(".alt");
}

Alternatives Alternatives::readBeside(const QString &problemPath)
{
    const QString path = companionPath(problemPath);
    const QFileInfo file(path);
    // A missing companion means no alternatives, not an error.
    if (!file.exists())
        return {};
    // The size is checked up front only for a regular file; WholeFile::read gets the same limit.
    if (file.isFile() && file.size() > maxFileBytes)
        throw Failure(
            QStringLiteral("別解のファイル %1 は 8 MB を超えているので読みません").arg(path));
    const QByteArray bytes = WholeFile::read(path, maxFileBytes);
    return parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::string Alternatives::keyOf(const Cp932String &japanese, const Cp932String &english)
{
    // No line holds a line feed, so it cannot join two keys into one.
    return japanese.bytes() + '\n' + english.bytes();
}

Alternatives::Entry &Alternatives::entryFor(const Cp932String &japanese, const Cp932String &english)
{
    // try_emplace returns the existing index, or stores the next free index of m_entries, which
    // keeps the index and the vector in step. A pair named twice in the file merges into one
    // entry, with its sentences appended.
    const auto [at, added] = m_index.try_emplace(keyOf(japanese, english), m_entries.size());
    if (added)
        m_entries.push_back({japanese, english, {}});
    return m_entries[at->second];
}

void Alternatives::noteUnreadable(int lineNumber)
{
    // Only the first listedUnreadableLines line numbers are kept, but every unreadable line is
    // counted.
    if (m_unreadableLines.size() < listedUnreadableLines)
        m_unreadableLines.append(lineNumber);
    ++m_unreadableCount;
}

Alternatives Alternatives::parse(std::string_view bytes)
{
    Alternatives alternatives;
    // The record the lines below belong to: its Japanese line once named, then its English line.
    std::optional<Cp932String> japanese;
    Entry *entry = nullptr;
    int lineNumber = 0;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", from);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(from, end - from);
        // CR LF is skipped as one break; a lone CR or LF is skipped as one. Example: "a\r\n\nb"
        // gives the lines "a", "" and "b", numbered 1 to 3. At the end, from passes the size and
        // the loop stops.
        from = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
        ++lineNumber;

        // Blank and # lines are skipped but still counted, so later numbers match the file.
        if (line.empty() || line.front() == '#')
            continue;
        // A Japanese line opens a new record and drops the current entry, so alternative lines
        // before its English line count as unreadable.
        if (startsWith(line, kJapaneseTag)) {
            japanese = after(line, kJapaneseTag);
            entry = nullptr;
        } else if (startsWith(line, kEnglishTag) && japanese) {
            entry = &alternatives.entryFor(*japanese, after(line, kEnglishTag));
            // Cleared so that a second English line without a new Japanese line counts as
            // unreadable.
            japanese.reset();
        } else if (startsWith(line, kSentenceTag) && entry) {
            entry->sentences.push_back(after(line, kSentenceTag));
        } else {
            alternatives.noteUnreadable(lineNumber);
        }
    }
    return alternatives;
}

const std::vector<Cp932String> &Alternatives::of(
    const Cp932String &japanese, const Cp932String &english) const
{
    const auto at = m_index.find(keyOf(japanese, english));
    return at == m_index.end() ? noSentences() : m_entries[at->second].sentences;
}

void Alternatives::set(
    const Cp932String &japanese, const Cp932String &english, std::vector<Cp932String> sentences)
{
    // An empty list for an unknown pair adds nothing. For a known pair it empties the entry, which
    // stays in the index but is not written by toBytes.
    if (sentences.empty() && !m_index.contains(keyOf(japanese, english)))
        return;
    entryFor(japanese, english).sentences = std::move(sentences);
}

bool Alternatives::accepts(
    const Cp932String &japanese, const Cp932String &english, const Cp932String &answer) const
{
    // The record's own English sentence is always accepted; all comparisons are byte for byte.
    if (answer == english)
        return true;
    const std::vector<Cp932String> &sentences = of(japanese, english);
    return std::find(sentences.cbegin(), sentences.cend(), answer) != sentences.cend();
}

bool Alternatives::empty() const
{
    // Entries whose lists were emptied do not count, so the set is empty once every list is empty.
    return std::all_of(m_entries.cbegin(), m_entries.cend(),
        [](const Entry &entry) { return entry.sentences.empty(); });
}

std::string Alternatives::toBytes(const StringList &problemLines) const
{
    std::string bytes = kComment + kLineEnd;
    // Each entry is written only once, although it may be reached from several records and again
    // by the second loop.
    std::vector<bool> written(m_entries.size(), false);
    const auto write = [&](std::size_t at) {
        const Entry &entry = m_entries[at];
        if (written[at] || entry.sentences.empty())
            return;
        written[at] = true;
        bytes += kLineEnd + kJapaneseTag + entry.japanese.bytes() + kLineEnd + kEnglishTag
            + entry.english.bytes() + kLineEnd;
        for (const Cp932String &sentence : entry.sentences)
            bytes += kSentenceTag + sentence.bytes() + kLineEnd;
    };
    // Entries are written first in the order of the problem's records. The loop below then adds
    // entries that match no record, in their own order, so that they are kept.
    for (int record = 0; record < Records::quizCount(problemLines.count()); ++record) {
        const auto at
            = m_index.find(keyOf(problemLines.at(Records::fieldLine(record, Records::Japanese)),
                problemLines.at(Records::fieldLine(record, Records::English))));
        if (at != m_index.end())
            write(at->second);
    }
    for (std::size_t at = 0; at < m_entries.size(); ++at)
        write(at);
    return bytes;
}

void Alternatives::saveWith(const QString &problemPath, const StringList &problemLines) const
{
    const QString path = companionPath(problemPath);
    const bool wasThere = QFileInfo::exists(path);
    // With no alternatives and no companion file, only the problem file is written.
    if (empty() && !wasThere) {
        problemLines.SaveToFile(problemPath);
        return;
    }
    // What to put back should the problem file fail: the companion file as it was.
    const QByteArray before = wasThere ? WholeFile::read(path, maxFileBytes) : QByteArray();
    // Alternatives emptied while a companion exists: the file is removed rather than left stale.
    if (empty())
        removeCompanion(path);
    else
        WholeFile::write(path, toBytes(problemLines));
    // The companion is written first. If saving the problem file fails, the companion is put back
    // as it was, or the new one is removed, and then the failure is rethrown.
    try {
        problemLines.SaveToFile(problemPath);
    } catch (const Failure &) {
        if (wasThere)
            WholeFile::write(
                path, std::string_view(before.constData(), std::size_t(before.size())));
        else
            QFile::remove(path);
        throw;
    }
}
