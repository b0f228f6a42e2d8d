// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "check/classresults.h"

#include <QJsonObject>
#include <QList>

namespace ClassResults {

/**
 * @brief The class's answers as the school's record store holds them ("answered" statements
 * of KUMIRO), one student a learner account, each student's answers in the order answered and
 * counted as their results logs count them: the class summary of the store is the one of the
 * logs. A statement that is not a KUMIRO answer is left out.
 */
ClassLogs fromStatements(const QList<QJsonObject> &statements);

} // namespace ClassResults
