// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

// Output of the command-line programs: their texts go out as UTF-8, their reports' bytes as
// they are; what comes from files goes through visible() first.
namespace Console {

/**
 * The program's arguments after its name. On Linux, file names keep the bytes they were given
 * in, so that a name that is not UTF-8 (CP932 from a Windows zip) still opens; Qt's arguments()
 * would have turned those bytes into U+FFFD. On Windows they are read as the system keeps them,
 * in UTF-16, and the console is set to show the UTF-8 the programs write. Needs no Qt
 * application. One file for each kind of system implements it (consolesystem_*.cpp).
 */
QStringList arguments(int argc, const char *const *argv);

/** Whether @p stream goes to a terminal (a console window), not to a file or a pipe. */
bool isTerminal(std::FILE *stream);

/**
 * @brief @p text as a terminal may show it: what a file or a file name holds could otherwise move
 * the cursor, clear lines or reverse the text around it. Control characters (C0 with tab and
 * line breaks, DEL, C1) become \xHH, the bidirectional embeddings, overrides and isolates
 * (U+202A-U+202E, U+2066-U+2069) \uHHHH.
 */
inline QString visible(const QString &text)
{
    const auto shown = [](char16_t c) {
        return c >= 0x20 && (c < 0x7F || c > 0x9F) && (c < 0x202A || c > 0x202E)
            && (c < 0x2066 || c > 0x2069);
    };
    if (std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return shown(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (shown(code))
            out += c;
        else
            out += (code < 0x100 ? QStringLiteral("\\x") : QStringLiteral("\\u"))
                + QString::number(code, 16).toUpper().rightJustified(code < 0x100 ? 2 : 4, u'0');
    }
    return out;
}

/**
 * @brief A CSV report in UTF-8 as a terminal may show it: each row through visible(), its CR LF
 * kept, so that a cell of a file can neither move the cursor nor break a row in two (a line
 * break inside a cell shows as \x0A). Written to a file or a pipe, a report keeps its bytes.
 */
inline QByteArray visibleRows(const QByteArray &utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    qsizetype start = 0;
    while (start < utf8.size()) {
        qsizetype end = utf8.indexOf("\r\n", start);
        if (end < 0)
            end = utf8.size();
        // The byte-order mark goes out as it is: Qt would drop it from the text.
        if (utf8.mid(start, 3) == "\xEF\xBB\xBF") {
            out += utf8.mid(start, 3);
            start += 3;
        }
        out += visible(QString::fromUtf8(utf8.mid(start, end - start))).toUtf8();
        out += utf8.mid(end, 2);
        start = end + 2;
    }
    return out;
}

inline void write(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

inline void print(std::FILE *stream, const QString &text)
{
    write(stream, text.toUtf8());
}

} // namespace Console
