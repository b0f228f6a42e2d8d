// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tlabel.h"

#include "desktopcolours.h"
#include "problem/cp932codec.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
// Calls a function when its object receives events of one type.
class EventWatch : public QObject
{
public:
    EventWatch(QObject *watched, QEvent::Type type, std::function<void()> handler)
        : m_type(type)
        , m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_handler();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};
} // namespace

TLabel::TLabel(QLabel *label)
    : TControl(label)
    , m_caption(encodeCp932(label->text()))
    , m_autoSize(label->property("autoSize").toBool())
{
    label->setTextFormat(Qt::PlainText);
    adjustBounds();
    // The mark's colour is the palette's in high contrast: it follows when that is switched.
    m_paletteWatch.reset(new EventWatch(label, QEvent::PaletteChange, [this] {
        if (m_mark)
            showMark();
    }));
}

QLabel *TLabel::label() const
{
    return static_cast<QLabel *>(widget());
}

void TLabel::setCaption(const Cp932String &caption)
{
    m_caption = caption;
    m_mark.reset();
    label()->setTextFormat(Qt::PlainText);
    label()->setText(decodeCp932(caption));
    adjustBounds();
}

void TLabel::setMarkedCaption(
    const Cp932String &caption, std::size_t markFrom, const std::vector<std::size_t> &emptyGroupsAt)
{
    m_caption = caption;
    // The bytes from @p from to @p to as HTML, with the blank sign where an empty group stands.
    const auto shown = [&](std::size_t from, std::size_t to, bool lastPart) {
        QString html;
        std::size_t at = from;
        for (const std::size_t group : emptyGroupsAt) {
            if (group < from || group > to || (group == to && !lastPart))
                continue;
            html += decodeCp932(caption.mid(at, group - at)).toHtmlEscaped() + QChar(0x2423);
            at = group;
        }
        return html + decodeCp932(caption.mid(at, to - at)).toHtmlEscaped();
    };
    markFrom = std::min(markFrom, caption.size());
    m_mark = {shown(0, markFrom, false), shown(markFrom, caption.size(), true)};
    showMark();
}

void TLabel::showMark()
{
    label()->setTextFormat(Qt::RichText);
    // pre-wrap keeps the answer's blanks, which count, as the plain caption shows them.
    label()->setText(
        QStringLiteral("<p style=\"white-space:pre-wrap\">%1<span style=\"color:%2;"
                       "text-decoration:underline\">%3</span></p>")
            .arg(m_mark->right, DesktopColours::markColour(*label()).name(), m_mark->wrong));
    adjustBounds();
}

void TLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    adjustBounds();
}

void TLabel::fontChanged()
{
    adjustBounds();
}

void TLabel::adjustBounds()
{
    if (!m_autoSize || label()->wordWrap())
        return;
    const QFontMetrics metrics(label()->font());
    const QSize text(metrics.horizontalAdvance(label()->text()), metrics.height());
    const QRect old = label()->geometry();
    const int left
        = label()->alignment() & Qt::AlignRight ? old.right() + 1 - text.width() : old.left();
    label()->setGeometry(left, old.top(), text.width(), text.height());
}
