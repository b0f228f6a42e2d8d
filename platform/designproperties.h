// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <array>
#include <string_view>

/**
 * The properties of our own that a window's design file may carry (Designer's "stdset=0"
 * properties), and which part of the component layer reads each. A design file with any other
 * such property fails tst_designfiles, since nothing would read it.
 */
inline constexpr std::array<std::string_view, 12> kDesignProperties = {
    "borderStyle", // TForm: "fixed", "sizeable" or "dialog"
    "clientWidth", // TForm: the client area's size
    "clientHeight",
    "position", // TForm: "screenCenter" or "designed" at left and top
    "left", "top",
    "fontPixels", // TForm, for every control: the font's height in pixels
    "fontColor", // TForm: a colour name
    "background", // TForm: a colour name
    "autoSize", // TLabel: the label follows its caption's size
    "literalCaption", // TButton: "&" is shown, not a mnemonic
    "executable", // URLLabel: a click opens the address
};
