// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>
#include <functional>

class QAction;
class QMenu;

/**
 * An item of a window's main menu. An item with a submenu raises onClick each time its
 * submenu opens, as a command item does when it is chosen.
 */
class TMenuItem
{
public:
    explicit TMenuItem(QAction *action);
    explicit TMenuItem(QMenu *submenu);
    TMenuItem(const TMenuItem &) = delete;
    TMenuItem &operator=(const TMenuItem &) = delete;

    bool enabled() const;
    void setEnabled(bool enabled);
    /** A check item's mark; choosing the item turns it over before onClick runs. */
    bool checked() const;
    void setChecked(bool checked);
    /** Why the item cannot be chosen, shown as its tooltip; empty for none. */
    void setHint(const QString &hint);

    std::function<void()> onClick;

    /** Chooses the item (or opens its submenu) as the user would. */
    void click();

private:
    QAction *m_action;
};
