// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "buttonface.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// The smallest share of the button's font a caption is drawn at before it takes two lines.
constexpr double kSmallestShare = 0.6;
// Below this a caption is no longer readable; it is drawn at this size whatever the width.
constexpr int kSmallestPixels = 6;

// Builds the option the way a push button describes itself to the style. The bevel and contents
// rect used here then match Qt's own drawing.
QStyleOptionButton buttonOption(const QAbstractButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.features = QStyleOptionButton::None;
    if (const auto *push = qobject_cast<const QPushButton *>(&button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    }
    // Down buttons paint sunken, and only buttons that are not flat paint raised.
    if (button.isDown())
        option.state |= QStyle::State_Sunken;
    else if (!(option.features & QStyleOptionButton::Flat))
        option.state |= QStyle::State_Raised;
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    return option;
}

// The caption cut into two lines at the blank nearest its middle, or nothing without a blank.
QStringList twoLines(const QString &text)
{
    // Picks the blank nearest text.size()/2, and the strict `<` keeps the earlier one on a tie.
    // For "Move to end" (size 11, middle 5), the blanks are at 4 and 7, which gives "Move" / "to
    // end".
    int best = -1;
    for (int k = 0; k < text.size(); ++k) {
        if (text[k] == QLatin1Char(' ')
            && (best < 0 || qAbs(k - text.size() / 2) < qAbs(best - text.size() / 2)))
            best = k;
    }
    if (best < 0)
        return {};
    return {text.left(best), text.mid(best + 1)};
}

} // namespace

// Parented to the button, the face is destroyed with it.
ButtonFace::ButtonFace(QAbstractButton *button)
    : QObject(button)
    , m_button(button)
{
    button->installEventFilter(this);
}

void ButtonFace::setMark(const QString &mark)
{
    m_mark = mark;
    m_button->update();
}

void ButtonFace::setFitsCaption(bool fits)
{
    m_fitsCaption = fits;
    m_button->update();
}

ButtonFace::Fit ButtonFace::captionFit() const
{
    const QFont font = m_button->font();
    // Uses the font's pixel size if it has one, otherwise the size its point size comes to on
    // screen.
    const int designed = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // "&&" shows as one "&", so it is measured that way.
    const QString text = QString(m_button->text()).replace(QLatin1String("&&"), QLatin1String("&"));
    const QStyleOptionButton option = buttonOption(*m_button);
    const QRect room
        = m_button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, m_button);
    // A size fits when every line is within the room's width and the lines' total spacing is
    // within its height.
    const auto fits = [&](int pixels, const QStringList &lines) {
        QFont sized = font;
        sized.setPixelSize(pixels);
        const QFontMetrics metrics(sized);
        for (const QString &line : lines) {
            if (metrics.horizontalAdvance(line) > room.width())
                return false;
        }
        return metrics.lineSpacing() * lines.size() <= room.height();
    };
    // Tries in order: the designed size on one line, then smaller sizes on one line down to
    // smallest, then two lines from the designed size down to smallest. With a designed size of
    // 12, smallest is max(6, 7) = 7. If none of 11…7 fits on one line and 12…7 fits on two, the
    // below-smallest loop has no sizes, and the result is 6 px on two lines when there is a blank.
    if (!m_fitsCaption || text.isEmpty() || fits(designed, {text}))
        return {designed, false};
    const int smallest = std::max(kSmallestPixels, int(designed * kSmallestShare));
    for (int pixels = designed - 1; pixels >= smallest; --pixels) {
        if (fits(pixels, {text}))
            return {pixels, false};
    }
    const QStringList lines = twoLines(text);
    for (int pixels = designed; !lines.isEmpty() && pixels >= smallest; --pixels) {
        if (fits(pixels, lines))
            return {pixels, true};
    }
    // Nothing fits at a readable size: the smallest that shows it whole.
    for (int pixels = smallest - 1; pixels > kSmallestPixels; --pixels) {
        if (fits(pixels, {text}))
            return {pixels, false};
    }
    return {kSmallestPixels, !lines.isEmpty()};
}

bool ButtonFace::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false leaves any other event, or any other object, to Qt.
    if (watched != m_button || event->type() != QEvent::Paint)
        return false;
    const QFont font = m_button->font();
    const Fit fit = captionFit();
    // Computed the same way as in captionFit. Only an untouched one-line caption counts as
    // designed.
    const bool designedSize
        = fit.pixelSize == (font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize())
        && !fit.twoLines;
    if (designedSize) {
        // Without a visible mark, a caption that fits is painted by Qt alone.
        if (m_mark.isEmpty() || !m_button->isEnabled())
            return false;
        // The button paints first (event() bypasses the filters), the mark goes on top.
        static_cast<QObject *>(m_button)->event(event);
    } else {
        paintFittedCaption(fit);
    }
    if (!m_mark.isEmpty() && m_button->isEnabled())
        paintMark();
    // Returning true keeps Qt from painting again over what was drawn here.
    return true;
}

void ButtonFace::paintFittedCaption(const Fit &fit)
{
    // The caption is taken out so the bevel is drawn without it. It is then drawn at the fitted
    // size.
    QStyleOptionButton option = buttonOption(*m_button);
    const QString text = option.text;
    option.text.clear();
    QPainter painter(m_button);
    QStyle *style = m_button->style();
    style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, m_button);
    QFont sized = m_button->font();
    sized.setPixelSize(fit.pixelSize);
    painter.setFont(sized);
    const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, m_button);
    const QString shown = fit.twoLines ? twoLines(text).join(QLatin1Char('\n')) : text;
    // TextShowMnemonic draws "&x" as an underlined x and "&&" as "&", as Qt's own caption does.
    style->drawItemText(&painter, room, Qt::AlignCenter | Qt::TextShowMnemonic, option.palette,
        m_button->isEnabled(), shown, QPalette::ButtonText);
}

void ButtonFace::paintMark()
{
    // The mark is drawn at a fixed 10 px in a 12×12 box near the top left corner, whatever the
    // button's font. It uses the disabled text colour, so it stays subdued.
    QPainter painter(m_button);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(m_button->palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(QRect(4, 2, 12, 12), Qt::AlignLeft | Qt::AlignTop, m_mark);
}
