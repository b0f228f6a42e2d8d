// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

/**
 * Tells a control what the pointer does over its widget, as the windows expect it. Enter and
 * leave come in pairs, and an enter comes before a press. While a button is held they follow
 * the pointer across the widget's edge, where Qt would hold them back until the release. The
 * second press of a double-click is a press like the first.
 */
class MouseTracker : public QObject
{
    Q_OBJECT
public:
    explicit MouseTracker(QWidget &widget);

    std::function<void()> onEnter;
    std::function<void()> onLeave;
    std::function<void()> onPress;
    /** Where the pointer was released, in the widget's coordinates. */
    std::function<void(QPoint)> onRelease;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTo(bool inside);
    static void run(const std::function<void()> &handler);

    QWidget &m_widget;
    bool m_inside = false;
};
