// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QPalette>
#include <utility>
#include <vector>

class QColor;
class QWidget;

/**
 * A window shown in high contrast instead of the design's fixed colours (white boxes, navy, teal
 * and green text), for a learner who cannot read those: in the desktop's colours where the
 * desktop's theme gives every text a contrast of at least 7:1 (a high-contrast theme), else in a
 * high-contrast palette of the program's own. Nothing moves: only the palettes change. A colour
 * the program sets meanwhile is kept as the design's, shown again when the design's colours are
 * back.
 */
namespace DesktopColours {

/** The lowest contrast of a text against its background that ハイコントラスト accepts. */
inline constexpr double minimumContrast = 7.0;

/** The contrast of @p a against @p b by WCAG's relative luminance: 1 (alike) to 21. */
double contrast(const QColor &a, const QColor &b);

/**
 * The pairs of colour roles that the program shows text with, the text's role first and its
 * background's second: the windows' text, the boxes' text, the buttons' captions, selected
 * text, and the mark of a wrong answer (the Link role) on a label and on a box.
 */
const std::vector<std::pair<QPalette::ColorRole, QPalette::ColorRole>> &textRoles();

/**
 * The palette ハイコントラスト shows for a desktop whose palette is @p desktop: the desktop's
 * own if each pair of textRoles() has at least minimumContrast in every colour group, else the
 * program's own, white on black with yellow marks on a dark desktop, black on white with dark
 * red marks on a light one.
 */
QPalette highContrastPalette(const QPalette &desktop);

/** Shows @p window and its controls in high contrast (true) or in the design's colours. */
void follow(QWidget &window, bool desktop);
/** The palette the design gives @p widget, whichever colours are shown. */
QPalette designPalette(const QWidget &widget);
/** Gives @p widget @p palette as its design's: shown now unless its window is in high contrast. */
void setDesignPalette(QWidget &widget, const QPalette &palette);
/**
 * The colour that marks the wrong part of an answer on @p widget: the design's orange-red, or in
 * high contrast the palette's Link colour.
 */
QColor markColour(const QWidget &widget);

} // namespace DesktopColours
