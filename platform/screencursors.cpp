// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "screencursors.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <map>

namespace {

std::map<int, QCursor> &table()
{
    static std::map<int, QCursor> instance;
    return instance;
}

void clearTable()
{
    table().clear();
}

// The XPM values line: width, height, colours, characters per pixel and an optional hot spot.
QPoint xpmHotSpot(const QByteArray &xpm)
{
    const qsizetype open = xpm.indexOf('"', xpm.indexOf('{'));
    const qsizetype close = open < 0 ? -1 : xpm.indexOf('"', open + 1);
    if (close < 0)
        return {-1, -1};
    const QList<QByteArray> values = xpm.mid(open + 1, close - open - 1).simplified().split(' ');
    if (values.size() < 6)
        return {-1, -1};
    return {values[4].toInt(), values[5].toInt()};
}

} // namespace

void setScreenCursor(int number, const QCursor &cursor)
{
    // Cursors hold pixmaps, which must go while Qt still runs, not with the program's statics.
    qRemovePostRoutine(clearTable);
    qAddPostRoutine(clearTable);
    table().insert_or_assign(number, cursor);
}

void removeScreenCursor(int number)
{
    table().erase(number);
}

QCursor screenCursor(int number)
{
    const auto found = table().find(number);
    return found == table().end() ? QCursor(Qt::ArrowCursor) : found->second;
}

QList<int> screenCursorNumbers()
{
    QList<int> numbers;
    for (const auto &entry : table())
        numbers << entry.first;
    return numbers;
}

std::optional<QCursor> loadCursorResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray xpm = file.readAll();
    QImage picture;
    if (!picture.loadFromData(xpm, "XPM"))
        return std::nullopt;
    const QPoint hotSpot = xpmHotSpot(xpm);
    return QCursor(QPixmap::fromImage(picture), hotSpot.x(), hotSpot.y());
}
