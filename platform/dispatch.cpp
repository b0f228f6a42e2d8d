// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "dispatch.h"

#include "tapplication.h"

#include <exception>

void dispatchEvent(const std::function<void()> &handler)
{
    // Anything thrown that is not a std::exception is still shown, as a runtime_error with a fixed
    // message.
    try {
        handler();
    } catch (const std::exception &error) {
        TApplication::showException(error);
    } catch (...) {
        TApplication::showException(std::runtime_error("unknown error"));
    }
}
