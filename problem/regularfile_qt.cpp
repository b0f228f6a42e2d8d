// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>

// For systems whose pipes and devices live outside the folders of files (Windows), a look
// before the open is enough; file names there are Unicode, as Qt takes them.
bool openRegularFile(QFile &file, const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}
