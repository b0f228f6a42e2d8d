// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "formwindow.h"

#include "tform.h"

#include <QCloseEvent>

FormWindow::FormWindow(TForm &form)
    : m_form(form)
{
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    bool accept = true;
    // handleClose may set accept to false, and then the window stays open.
    m_form.handleClose(accept);
    event->setAccepted(accept);
}

void FormWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Shows the window system makes itself are passed over.
    if (!event->spontaneous())
        m_form.handleShow();
}
