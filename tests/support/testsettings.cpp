// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Linked into every program of the windows' tests: Qt's standard paths are those of test mode,
// and the settings and the learning history go to files of this test program alone, so that
// tests running side by side never meet, and none touches the user's own.
#include "platform/settings.h"
#include "study/historystore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The files are named after the test program, known once the application object is made.
QString testProgramName()
{
    if (!QCoreApplication::instance())
        qFatal("the settings or the history were used before the application object was made");
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

const struct TestSettings
{
    TestSettings() { QStandardPaths::setTestModeEnabled(true); }
    SeamRestorer location = Settings::setLocation([] {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/kumiro-tests/%1.conf")
                  .arg(testProgramName());
    });
    SeamRestorer history = HistoryStore::setLocation([] {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/kumiro-tests/%1/history.sqlite")
                  .arg(testProgramName());
    });
} testSettings;
} // namespace
