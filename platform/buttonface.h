// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;

/**
 * Paints what a button shows over Qt's own painting: a small key name in the top left corner
 * while the button is enabled, and, where fitting is asked for, a caption too long for the
 * button drawn smaller (down to 60 % of its font, then on two lines) instead of clipped. A
 * caption that fits is left to Qt. Neither the mark nor the fitting touches the button's text
 * or font, so captions from a problem file stay as they are.
 */
class ButtonFace : public QObject
{
public:
    explicit ButtonFace(QAbstractButton *button);

    /** An empty mark paints nothing. */
    void setMark(const QString &mark);
    void setFitsCaption(bool fits);

    /** The pixel size the caption is drawn at, and whether on two lines (for the tests). */
    struct Fit
    {
        int pixelSize = 0;
        bool twoLines = false;
    };
    Fit captionFit() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintFittedCaption(const Fit &fit);
    void paintMark();

    QAbstractButton *m_button;
    QString m_mark;
    bool m_fitsCaption = false;
};
