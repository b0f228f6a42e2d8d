// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/filenamebytes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>

// Output of the command-line programs: their texts go out as UTF-8, their reports' bytes as
// they are.
namespace Console {

/**
 * The program's arguments after its name. File names keep the bytes they were given in, so that
 * a name that is not UTF-8 (CP932 from a Windows zip) still opens; Qt's arguments() would have
 * turned those bytes into U+FFFD.
 */
inline QStringList arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << FileNameBytes::decode(argv[i]);
    return arguments;
}

inline void write(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

inline void print(std::FILE *stream, const QString &text)
{
    write(stream, text.toUtf8());
}

/** A wrong use of @p program: the @p problem, then the @p usage, on the error stream. */
inline void printMisuse(const char *program, const QString &problem, const char *usage)
{
    print(stderr, QStringLiteral("%1: %2\n").arg(QLatin1String(program), problem));
    print(stderr, QString::fromUtf8(usage));
}

} // namespace Console
