// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Linked into every program of the windows' tests: Qt's standard paths are those of test mode,
// and the settings and the learning history go to files of this test program alone, so that
// tests running side by side never meet, and none touches the user's own.
#include "platform/settings.h"
#include "study/historystore.h"

#include <QStandardPaths>
#include <errno.h>

namespace {
const struct TestSettings
{
    TestSettings() { QStandardPaths::setTestModeEnabled(true); }
    SeamRestorer location = Settings::setLocation([] {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/kumiro-tests/%1.conf")
                  .arg(QString::fromLocal8Bit(program_invocation_short_name));
    });
    SeamRestorer history = HistoryStore::setLocation([] {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/kumiro-tests/%1/history.sqlite")
                  .arg(QString::fromLocal8Bit(program_invocation_short_name));
    });
} testSettings;
} // namespace
