// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <functional>

/**
 * Runs an event handler. A failure that escapes it ends the handler at the failing step and
 * is shown in the application's standard error box; the program goes on. Exceptions never
 * reach Qt's event loop.
 */
void dispatchEvent(const std::function<void()> &handler);
