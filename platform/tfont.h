// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QColor>
#include <QString>

/**
 * A control's font as the windows think of it: a typeface, a character height in pixels
 * (sizes in points are converted at 96 pixels per inch, as the layouts are drawn in pixels),
 * a style and a colour. An invalid colour means the system's text colour.
 */
struct TFont
{
    QString name;
    int height = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color;

    int size() const;
    void setSize(int points);

    friend bool operator==(const TFont &, const TFont &) = default;
};

/** The typeface the Japanese windows are designed for; it resolves to an installed gothic. */
inline constexpr const char *kGothicFace = "ＭＳ Ｐゴシック";
