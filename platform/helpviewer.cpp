// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "helpviewer.h"

#include "problem/wholefile.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace {
constexpr QSize kHelpWindowSize(640, 560);
}

HelpViewer::HelpViewer() = default;
HelpViewer::~HelpViewer() = default;

void HelpViewer::showContents(const QString &path)
{
    const QByteArray html = WholeFile::read(path);
    if (!m_window) {
        m_window = std::make_unique<QTextBrowser>();
        m_window->setWindowTitle(QStringLiteral("KUMIRO ヘルプ"));
        m_window->resize(kHelpWindowSize);
        // Links to the web go to the browser; the help's own links stay in the window.
        m_window->setOpenExternalLinks(true);
    }
    m_window->setSearchPaths({QFileInfo(path).absolutePath()});
    m_window->setHtml(QString::fromUtf8(html));
    m_window->moveCursor(QTextCursor::Start);
    m_shownFile = path;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool HelpViewer::visible() const
{
    return m_window && m_window->isVisible();
}
