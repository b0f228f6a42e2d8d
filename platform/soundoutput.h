// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

class QString;

// The sound output lives in a module of its own (kumiro-sound), loaded at the first sound:
// linking Qt Multimedia into the program would cost every start the time of loading it.

/** Plays the WAV file at @p path and returns when it has ended; without sound output, at once. */
using PlayAndWait = void (*)(const QString &path);

/** The name under which the module exports its PlayAndWait. */
inline constexpr char kPlayAndWaitSymbol[] = "kumiroPlayAndWait";
