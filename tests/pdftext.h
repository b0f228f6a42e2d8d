// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// PDFs read back as a reader sees them, through poppler's command-line tools.
namespace PdfText {

// The standard output of a poppler tool, or an empty string when it fails.
inline QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, in reading order (pdftotext).
inline QStringList pages(const QString &pdf)
{
    return tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
        .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

} // namespace PdfText
