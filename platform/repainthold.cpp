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
    // Enabling again only asks for a later repaint, and Qt drops that request when an update
    // request already came during the hold (while the wait inside let events through): the
    // window would then stay unpainted until something else repaints it. Painting at once
    // cannot be lost.
    for (const QPointer<QWidget> &window : std::as_const(m_held)) {
        if (!window)
            continue;
        window->setUpdatesEnabled(true);
        window->repaint();
    }
}
