// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "wavlength.h"

#include <QFile>
#include <QtEndian>

qint64 wavLengthMs(const QString &path)
{
    QFile file(path);
    // The RIFF header is 12 bytes long, and bytes 8 to 11 must read WAVE; a short read also fails
    // this test.
    if (!file.open(QIODevice::ReadOnly) || file.read(12).mid(8) != "WAVE")
        return -1;
    quint32 bytesPerSecond = 0;
    // The chunks follow one another, each with its name and size; only two matter here.
    while (!file.atEnd()) {
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return -1;
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
        if (header.startsWith("fmt ")) {
            const QByteArray format = file.read(16);
            if (format.size() < 16)
                return -1;
            // The byte rate is at offset 8 of the fmt body.
            bytesPerSecond = qFromLittleEndian<quint32>(format.constData() + 8);
            // Skips the rest of the fmt body plus the pad byte an odd size has. Example: an
            // 18-byte fmt chunk skips 2 more bytes after the 16 read.
            if (!file.seek(file.pos() + size - 16 + size % 2))
                return -1;
        } else if (header.startsWith("data")) {
            // Example: a data chunk of 176400 bytes at 176400 bytes per second gives 1000 ms. A
            // data chunk before any fmt chunk gives -1, since the rate is still 0.
            return bytesPerSecond == 0 ? -1 : qint64(size) * 1000 / bytesPerSecond;
        } else if (!file.seek(file.pos() + size + size % 2)) {
            return -1;
        }
    }
    return -1;
}
