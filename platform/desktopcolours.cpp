// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "desktopcolours.h"

#include <QApplication>
#include <QColor>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// Set on the top-level window only; follows() reads it through widget.window(), so every control
// asks its own window, and a window that never had it set reads as false.
constexpr const char *kFollows = "followsDesktopColours"; // on the window
// Set on a widget while its window follows and the design gave it a palette of its own, the window
// itself included; it holds that palette for follow(false) to put back.
constexpr const char *kDesign = "designPalette"; // on each control, while the window follows
// A dark orange-red that stays distinct from black for the common kinds of colour blindness.
constexpr QRgb kDesignMark = 0xd55e00;

bool follows(const QWidget &widget)
{
    return widget.window()->property(kFollows).toBool();
}

// WCAG relative luminance: each sRGB channel is made linear, divided by 12.92 up to 0.04045 and
// put through the 2.4 power curve above that, then weighted by green's large share; white gives 1,
// black 0.
double luminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

// Every text pair is checked in all three colour groups, so a theme that is readable when active
// but faint when disabled still fails, and the first pair under minimumContrast ends the check.
bool givesContrast(const QPalette &palette)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto &[text, background] : DesktopColours::textRoles()) {
            if (DesktopColours::contrast(
                    palette.color(group, text), palette.color(group, background))
                < DesktopColours::minimumContrast)
                return false;
        }
    }
    return true;
}

// The program's own: the text at the far end of the scale from its background, the disabled
// text and the marks still at 7:1 or more.
QPalette ownPalette(bool dark)
{
    const QColor background = dark ? Qt::black : Qt::white;
    const QColor text = dark ? Qt::white : Qt::black;
    const QColor disabled = dark ? QColor(0xa0, 0xa0, 0xa0) : QColor(0x50, 0x50, 0x50);
    const QColor mark = dark ? QColor(Qt::yellow) : QColor(0xa0, 0x00, 0x00);
    // This constructor fills every colour group alike; the loops below then overwrite roles in all
    // groups, and only the later Disabled setting tells the groups apart.
    QPalette palette(
        text, background, text, disabled, disabled, text, text, background, background);
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase,
             QPalette::Button, QPalette::ToolTipBase})
        palette.setColor(role, background);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
             QPalette::ToolTipText, QPalette::BrightText})
        palette.setColor(role, text);
    // This must come after the loop above, which sets these roles in every group and would
    // otherwise overwrite the disabled grey.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::PlaceholderText, disabled);
    // On a dark desktop the selection is the yellow mark with black text on it; on a light one it
    // is navy with white text.
    palette.setColor(QPalette::Highlight, dark ? mark : QColor(0x00, 0x00, 0x80));
    palette.setColor(QPalette::HighlightedText, dark ? Qt::black : Qt::white);
    palette.setColor(QPalette::Link, mark);
    palette.setColor(QPalette::LinkVisited, mark);
    return palette;
}
} // namespace

namespace DesktopColours {

// Both luminances get 0.05 added, so black against white gives (1 + 0.05) / (0 + 0.05) = 21, and
// the order of the arguments does not matter.
double contrast(const QColor &a, const QColor &b)
{
    // By value: std::minmax of two temporaries would hand back references to them.
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Built once on first call; the returned reference stays valid for the rest of the run.
const std::vector<std::pair<QPalette::ColorRole, QPalette::ColorRole>> &textRoles()
{
    static const std::vector<std::pair<QPalette::ColorRole, QPalette::ColorRole>> roles {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::Link, QPalette::Window},
        {QPalette::Link, QPalette::Base},
    };
    return roles;
}

QPalette highContrastPalette(const QPalette &desktop)
{
    if (givesContrast(desktop))
        return desktop;
    // A desktop is dark when its window background is darker than its window text: a grey window
    // with black text counts as light and gets black on white.
    const bool dark = luminance(desktop.color(QPalette::Window))
        < luminance(desktop.color(QPalette::WindowText));
    return ownPalette(dark);
}

void follow(QWidget &window, bool desktop)
{
    // Returning when nothing changes keeps a second call from storing the palettes already shown
    // as the design's.
    if (follows(window) == desktop)
        return;
    window.setProperty(kFollows, desktop);
    // Read before the loop, which puts back and then clears the window's own stored palette when
    // the design returns.
    const bool windowHasDesign = window.property(kDesign).isValid();
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.prepend(&window);
    for (QWidget *widget : widgets) {
        if (desktop) {
            // A widget without a palette of its own inherits and needs nothing kept.
            if (!widget->testAttribute(Qt::WA_SetPalette))
                continue;
            widget->setProperty(kDesign, QVariant::fromValue(widget->palette()));
            widget->setPalette(QPalette()); // nothing of its own: the window's, inherited
        } else if (const QVariant design = widget->property(kDesign); design.isValid()) {
            // Clearing the property afterwards lets designPalette() fall back to the widget's
            // palette again.
            widget->setPalette(design.value<QPalette>());
            widget->setProperty(kDesign, QVariant());
        }
    }
    // The desktop's colours where they give the contrast, inherited as they change; else ours.
    if (desktop) {
        const QPalette shown = highContrastPalette(QApplication::palette());
        // Where the desktop's palette is shown unchanged, the window keeps no palette of its own,
        // so it goes on following the application's palette when the theme changes.
        if (shown != QApplication::palette())
            window.setPalette(shown);
    } else if (!windowHasDesign) {
        // A window that had a design palette got it back in the loop; one without it drops the
        // high-contrast palette and inherits again.
        window.setPalette(QPalette());
    }
}

QPalette designPalette(const QWidget &widget)
{
    const QVariant design = widget.property(kDesign);
    return design.isValid() ? design.value<QPalette>() : widget.palette();
}

void setDesignPalette(QWidget &widget, const QPalette &palette)
{
    // While the window follows, the palette is only stored; follow(false) shows it later.
    if (follows(widget))
        widget.setProperty(kDesign, QVariant::fromValue(palette));
    else
        widget.setPalette(palette);
}

QColor markColour(const QWidget &widget)
{
    // While following, the Link colour comes from whatever palette is shown now: the desktop's, or
    // ownPalette's yellow or dark red.
    return follows(widget) ? widget.palette().color(QPalette::Link) : QColor(kDesignMark);
}

} // namespace DesktopColours
