// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "tfont.h"

class QWidget;

/**
 * A control of a window, bound to the widget that the window's design created.
 * The windows reach their widgets only through these handles.
 */
class TControl
{
public:
    explicit TControl(QWidget *widget);
    virtual ~TControl() = default;
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    bool visible() const;
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);
    void setFocus();
    /**
     * Whether the keyboard focus can come to the control (Tab, a click). A control that stops
     * taking it while it holds it hands it to its window, never on to the next control.
     */
    void setTakesFocus(bool takesFocus);
    /** What a screen reader calls the control, where its caption does not say what it is. */
    void setSpokenName(const QString &name);
    /** A screen reader reads the control as "@p what TEXT@p unit", TEXT what it shows. */
    void speakTextAs(const QString &what, const QString &unit = {});
    /** Paints the control now, not only at the next turn of the event loop. */
    void repaint();

    int left() const;
    void setLeft(int left);
    int top() const;
    int width() const;
    int height() const;

    TFont font() const;
    virtual void setFont(const TFont &font);
    void setFontSize(int points);
    void setFontColor(const QColor &color);

    QWidget *widget() const { return m_widget; }

protected:
    /** Called after the font changed, so that self-sizing controls can follow. */
    virtual void fontChanged() { }

private:
    QWidget *m_widget;
};
