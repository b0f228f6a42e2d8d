// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tlabel.h"

#include "problem/cp932codec.h"

#include <QFontMetrics>
#include <QLabel>

TLabel::TLabel(QLabel *label)
    : TControl(label)
    , m_caption(encodeCp932(label->text()))
    , m_autoSize(label->property("autoSize").toBool())
{
    label->setTextFormat(Qt::PlainText);
    adjustBounds();
}

QLabel *TLabel::label() const
{
    return static_cast<QLabel *>(widget());
}

void TLabel::setCaption(const Cp932String &caption)
{
    m_caption = caption;
    label()->setText(decodeCp932(caption));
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
