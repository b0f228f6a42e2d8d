// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "repainthold.h"

#include <QApplication>

RepaintHold::RepaintHold()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->updatesEnabled()) {
            window->setUpdatesEnabled(false);
            m_held << window;
        }
    }
}

RepaintHold::~RepaintHold()
{
    // Enabling again schedules a repaint of the whole window.
    for (const QPointer<QWidget> &window : std::as_const(m_held)) {
        if (window)
            window->setUpdatesEnabled(true);
    }
}
