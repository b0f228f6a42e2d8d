// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <unistd.h>

namespace {

class FirstPaintReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that it runs once the paint event has been handled and flushed.
            QMetaObject::invokeMethod(
                this,
                [] {
                    if (::write(STDOUT_FILENO, "p", 1) != 1)
                        qFatal("start-up probe: nobody listens");
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void reportFirstPaint(QWidget &window)
{
    window.installEventFilter(new FirstPaintReporter(&window));
}
