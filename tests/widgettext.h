// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

// The text a control shows and the palette role its text is drawn in, for checking designs.
struct WidgetText
{
    QString text;
    QPalette::ColorRole role = QPalette::WindowText;
};

inline WidgetText widgetText(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return {label->text(), QPalette::WindowText};
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return {button->text(), QPalette::ButtonText};
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return {edit->text(), QPalette::Text};
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return {combo->currentText(), QPalette::Text};
    return {};
}
