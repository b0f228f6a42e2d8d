// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QString>
#include <vector>

/**
 * @brief The lines of a problem file in order, as CP932 bytes; empty and repeated lines are kept.
 *
 * Positions are 0-based and 32-bit, as the windows use them; a position outside the list
 * throws ListIndexError.
 */
class StringList
{
public:
    /** @brief The line at @p index. */
    const Cp932String &at(int index) const;
    /** @brief Replaces the line at @p index. */
    void put(int index, Cp932String line);
    /** @brief Inserts @p line before @p index; @p index == count() appends. */
    void insert(int index, Cp932String line);
    /** @brief Appends @p line. */
    void add(Cp932String line);
    /** @brief Deletes the line at @p index. */
    void remove(int index);
    int count() const { return static_cast<int>(m_lines.size()); }
    void clear() { m_lines.clear(); }

    /**
     * @brief Replaces the list with the lines of the file at @p path.
     *
     * CR LF, CR and LF each end a line; a break at the very end adds no empty line; the first
     * NUL ends the text. Throws FileOpenError, and then the list is left as it was.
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
    std::vector<Cp932String> m_lines;
};
