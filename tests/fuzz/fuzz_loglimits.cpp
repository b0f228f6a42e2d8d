// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any bytes, repeated to a size at, just under or just past the log limit (or left as they are),
// as a results log file: past the limit it is refused with LogTooLargeError, at or under it it
// is read, and the note on its unreadable lines lists at most 20 of them.
#include "check/classresults.h"
#include "fuzzfile.h"

#include <QRegularExpression>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the size: the bytes as they are, or the limit -1, 0 or +1.
    const int pick = data[0] % 4;
    const QByteArray pattern(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QByteArray bytes = pattern;
    if (pick > 0) {
        const qint64 target = ClassResults::maxLogBytes + pick - 2;
        bytes = pattern.repeated(qsizetype(target / pattern.size() + 1)).left(qsizetype(target));
    }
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
    static const QRegularExpression number(QStringLiteral("\\d+(, |\\s*行目)"));
    const QString note = ClassResults::unknownLinesNote(log);
    if (note.isEmpty() != log.unknownLines.isEmpty()
        || note.count(number) > ClassResults::listedUnknownLines)
        std::abort();
    return 0;
}
