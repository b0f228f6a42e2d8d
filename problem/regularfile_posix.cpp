// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "regularfile.h"

#include "filenamebytes.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool openRegularFile(QFile &file, const QString &path)
{
    // Opened without blocking, a FIFO returns at once instead of waiting for a writer; fstat then
    // judges what was really opened, so that nothing swapped in between a look and the open is
    // read. The name's own bytes are opened, so that one that is not UTF-8 still opens.
    const int fd
        = ::open(FileNameBytes::encode(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFile::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
