// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The main window's study menu and the settings it keeps from one run to the next.
#include "kumiro22.h"

#include "platform/settings.h"
#include "platform/speech.h"
#include "problem/typednumber.h"
#include "settingkeys.h"
#include "study/learningday.h"
#include "ui_kumiro22.h"

#include <QActionGroup>

void TForm1::loadSettings()
{
    const TFont font = Settings::font(SettingKeys::englishFont);
    if (!font.name.isEmpty()) {
        FontDialog1.font = font;
        setEnglishFont(font);
    }
    // The file may have been edited by hand: only sizes the menus offer are taken.
    using SettingKeys::largestSize;
    using SettingKeys::smallestSize;
    if (const auto size = Settings::number(SettingKeys::englishSize, smallestSize, largestSize)) {
        englishFontSize = *size;
        fontS();
    }
    if (const auto size = Settings::number(SettingKeys::japaneseSize, smallestSize, largestSize))
        Label1.setFontSize(*size);
    TypeAnswer1.setChecked(Settings::value(SettingKeys::typeAnswer, false).toBool());
    Speak1.setChecked(Settings::value(SettingKeys::speak, false).toBool());
    const bool slow = Settings::value(SettingKeys::slowSpeech, false).toBool();
    SlowSpeech1.setChecked(slow);
    NormalSpeech1.setChecked(!slow);
    loadReadingSettings();
    buildDayStartMenu();
}

int TForm1::dayStartHour() const
{
    // A settings file edited by hand may hold anything: only an hour the menu offers counts.
    bool ok = false;
    const int hour = Settings::value(SettingKeys::dayStartHour).toInt(&ok);
    return ok ? LearningDay::validStartHour(hour) : LearningDay::kDefaultStartHour;
}

QString TForm1::openFileName() const
{
    return session ? session->fileName() : QString();
}

int TForm1::drillSize() const
{
    return readTypedNumber(ComboBox1.text());
}

// One item per hour a learning day may start at, the chosen one checked; choosing is kept.
void TForm1::buildDayStartMenu()
{
    QMenu *menu = m_ui->DayStart1;
    auto *hours = new QActionGroup(menu);
    const int chosen = dayStartHour();
    for (int hour = LearningDay::kEarliestStartHour; hour <= LearningDay::kLatestStartHour;
         ++hour) {
        QAction *item = menu->addAction(QStringLiteral("%1:00").arg(hour));
        item->setObjectName(QStringLiteral("DayStart%1").arg(hour));
        item->setCheckable(true);
        item->setChecked(hour == chosen);
        item->setActionGroup(hours);
        QObject::connect(item, &QAction::triggered, menu,
            [hour] { Settings::setValue(SettingKeys::dayStartHour, hour); });
    }
}

void TForm1::startTyping()
{
    m_typingQuestion = TypeAnswer1.checked();
    TypeEdit1.setVisible(m_typingQuestion);
    if (!m_typingQuestion)
        return;
    for (TButton *button : choiceButtons())
        button->setEnabled(false);
    TypeEdit1.setText(Cp932String());
    TypeEdit1.setFocus();
}

// Typing mode starts with the next question: the one shown keeps the way it is answered.
void TForm1::TypeAnswer1Click()
{
    Settings::setValue(SettingKeys::typeAnswer, TypeAnswer1.checked());
}

void TForm1::Speak1Click()
{
    Settings::setValue(SettingKeys::speak, Speak1.checked());
}

void TForm1::SlowSpeech1Click()
{
    SlowSpeech1.setChecked(true);
    NormalSpeech1.setChecked(false);
    Settings::setValue(SettingKeys::slowSpeech, true);
}

void TForm1::NormalSpeech1Click()
{
    SlowSpeech1.setChecked(false);
    NormalSpeech1.setChecked(true);
    Settings::setValue(SettingKeys::slowSpeech, false);
}

void TForm1::SpeakAgain1Click()
{
    speakSentence();
}

void TForm1::speakSentence(SpeechStart start)
{
    if (m_sentence.isEmpty())
        return;
    const Speech::Rate rate = SlowSpeech1.checked() ? Speech::Rate::Slow : Speech::Rate::Normal;
    if (start == SpeechStart::AfterCurrent)
        Speech::sayAfter(m_sentence, rate);
    else
        Speech::say(m_sentence, rate);
}

// Whether speech works is asked when the menu opens, not at start-up, which would pay for
// loading the engine.
void TForm1::Study1Click()
{
    const QString reason = Speech::unavailableReason();
    for (TMenuItem *item : {&Speak1, &SpeechRate1, &SpeakAgain1, &VoiceGuide1}) {
        item->setEnabled(reason.isEmpty());
        item->setHint(reason);
    }
}
