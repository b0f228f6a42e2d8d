// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QObject>
#include <QString>

class QWidget;

/**
 * Paints a small key name in the top left corner of a widget after the widget has painted
 * itself, while the widget is enabled. The mark is no part of the widget's text, so captions
 * from a problem file stay as they are.
 */
class KeyMark : public QObject
{
public:
    KeyMark(QWidget *widget, const QString &mark);
    /** An empty mark paints nothing. */
    void setMark(const QString &mark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    QString m_mark;
};
