// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

/**
 * Holds back the painting of every visible window for as long as it lives, so that a handler
 * that waits inside (for a sound) shows its changes all at once when it is done. What was
 * painted before stays on the screen.
 */
class RepaintHold
{
public:
    RepaintHold();
    ~RepaintHold();
    RepaintHold(const RepaintHold &) = delete;
    RepaintHold &operator=(const RepaintHold &) = delete;

private:
    QList<QPointer<QWidget>> m_held;
};
