// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <utility>
#include <vector>

/**
 * The CP932 bytes behind a text box, shared by the edit boxes, the combo box and the memo. A
 * change of the user's lies between the longest unchanged start and end of the text; only that
 * stretch is converted, so every character the user did not touch keeps its bytes: one of two
 * codes of the same character (≒ is 87 90 and 81 E0) and a byte that does not decode alike.
 * Taking each change as it happens keeps the stretch to what the user really changed.
 */
class KeptBytes
{
public:
    /** How a box shows line breaks: as they are, or CR LF, CR and LF each as one "\n" (a new
     * "\n" then becomes CR LF). */
    enum class LineBreaks { AsText, OneCharacter };

    /** Characters of a changed stretch that brought their bytes with them (an undo, a move),
     * as sorted pairs of position and bytes, for positions from @p from to before @p to. */
    using CarriedBytes = std::function<std::vector<std::pair<qsizetype, Cp932String>>(
        qsizetype from, qsizetype to)>;

    explicit KeptBytes(LineBreaks breaks = LineBreaks::AsText);

    void setBytes(const Cp932String &bytes);
    /** Adds @p bytes at the end, as if the box had been given them with the rest. */
    void append(const Cp932String &bytes);
    const Cp932String &bytes() const { return m_bytes; }
    /** The text that the bytes show as. */
    const QString &shown() const { return m_shown; }

    /** What @p now has in place of shown(): the characters a change brought in. */
    QStringView changedPart(const QString &now) const;
    /** The bytes behind @p now; throws Cp932EncodeError when a brought-in character has no
     * CP932 form. */
    Cp932String bytesFor(const QString &now, const CarriedBytes &carried = {}) const;
    /** Makes @p now the shown text with bytesFor's bytes; throws as bytesFor and then keeps the
     * old state. */
    void take(const QString &now, const CarriedBytes &carried = {});

    /** The text @p bytes show as and the bytes behind each of its characters. */
    static void decode(const Cp932String &bytes, LineBreaks breaks, QString &shown,
        std::vector<unsigned char> &byteLengths);

private:
    struct Change
    {
        qsizetype head = 0; // characters kept at the start
        qsizetype tail = 0; // and at the end
        Cp932String bytes; // of what lies between them in the new text
        std::vector<unsigned char> byteLengths;
    };
    std::pair<qsizetype, qsizetype> unchangedEnds(const QString &now) const;
    Change change(const QString &now, const CarriedBytes &carried) const;
    void encodeRun(QStringView run, Change &change) const;
    std::size_t byteOffset(qsizetype characters) const;

    LineBreaks m_breaks;
    Cp932String m_bytes;
    QString m_shown;
    std::vector<unsigned char> m_byteLengths; // one for each character of m_shown
};
