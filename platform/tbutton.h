// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "buttonface.h"
#include "problem/cp932string.h"
#include "tcontrol.h"

#include <QString>
#include <functional>

class QAbstractButton;

/**
 * A push button, a flat speed button or a button with a picture: the design decides the
 * kind, the handle gives them one face. The caption is CP932 bytes. A button whose design
 * sets "literalCaption" shows its caption as it stands, for captions that come from a
 * problem file, where "&" is text and must not become an access key; such a caption is drawn
 * smaller where it does not fit, never clipped.
 */
class TButton : public TControl
{
public:
    explicit TButton(QAbstractButton *button);

    const Cp932String &caption() const { return m_caption; }
    void setCaption(const Cp932String &caption);

    std::function<void()> onClick;

    /** Presses the button as a click would, running onClick. */
    void click();
    /**
     * Shows @p key in a corner of the button while it is enabled: the key that presses it. An
     * empty key shows none. The button is then a choice to a screen reader: read with its key,
     * and unavailable while it has no caption.
     */
    void setKeyMark(const QString &key);
    /** The pixel size and lines the caption is drawn in: smaller than the font where it would
     *  not fit. */
    ButtonFace::Fit captionFit();

private:
    QAbstractButton *button() const;

    Cp932String m_caption;
    bool m_literalCaption;
    ButtonFace *face();

    ButtonFace *m_face = nullptr; // owned by the button's widget
};
