// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

class QPalette;
class QWidget;

/**
 * A window shown in the desktop's colours instead of the design's fixed ones (white boxes,
 * navy, teal and green text), for a learner whose desktop has a high-contrast or dark theme in
 * which the design's colours cannot be read. Nothing moves: only the palettes change. A colour the
 * program sets meanwhile is kept as the design's, shown again when the design's colours are back.
 */
namespace DesktopColours {

/** Shows @p window and its controls in the desktop's colours (true) or in the design's. */
void follow(QWidget &window, bool desktop);
/** The palette the design gives @p widget, whichever colours are shown. */
QPalette designPalette(const QWidget &widget);
/** Gives @p widget @p palette as its design's: shown now unless its window follows the desktop. */
void setDesignPalette(QWidget &widget, const QPalette &palette);

} // namespace DesktopColours
