// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "wholefile.h"

#include "failures.h"
#include "filenamebytes.h"
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <new>

namespace {

// One read for a regular file, of the size it had when opened; a file whose size is not known up
// front (those of /proc tell 0) is read until it ends. A failed read (an I/O error) is a
// FileOpenError, and so is a file too big, before it is read when its size is known.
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

bool WholeFile::writeOnce(QIODevice &file, std::string_view bytes)
{
    const qint64 size = static_cast<qint64>(bytes.size());
    return (writer ? writer(file, bytes) : file.write(bytes.data(), size)) == size;
}

SeamRestorer WholeFile::setWriter(Writer newWriter)
{
    return SeamRestorer::replace(writer, std::move(newWriter));
}

QByteArray WholeFile::read(const QString &path, qint64 maxBytes)
{
    // Only a regular file is a problem file or a log.
    QFile file;
    if (!openRegularFile(file, path))
        throw FileOpenError(path);
    try {
        return readAll(file, path, maxBytes);
    } catch (const std::bad_alloc &) {
        throw FileOpenError(path);
    }
}

void WholeFile::write(const QString &path, std::string_view bytes)
{
    // Qt writes a name as UTF-8: a name given in other bytes would become another file's.
    if (FileNameBytes::holdsKeptBytes(path))
        throw FileCreateError(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // A folder where files may be changed but not added (a shared problem set) has no room
        // for the temporary file; only then is the file written in place.
        if (QFileInfo(path).isFile())
            return writeInPlace(path, bytes);
        throw FileCreateError(path);
    }
    // A short write must not be committed: QSaveFile then drops its temporary file and the old
    // file stays as it was.
    if (!writeOnce(file, bytes)) {
        file.cancelWriting();
        throw WriteError();
    }
    if (!file.commit())
        throw WriteError();
}

// Not atomic: the old bytes, read first, are written back when the new ones do not all arrive.
void WholeFile::writeInPlace(const QString &path, std::string_view bytes)
{
    QByteArray old;
    try {
        old = read(path);
    } catch (const FileOpenError &) {
        throw FileCreateError(path); // what could not be read could not be put back
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw FileCreateError(path);
    if (writeOnce(file, bytes) && file.flush())
        return;
    file.resize(0);
    file.seek(0);
    file.write(old);
    throw WriteError();
}
