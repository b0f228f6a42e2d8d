// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/scoredanswer.h"
#include "problem/xapiterms.h"
#include "study/historystore.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>

/** @brief Who the school's record store knows the learner as: an xAPI account. */
struct LearnerAccount
{
    QString homePage; ///< the school's home page, the account's system
    QString id; ///< the student's ID at the school
    QString name; ///< shown by the school's tools; may be empty
    bool isSet() const { return !homePage.isEmpty() && !id.isEmpty(); }
};

/**
 * @brief The xAPI 1.0.3 statements the drill reports to a school's learning record store, and
 * the identifiers the class view reads them back by.
 */
namespace XapiStatement {

using XapiTerms::kAnswered;
using XapiTerms::kCompleted;
using XapiTerms::kHintUsed;
using XapiTerms::kSentence;
using XapiTerms::kTyped;

/** @brief A record's activity: the same sentence pair is the same activity on every PC. */
QString itemActivity(const QString &item);
/** @brief A problem file's activity, from its name without folders, so every PC agrees. */
QString fileActivity(const QString &filePath);

/**
 * @brief The choice ids ("g1" … "g7", file order) of @p groups that make @p sentence after
 * @p head and before @p endGroup, blanks aside; empty when no order of the groups makes it.
 */
QStringList sequenceOf(const QString &sentence, const QString &head, const QStringList &groups,
    const QString &endGroup);

/** @brief One scored answer as a statement with the id @p id. */
QJsonObject answered(const LearnerAccount &learner, const HistoryAnswer &answer,
    const ScoredAnswer &scored, const QUuid &registration, const QUuid &id);

/** @brief The end of the drill @p registration of @p last's file, scored @p correct of
 * @p answered, at @p at. */
QJsonObject completed(const LearnerAccount &learner, const HistoryAnswer &last,
    const QUuid &registration, int answered, int correct, const QDateTime &at, const QUuid &id);

} // namespace XapiStatement
