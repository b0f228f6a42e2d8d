// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/seam.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <limits>
#include <string_view>

class QIODevice;

/** @brief Reading and writing a file whole, the way problem files and saved logs are. */
class WholeFile
{
public:
    /**
     * @brief Every byte of the file at @p path; throws FileOpenError when it cannot be read, is
     * not a regular file (a FIFO, socket, device or folder) or holds more than @p maxBytes.
     */
    static QByteArray read(
        const QString &path, qint64 maxBytes = std::numeric_limits<qint64>::max());

    /**
     * @brief Makes @p bytes the whole content of @p path, in one write, atomically where the
     * folder takes a temporary file and in place where only the file itself may be written.
     *
     * Throws FileCreateError when the file cannot be created and WriteError when the bytes do
     * not all reach it; either way an existing file keeps (or gets back) its old content.
     */
    static void write(const QString &path, std::string_view bytes);

    /** @brief Performs write's single write and returns the bytes written (-1 on error). */
    using Writer = std::function<qint64(QIODevice &file, std::string_view bytes)>;
    /** @brief Test seam: the single write, QIODevice::write unless a test puts one here. */
    static SeamRestorer setWriter(Writer writer);

private:
    static Writer writer;

    static void writeInPlace(const QString &path, std::string_view bytes);
    /** The single write of the whole text, through the seam when a test set one. */
    static bool writeOnce(QIODevice &file, std::string_view bytes);
};
