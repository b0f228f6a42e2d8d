// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any bytes as a results log file, as they are or padded with spaces to the log limit or one
// byte past it: past the limit it is refused with LogTooLargeError, at or under it it is read,
// and the note on its unreadable lines lists at most 20 of them.
#include "check/classresults.h"
#include "fuzzfile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the size: mostly the bytes as they are; else the limit or one byte
    // past it, the padding one long last line (a log of millions of lines would take a minute
    // here, with the sanitizers).
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qint64 target = data[0] == 0xFF ? ClassResults::maxLogBytes
        : data[0] % 16 == 15              ? ClassResults::maxLogBytes + 1
                                          : 0;
    if (target > bytes.size())
        bytes.append(qsizetype(target - bytes.size()), ' ');
    const QString path = fuzzFolder().filePath(QStringLiteral("log.kek"));
    writeFuzzFile(path, reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    StudentLog log;
    try {
        log = ClassResults::readFile(path);
    } catch (const LogTooLargeError &) {
        if (bytes.size() <= ClassResults::maxLogBytes)
            std::abort();
        return 0;
    }
    if (bytes.size() > ClassResults::maxLogBytes)
        std::abort();
    // The numbers listed stand between "（" and " 行目", apart by ", ".
    const QString note = ClassResults::unknownLinesNote(log);
    const QString listed
        = note.section(QStringLiteral("（"), 1).section(QStringLiteral(" 行目"), 0, 0);
    if (note.isEmpty() != log.unknownLines.isEmpty()
        || listed.count(QStringLiteral(", ")) >= ClassResults::listedUnknownLines)
        std::abort();
    return 0;
}
