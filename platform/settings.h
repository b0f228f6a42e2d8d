// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/seam.h"
#include "tfont.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

/**
 * The learner's choices kept from one run to the next, in the user's config folder
 * (kumiro/kumiro.conf). A key that was never written gives the fallback, so that without
 * settings every control does what the design says.
 */
namespace Settings {

QVariant value(const QString &key, const QVariant &fallback = {});
bool contains(const QString &key);
/**
 * The whole number kept under @p key, brought into [@p smallest, @p largest], the range the menus
 * can set: a settings file edited by hand must not give a size that no menu offers. None when
 * no number is kept there.
 */
std::optional<int> number(const QString &key, int smallest, int largest);
void setValue(const QString &key, const QVariant &value);
void remove(const QString &key);
/**
 * A font kept under @p key, or none (an empty name) when none was kept; its size is brought into
 * the sizes the font dialog lists (6 to 72 points).
 */
TFont font(const QString &key);
void setFont(const QString &key, const TFont &font);
/** Forgets every setting. */
void clear();

/** Tests keep the settings in a file of their own here, until the restorer goes. */
SeamRestorer setLocation(std::function<QString()> location);

} // namespace Settings
