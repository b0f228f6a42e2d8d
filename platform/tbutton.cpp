// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tbutton.h"

#include "cp932codec.h"
#include "dispatch.h"

#include <QAbstractButton>

TButton::TButton(QAbstractButton *button)
    : TControl(button)
    , m_caption(encodeCp932(button->text()))
    , m_literalCaption(button->property("literalCaption").toBool())
{
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
        if (onClick)
            dispatchEvent(onClick);
    });
}

QAbstractButton *TButton::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

void TButton::setCaption(const Cp932String &caption)
{
    m_caption = caption;
    QString text = decodeCp932(caption);
    if (m_literalCaption)
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
    button()->setText(text);
}

void TButton::click()
{
    button()->click();
}
