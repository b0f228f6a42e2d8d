// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace {
// Tests set this function through setLocation(). A function-local static exists before any call
// and is empty by default, and then store() falls back to the user's config folder.
std::function<QString()> &location()
{
    static std::function<QString()> location;
    return location;
}

// A fresh QSettings per call: they share one cache per file, and a write is seen at once.
QSettings store()
{
    // A set location is asked for on every call, so a path set by a test takes effect at the next
    // read or write.
    const QString file = location()
        ? location()()
        : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/kumiro/kumiro.conf");
    return QSettings(file, QSettings::IniFormat);
}
// The sizes QFontDialog lists (QFontDatabase::standardSizes).
constexpr int kSmallestFontPoints = 6;
constexpr int kLargestFontPoints = 72;

// Reads a kept value as a whole number and clamps it into range. With a range of 6 to 72, a kept
// "200" gives 72 and a kept "abc" gives none. The value is read as qlonglong so that a number
// beyond int's range is clamped rather than wrapped.
std::optional<int> clampedNumber(const QVariant &kept, int smallest, int largest)
{
    bool ok = false;
    const qlonglong number = kept.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<int>(std::clamp<qlonglong>(number, smallest, largest));
}

} // namespace

namespace Settings {

QVariant value(const QString &key, const QVariant &fallback)
{
    return store().value(key, fallback);
}

bool contains(const QString &key)
{
    return store().contains(key);
}

std::optional<int> number(const QString &key, int smallest, int largest)
{
    return clampedNumber(store().value(key), smallest, largest);
}

void setValue(const QString &key, const QVariant &value)
{
    store().setValue(key, value);
}

void remove(const QString &key)
{
    store().remove(key);
}

// Reads the fields that setFont() writes into the same group. A missing name gives an empty name,
// missing flags give false, and a missing colour gives an invalid QColor.
TFont font(const QString &key)
{
    QSettings settings = store();
    settings.beginGroup(key);
    TFont font;
    font.name = settings.value(QStringLiteral("name")).toString();
    // The bounds come from TFonts set to 6 and 72 points, so they are in whatever unit height is
    // kept in.
    TFont smallest;
    smallest.setSize(kSmallestFontPoints);
    TFont largest;
    largest.setSize(kLargestFontPoints);
    // A missing or non-numeric height leaves the default TFont's height in place.
    font.height
        = clampedNumber(settings.value(QStringLiteral("height")), smallest.height, largest.height)
              .value_or(font.height);
    font.bold = settings.value(QStringLiteral("bold")).toBool();
    font.italic = settings.value(QStringLiteral("italic")).toBool();
    font.underline = settings.value(QStringLiteral("underline")).toBool();
    font.strikeOut = settings.value(QStringLiteral("strikeOut")).toBool();
    font.color = QColor(settings.value(QStringLiteral("color")).toString());
    return font;
}

void setFont(const QString &key, const TFont &font)
{
    QSettings settings = store();
    settings.beginGroup(key);
    settings.setValue(QStringLiteral("name"), font.name);
    settings.setValue(QStringLiteral("height"), font.height);
    settings.setValue(QStringLiteral("bold"), font.bold);
    settings.setValue(QStringLiteral("italic"), font.italic);
    settings.setValue(QStringLiteral("underline"), font.underline);
    settings.setValue(QStringLiteral("strikeOut"), font.strikeOut);
    // An invalid colour (the system's) is kept as an empty name.
    settings.setValue(
        QStringLiteral("color"), font.color.isValid() ? font.color.name() : QString());
}

void clear()
{
    store().clear();
}

SeamRestorer setLocation(std::function<QString()> newLocation)
{
    return SeamRestorer::replace(location(), std::move(newLocation));
}

} // namespace Settings
