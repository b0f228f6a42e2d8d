// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tmenuitem.h"

#include "dispatch.h"

#include <QAction>
#include <QMenu>

TMenuItem::TMenuItem(QAction *action)
    : m_action(action)
{
    // A command item's triggered signal runs onClick through dispatchEvent; an empty onClick is
    // skipped.
    QObject::connect(action, &QAction::triggered, action, [this] {
        if (onClick)
            dispatchEvent(onClick);
    });
}

TMenuItem::TMenuItem(QMenu *submenu)
    : m_action(submenu->menuAction())
{
    // For a submenu, aboutToShow takes the place of choosing: onClick runs each time just before
    // the submenu opens.
    QObject::connect(submenu, &QMenu::aboutToShow, submenu, [this] {
        if (onClick)
            dispatchEvent(onClick);
    });
}

bool TMenuItem::enabled() const
{
    return m_action->isEnabled();
}

void TMenuItem::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

void TMenuItem::click()
{
    // For a submenu item, aboutToShow is emitted directly, which runs onClick without opening the
    // menu on screen.
    if (QMenu *submenu = m_action->menu())
        emit submenu->aboutToShow();
    else
        m_action->trigger();
}

bool TMenuItem::checked() const
{
    return m_action->isChecked();
}

void TMenuItem::setChecked(bool checked)
{
    m_action->setChecked(checked);
}

void TMenuItem::setHint(const QString &hint)
{
    m_action->setToolTip(hint);
    // A QMenu shows tooltips only when it allows them. Each menu holding this action turns them on
    // for a non-empty hint and off for an empty one, and that setting covers all of that menu's
    // items.
    for (QObject *shownIn : m_action->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(shownIn))
            menu->setToolTipsVisible(!hint.isEmpty());
    }
}
