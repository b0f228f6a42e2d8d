// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QtGlobal>

class QString;

/** The length of the PCM WAV file at @p path in milliseconds, or -1 when its header says none. */
qint64 wavLengthMs(const QString &path);
