// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

/**
 * @brief The number a user typed, read the lenient way: leading white space, an optional sign,
 * then decimal digits up to the first byte that is not one.
 *
 * No digits give 0; a value beyond 32 bits is clamped to INT_MAX or INT_MIN. Only ASCII digits
 * count (full-width ones do not).
 */
int readTypedNumber(const Cp932String &text);
