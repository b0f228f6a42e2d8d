// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "study/xapistatement.h"

#include <QString>

/**
 * @brief What a teacher set up for the school's record store, kept in the settings file. The
 * secret is never kept here: it goes to the desktop's secret store (SecretStore).
 */
struct ReportSettings
{
    QString endpoint;
    QString key;
    QString caFile;
    LearnerAccount learner;

    /** @brief Whether statements are made and sent: an endpoint and an account are set. */
    bool isSet() const { return !endpoint.isEmpty() && learner.isSet(); }
    /** @brief What the settings file keeps; nothing at all before a teacher saves. */
    static ReportSettings load();
    void save() const;
    /** @brief Why these settings cannot be used, or empty. */
    QString problem() const;
};
