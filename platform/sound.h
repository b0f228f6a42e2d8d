// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/seam.h"

#include <QString>
#include <functional>

/**
 * Plays a WAV file named without a directory and returns when it has ended; clicks and keys
 * wait meanwhile, painting goes on. A missing file gives the system's beep; a machine
 * without sound output plays nothing.
 */
void playSound(const QString &bareName);

/** Tests listen here instead of the speakers, until the restorer goes. */
SeamRestorer setSoundPlayer(std::function<void(const QString &)> player);
