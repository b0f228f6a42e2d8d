// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>

// The main window's settings, by their names in the settings file.
namespace SettingKeys {
inline const QString japaneseSize = QStringLiteral("font/japaneseSize");
inline const QString englishSize = QStringLiteral("font/englishSize");
inline const QString englishFont = QStringLiteral("font/english");
inline const QString typeAnswer = QStringLiteral("study/typeAnswer");
inline const QString speak = QStringLiteral("study/speak");
inline const QString slowSpeech = QStringLiteral("study/slowSpeech");
inline const QString voiceGuide = QStringLiteral("study/voiceGuide");
inline const QString highContrast = QStringLiteral("study/highContrast");

// The sizes the Japanese and English size menus offer, in points.
inline constexpr int smallestSize = 12;
inline constexpr int largestSize = 20;
inline const QString dayStartHour = QStringLiteral("study/dayStartHour");
} // namespace SettingKeys
