// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

/**
 * What a screen reader hears of the controls, where their text alone does not say what they are.
 * The names are made from what the controls show at the moment they are read, so they follow every
 * change of a caption without the windows repeating them; Qt tells the screen reader of each
 * change. A factory of accessible interfaces, installed at the first use, reads what is set here.
 */
namespace SpokenNames {

/** @p widget (a label or a button) is read as "@p what TEXT@p unit", TEXT what it shows. */
void nameByText(QWidget *widget, const QString &what, const QString &unit = {});
/** @p widget is left out of what a screen reader reads: another control's name says it. */
void leaveOut(QWidget *widget);
/**
 * @p button is a choice of the drill, read as "KEY: caption" while its key is shown; without a
 * caption it is an unavailable button that offers no action, whatever it looks like.
 */
void setChoiceKey(QAbstractButton *button, const QString &key);
/**
 * Gives @p widget a label only a screen reader finds, for a box whose name Qt takes from the label
 * beside it rather than its own (a combo box on Linux) where the design has none.
 */
void labelUnseen(QWidget *widget, const QString &name);
/** @p label is a notification: its text is spoken when announce() changes it. */
void makeAnnouncer(QLabel *label);
/** Puts @p text on the announcing @p label and tells the screen reader, even if it is the same. */
void announce(QLabel *label, const QString &text);

} // namespace SpokenNames
