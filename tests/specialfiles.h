// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <stop_token>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// Files that are not regular files, for the places that must refuse them.
namespace SpecialFiles {

inline void makeFifo(const QString &path)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make the FIFO %s", qPrintable(path));
}

// The socket's file stays when its descriptor is closed.
inline void makeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
        qFatal("socket path too long: %s", qPrintable(path));
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        qFatal("cannot make the socket %s", qPrintable(path));
    ::close(fd);
}

/**
 * Opens @p path for writing after two seconds and closes it again, unless destroyed first. A
 * reader that waits in open() for a FIFO's writer is then let go, so that such a fault fails its
 * test instead of hanging it.
 */
inline std::jthread lateWriter(const QString &path)
{
    return std::jthread([name = QFile::encodeName(path)](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        wake.wait_for(lock, stop, std::chrono::seconds(2), [] { return false; });
        if (stop.stop_requested())
            return;
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
}

} // namespace SpecialFiles
