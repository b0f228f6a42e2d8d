// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QList>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class StringList;

/**
 * @brief The other English sentences a problem file accepts as right, kept in a companion file
 * beside it ("NAME.kmd.alt"), so that the problem file itself stays as every reader knows it.
 *
 * The companion file is CP932 text, one fact a line, that a teacher can read and edit in any text
 * editor:
 *
 *     # a comment
 *     和文: 彼女は毎朝7時30分に家を出ます。
 *     英文: She leaves home every morning at 7:30.
 *     別解: She leaves home at 7:30 every morning.
 *
 * A record is found by its Japanese line (hint included) and its English line, byte for byte,
 * never by its position, so moving or editing other records keeps the file valid. Everything
 * after the tag's single space is the text, to the end of the line (CR LF, CR or LF).
 */
class Alternatives
{
public:
    /** @brief The largest companion file read: 8 MB, far beyond hundreds of sentences for
     * every record of a long file. */
    static constexpr qint64 maxFileBytes = 8 * 1024 * 1024;
    /** @brief How many unreadable lines are listed by number; the rest are counted. */
    static constexpr int listedUnreadableLines = 20;

    /** @brief The sentences accepted for one record, in the file's order. */
    struct Entry
    {
        Cp932String japanese;
        Cp932String english;
        std::vector<Cp932String> sentences;
    };

    /** @brief The companion file of the problem file at @p problemPath. */
    static QString companionPath(const QString &problemPath);

    /**
     * @brief Reads the companion file of the problem file at @p problemPath; none there accepts
     * nothing more. Throws FileOpenError when it is there but cannot be read, and a Failure
     * naming the limit past maxFileBytes.
     */
    static Alternatives readBeside(const QString &problemPath);

    /**
     * @brief Reads a companion file's bytes. Lenient: a line that is neither a comment, blank nor
     * a tag in its place is counted as unreadable and skipped; the same record named twice has
     * its sentences joined.
     */
    static Alternatives parse(std::string_view bytes);

    /** @brief The sentences accepted for the record of @p japanese and @p english besides its
     * English line; empty for a record the file does not name. */
    const std::vector<Cp932String> &of(
        const Cp932String &japanese, const Cp932String &english) const;
    /** @brief Makes @p sentences those of the record; no sentences forget the record. */
    void set(const Cp932String &japanese, const Cp932String &english,
        std::vector<Cp932String> sentences);
    /** @brief Whether @p answer is right for the record: its English line or an accepted one. */
    bool accepts(
        const Cp932String &japanese, const Cp932String &english, const Cp932String &answer) const;

    /** @brief The records named, in the file's order (or the order set), each once. */
    const std::vector<Entry> &entries() const { return m_entries; }
    /** @brief Whether no record has an accepted sentence. */
    bool empty() const;

    /** @brief Line numbers (from 1) of the first unreadable lines, at most listedUnreadableLines.
     */
    const QList<int> &unreadableLines() const { return m_unreadableLines; }
    int unreadableCount() const { return m_unreadableCount; }

    /**
     * @brief The companion file's bytes (CR LF lines): a comment that says what the file is,
     * then the records of @p problemLines that have sentences, in the problem file's order, then
     * any the problem file no longer holds, in their own order, so nothing is lost.
     */
    std::string toBytes(const StringList &problemLines) const;

    /**
     * @brief Saves @p problemLines to @p problemPath and this to its companion file, both or
     * neither: the companion file is written first (or removed, when no record has a sentence and
     * none was there to keep), and put back as it was when the problem file then fails. Throws
     * the failure of whichever write failed.
     */
    void saveWith(const QString &problemPath, const StringList &problemLines) const;

private:
    static std::string keyOf(const Cp932String &japanese, const Cp932String &english);
    Entry &entryFor(const Cp932String &japanese, const Cp932String &english);
    void noteUnreadable(int lineNumber);

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index; // key → position in m_entries
    QList<int> m_unreadableLines;
    int m_unreadableCount = 0;
};
