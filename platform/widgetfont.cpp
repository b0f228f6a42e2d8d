// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "widgetfont.h"

#include "desktopcolours.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QWidget>

namespace {

// Buttons draw their text in ButtonText, edit boxes in Text, everything else in WindowText.
QPalette::ColorRole textRole(const QWidget &widget)
{
    if (qobject_cast<const QAbstractButton *>(&widget))
        return QPalette::ButtonText;
    if (qobject_cast<const QLineEdit *>(&widget) || qobject_cast<const QComboBox *>(&widget))
        return QPalette::Text;
    return QPalette::WindowText;
}

int pixelHeight(const QWidget &widget)
{
    const QFont font = widget.font();
    // A font set in pixels reports that size. One set in points reports -1, so QFontInfo resolves
    // the pixel height the font really gets.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return QFontInfo(font).pixelSize();
}

} // namespace

TFont widgetFont(const QWidget &widget)
{
    return widgetFont(widget, pixelHeight(widget));
}

// Only the height comes from the pixels argument. The colour is read from the active group of the
// design palette, for the role textRole picks for this kind of widget.
TFont widgetFont(const QWidget &widget, int pixels)
{
    const QFont font = widget.font();
    TFont result;
    result.name = font.family();
    result.height = pixels;
    result.bold = font.bold();
    result.italic = font.italic();
    result.underline = font.underline();
    result.strikeOut = font.strikeOut();
    result.color = DesktopColours::designPalette(widget).color(QPalette::Active, textRole(widget));
    return result;
}

void applyWidgetFont(QWidget &widget, const TFont &font)
{
    QFont qfont = widget.font();
    qfont.setFamily(font.name);
    // setPixelSize needs a positive value, so heights of zero or below become 1.
    qfont.setPixelSize(qMax(1, font.height));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    widget.setFont(qfont);
    // An invalid colour leaves the text colour as it was, so such a font changes only the face.
    if (font.color.isValid())
        applyTextColor(widget, font.color);
}

void applyTextColor(QWidget &widget, const QColor &color)
{
    QPalette palette = DesktopColours::designPalette(widget);
    const QPalette::ColorRole role = textRole(widget);
    // Both the active and inactive groups get the colour, so the text keeps it when the window
    // loses focus. The change goes through the design palette, not straight into the widget.
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
    DesktopColours::setDesignPalette(widget, palette);
}
