// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <string_view>

/**
 * @brief The lines of a problem file in order, as CP932 bytes; empty and repeated lines are kept.
 *
 * Positions are 0-based and 32-bit, as the windows use them; a position outside the list
 * throws ListIndexError. A list holds at most 4 GiB of text. Copies are cheap: they share their
 * text until one of them changes.
 */
class StringList
{
public:
    /** @brief The line at @p index. */
    Cp932String at(int index) const;
    /** @brief Replaces the line at @p index. */
    void put(int index, Cp932String line);
    /** @brief Inserts @p line before @p index; @p index == count() appends. */
    void insert(int index, Cp932String line);
    /** @brief Appends @p line. */
    void add(Cp932String line);
    /** @brief Deletes the line at @p index. */
    void remove(int index);
    int count() const { return static_cast<int>(m_starts.size()); }
    /** @brief Bytes of text held: the file as loaded and the lines stored since. */
    qsizetype heldTextBytes() const { return m_file.size() + m_stored.size(); }
    void clear();

    /**
     * @brief Replaces the list with the lines of the file at @p path.
     *
     * CR LF, CR and LF each end a line; a break at the very end adds no empty line; the first
     * NUL ends the text. Throws FileOpenError, also for a file over 4 GiB, and then the list is
     * left as it was.
     */
    void LoadFromFile(const QString &path);

    /**
     * @brief Writes every line followed by CR LF to @p path, replacing the file atomically.
     *
     * Throws FileCreateError when the file cannot be created and WriteError when the bytes do
     * not all reach it; either way an existing file keeps its old content.
     */
    void SaveToFile(const QString &path) const;

private:
    std::string_view lineBytes(int index) const;
    quint32 store(const Cp932String &line);
    static void appendStored(QByteArray &buffer, std::string_view line);
    void dropReplacedLines();
    /** Counts the stored bytes of the line at @p index as replaced, before it leaves the list. */
    void forget(int index);

    // A problem file has about a million short lines, so a line is not an object of its own but a
    // 32-bit offset: a third of the file's size again, where a std::string each took about three
    // times it. An offset below m_file.size() is a line of the file as read, which keeps its
    // breaks: the line ends at the next CR, LF or NUL. A higher one is a line stored since, in
    // m_stored after its 4-byte length; a replaced line stays there until replaced lines are
    // half the stored bytes (dropReplacedLines). Bytes in either buffer never change once written,
    // so copies of the list share both.
    QByteArray m_file;
    QByteArray m_stored;
    qsizetype m_replacedBytes = 0; // stored bytes of lines no longer in the list
    QList<quint32> m_starts;
};
