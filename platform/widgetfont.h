// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "tfont.h"

class QWidget;

// How a TFont is stored in a widget: its QFont in pixels and the text colour role of its palette.
TFont widgetFont(const QWidget &widget);
void applyWidgetFont(QWidget &widget, const TFont &font);
