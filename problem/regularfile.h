// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

class QFile;

/**
 * @brief Opens @p path into @p file to read it, unbuffered, only when it is a regular file: a
 * FIFO would wait for a writer and a device never end. Returns false when it is not one or
 * cannot be opened. One file for each kind of system implements it (regularfile_*.cpp).
 */
bool openRegularFile(QFile &file, const QString &path);
