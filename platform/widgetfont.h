// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "tfont.h"

class QColor;
class QWidget;

// How a TFont is stored in a widget: its QFont in pixels and the text colour role of its palette.
TFont widgetFont(const QWidget &widget);
/** The widget's font at a height of @p pixels, without measuring the height it has now. */
TFont widgetFont(const QWidget &widget, int pixels);
void applyWidgetFont(QWidget &widget, const TFont &font);
/** The colour the widget draws its text in, active or not. */
void applyTextColor(QWidget &widget, const QColor &color);
