// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "wholefile.h"

#include "failures.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace {

// One read for a regular file, of the size it had when opened; a file whose size is not known up
// front (a pipe, /proc) is read until it ends. A failed read (an I/O error) is a FileOpenError, and
// so is a file too big, before it is read when its size is known.
QByteArray readAll(QFile &file, const QString &path, qint64 maxBytes)
{
    const qint64 size = file.size();
    if (size > maxBytes)
        throw FileOpenError(path);
    QByteArray data;
    data.resize(size);
    qsizetype filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (filled > 0 && filled == size && !file.isSequential())
                break;
            data.resize(std::max<qsizetype>(2 * data.size(), 64 * 1024));
        }
        const qint64 got = file.read(data.data() + filled, data.size() - filled);
        if (got < 0)
            throw FileOpenError(path);
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxBytes)
        throw FileOpenError(path);
    data.truncate(filled);
    return data;
}

} // namespace

WholeFile::Writer WholeFile::writer;

SeamRestorer WholeFile::setWriter(Writer newWriter)
{
    return SeamRestorer::replace(writer, std::move(newWriter));
}

QByteArray WholeFile::read(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileOpenError(path);
    return readAll(file, path, maxBytes);
}

void WholeFile::write(const QString &path, std::string_view bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileCreateError(path);
    // A short write must not be committed: QSaveFile then drops its temporary file and the old
    // file stays as it was.
    const qint64 size = static_cast<qint64>(bytes.size());
    if ((writer ? writer(file, bytes) : file.write(bytes.data(), size)) != size) {
        file.cancelWriting();
        throw WriteError();
    }
    if (!file.commit())
        throw WriteError();
}
