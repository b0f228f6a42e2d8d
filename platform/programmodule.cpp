// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "programmodule.h"

#include "programplace.h"

#include <QLibrary>
#include <QSet>

QFunctionPointer programModuleEntry(const QString &name, const char *role, const char *symbol)
{
    const QString path = programPlace().moduleFolder + QLatin1Char('/') + name
        + QStringLiteral(KUMIRO_MODULE_SUFFIX);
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
