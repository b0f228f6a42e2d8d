// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

/**
 * @brief The xAPI identifiers of KUMIRO's statements, in one place: the history writes them
 * (study/xapistatement.h) and the class summary reads them back (check/statementresults.h).
 */
namespace XapiTerms {

inline const QString kAnswered = QStringLiteral("http://adlnet.gov/expapi/verbs/answered");
inline const QString kCompleted = QStringLiteral("http://adlnet.gov/expapi/verbs/completed");
/** @brief Result extensions: whether the hint was shown, whether the answer was typed, and the
 * sentence as built, which the class view counts as the results log does. */
inline const QString kHintUsed = QStringLiteral("urn:kumiro:result:hint");
inline const QString kTyped = QStringLiteral("urn:kumiro:result:typing");
inline const QString kSentence = QStringLiteral("urn:kumiro:result:sentence");

} // namespace XapiTerms
