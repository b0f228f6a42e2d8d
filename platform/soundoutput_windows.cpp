// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The sound output on Windows: the system's own player, PlaySound, which needs nothing beyond
// Windows itself. The window waits out the sound's length as it does on Linux, painting but
// taking no clicks or keys.
#include "soundoutput.h"

#include "wavlength.h"

#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <type_traits>
#include <windows.h>

namespace {

// No sound of ours is this long; a file whose length cannot be read is waited for no longer.
constexpr int kLongestSoundMs = 15000;

// A sound whose length its header does not tell is waited for this long.
constexpr int kUnknownLengthMs = 1000;

} // namespace

extern "C" Q_DECL_EXPORT void kumiroPlayAndWait(const QString &path)
{
    const std::wstring name = path.toStdWString();
    // Played without waiting, so that the window goes on painting; false when the system has no
    // sound output or cannot read the file, and then there is nothing to wait for.
    if (!PlaySoundW(name.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT))
        return;
    const qint64 lengthMs = wavLengthMs(path);
    QEventLoop loop;
    QTimer::singleShot(int(qMin<qint64>(lengthMs >= 0 ? lengthMs : kUnknownLengthMs,
                           kLongestSoundMs)),
        &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The module's entry has the type the program calls it through.
static_assert(std::is_same_v<decltype(&kumiroPlayAndWait), PlayAndWait>);
