// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QCursor>
#include <QList>
#include <QString>
#include <optional>

// The screen's table of cursors, which controls name by number. A number that the table does
// not hold shows the default arrow.

/** Puts a cursor into the table under its number, in place of the one that the number held. */
void setScreenCursor(int number, const QCursor &cursor);
void removeScreenCursor(int number);
QCursor screenCursor(int number);
QList<int> screenCursorNumbers();

/**
 * A cursor from the program's resources: an XPM picture whose header names the hot spot
 * ("w h colours chars x y"); without one the hot spot is the centre. Nothing if it does not load.
 */
std::optional<QCursor> loadCursorResource(const QString &path);
