// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tfont.h"

namespace {
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

// Rounds a * b / c to the nearest whole number, halves away from zero.
int mulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product >= 0 ? product + c / 2 : product - c / 2) / c);
}
} // namespace

int TFont::size() const
{
    return mulDiv(height, kPointsPerInch, kPixelsPerInch);
}

void TFont::setSize(int points)
{
    height = mulDiv(points, kPixelsPerInch, kPointsPerInch);
}
