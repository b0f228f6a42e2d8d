// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The main window for a learner who cannot see it well: what a screen reader hears of its
// controls, the voice guide and the desktop's colours.
#include "kumiro22.h"

#include "drillannouncer.h"
#include "platform/desktopcolours.h"
#include "platform/settings.h"
#include "platform/spokennames.h"
#include "settingkeys.h"
#include "voiceguide.h"

#include <QMainWindow>

void TForm1::nameControls()
{
    // The labels are read with what they hold, each change followed.
    Label1.speakTextAs(QStringLiteral("問題文"));
    Label2.speakTextAs(QStringLiteral("答え"));
    Label4.speakTextAs(QStringLiteral("模範解答"));
    pst.speakTextAs(QStringLiteral("正答率"), QStringLiteral("%"));
    SpokenNames::leaveOut(Label5.widget()); // its "%" is in 正答率's name
    seikai.speakTextAs(QStringLiteral("正答数"));
    monsu.speakTextAs(QStringLiteral("出題数"));
    soumon.speakTextAs(QStringLiteral("問題数"));
    Btn7.speakTextAs(QStringLiteral("文末"));
    // The buttons whose English captions do not say what they do.
    BitBtn1.setSpokenName(QStringLiteral("問題ファイルを開く (OPEN)"));
    BitBtn2.setSpokenName(QStringLiteral("終了 (CLOSE)"));
    BitBtn5.setSpokenName(QStringLiteral("結果を記録して表示 (Result)"));
    BtnHint.setSpokenName(QStringLiteral("ヒント"));
    Clear.setSpokenName(QStringLiteral("答えをやり直す (CLEAR)"));
    BitBtn3.setSpokenName(QStringLiteral("問題エディタ (Edit)"));
    BitBtn4.setSpokenName(QStringLiteral("英文のフォント (Font)"));
    Button1.setSpokenName(QStringLiteral("バージョン情報"));
    Button2.setSpokenName(QStringLiteral("ヘルプ"));
    SpokenNames::labelUnseen(ComboBox1.widget(), QStringLiteral("出題する問題の数"));
    TypeEdit1.setSpokenName(QStringLiteral("答えの続きを入力"));
}

QString TForm1::lastAnnouncement() const
{
    return m_announcer ? m_announcer->lastAnnouncement() : QString();
}

void TForm1::loadReadingSettings()
{
    VoiceGuide1.setChecked(Settings::value(SettingKeys::voiceGuide, false).toBool());
    m_voiceGuide->on = VoiceGuide1.checked();
    HighContrast1.setChecked(Settings::value(SettingKeys::highContrast, false).toBool());
    DesktopColours::follow(*window(), HighContrast1.checked());
}

void TForm1::VoiceGuide1Click()
{
    m_voiceGuide->on = VoiceGuide1.checked();
    Settings::setValue(SettingKeys::voiceGuide, VoiceGuide1.checked());
}

void TForm1::HighContrast1Click()
{
    DesktopColours::follow(*window(), HighContrast1.checked());
    Settings::setValue(SettingKeys::highContrast, HighContrast1.checked());
}
