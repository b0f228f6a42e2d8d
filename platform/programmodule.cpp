// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "programmodule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QSet>

namespace {

QString &folderSlot()
{
    static QString instance;
    return instance;
}

QString moduleFolder()
{
    if (!folderSlot().isEmpty())
        return folderSlot();
    const bool installed
        = QCoreApplication::applicationDirPath() == QStringLiteral(KUMIRO_INSTALLED_BINDIR);
    return QString::fromLocal8Bit(installed ? KUMIRO_MODULES_INSTALLED : KUMIRO_MODULES_BUILT);
}

} // namespace

QFunctionPointer programModuleEntry(const QString &fileName, const char *role, const char *symbol)
{
    const QString path = moduleFolder() + QLatin1Char('/') + fileName;
    QLibrary module(path);
    // The module stays loaded: QLibrary unloads only when asked.
    if (const QFunctionPointer entry = module.resolve(symbol))
        return entry;
    // A window built again must not repeat what the log already says.
    static QSet<QString> told;
    if (!told.contains(path)) {
        told.insert(path);
        qWarning("kumiro: the %s module %s cannot be loaded: %s", role, qPrintable(path),
            qPrintable(module.errorString()));
    }
    return nullptr;
}

SeamRestorer setProgramModuleFolder(QString folder)
{
    return SeamRestorer::replace(folderSlot(), std::move(folder));
}
