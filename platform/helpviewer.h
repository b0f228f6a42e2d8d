// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>
#include <memory>

class QTextBrowser;

/**
 * The program's help window: one for the whole program, showing an HTML help file from its
 * contents (its start), brought to the front when asked for again.
 */
class HelpViewer
{
public:
    HelpViewer();
    ~HelpViewer();
    HelpViewer(const HelpViewer &) = delete;
    HelpViewer &operator=(const HelpViewer &) = delete;

    /** Shows @p path from its start; throws a Failure when it cannot be read. */
    void showContents(const QString &path);
    bool visible() const;
    QString shownFile() const { return m_shownFile; }

private:
    std::unique_ptr<QTextBrowser> m_window;
    QString m_shownFile;
};
