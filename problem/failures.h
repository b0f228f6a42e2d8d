// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>
#include <stdexcept>

/**
 * @brief A failure the user is told about; what() is the UTF-8 text of the error box.
 *
 * Data code throws these, and only the layer's dispatcher shows them.
 */
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString &message);
};

/** @brief A file that cannot be opened for reading. */
class FileOpenError : public Failure
{
public:
    explicit FileOpenError(const QString &path);
};

/** @brief A file that cannot be created (missing folder, a folder in its place, no permission). */
class FileCreateError : public Failure
{
public:
    explicit FileCreateError(const QString &path);
};

/** @brief A write that did not reach the file completely. */
class WriteError : public Failure
{
public:
    WriteError();
};

/** @brief A list position outside the list. */
class ListIndexError : public Failure
{
public:
    explicit ListIndexError(int index);
};
