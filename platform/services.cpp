// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "services.h"

#include "problem/generator.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QUrl>

namespace {

// Each function type gets its own static slot. The clock slot is shared by currentDateTime and
// elapsedMilliseconds.
template<class Function> Function &seam()
{
    static Function instance;
    return instance;
}

Generator &generator()
{
    static Generator instance;
    return instance;
}

} // namespace

QDateTime currentDateTime()
{
    auto &source = seam<std::function<QDateTime()>>();
    return source ? source() : QDateTime::currentDateTime();
}

qint64 elapsedMilliseconds()
{
    // With a clock source set, waits are measured on that source's epoch milliseconds, so a test
    // that moves its clock also moves elapsed time.
    if (const auto &source = seam<std::function<QDateTime()>>())
        return source().toMSecsSinceEpoch();
    static QElapsedTimer steady;
    // The steady timer starts on the first call made without a source, so counts run from that
    // call onward.
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

SeamRestorer setClockSource(std::function<QDateTime()> source)
{
    return SeamRestorer::replace(seam<std::function<QDateTime()>>(), std::move(source));
}

void seedRandom(quint32 seed)
{
    generator().seed(seed);
}

int drawRandom()
{
    auto &source = seam<std::function<int()>>();
    // A set source replaces the generator completely. Seeding still changes the generator, but
    // that only shows after the source is removed.
    if (source)
        return source();
    return generator().draw();
}

SeamRestorer setRandomSource(std::function<int()> source)
{
    return SeamRestorer::replace(seam<std::function<int()>>(), std::move(source));
}

void shellOpen(const QString &target)
{
    auto &opener = seam<std::function<void(const QString &)>>();
    if (opener) {
        opener(target);
        return;
    }
    // Only a full address goes to the desktop: text without a scheme could reach the opener's
    // command line as an option.
    const QUrl url(target, QUrl::StrictMode);
    // Targets that are not a valid address with a scheme are dropped without any report.
    if (url.isValid() && !url.scheme().isEmpty())
        QDesktopServices::openUrl(url);
}

SeamRestorer setShellOpener(std::function<void(const QString &)> opener)
{
    return SeamRestorer::replace(seam<std::function<void(const QString &)>>(), std::move(opener));
}
