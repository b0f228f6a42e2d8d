// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The main window's fonts: the English font and the sizes of the Japanese and English text.
#include "kumiro22.h"

#include "platform/settings.h"
#include "settingkeys.h"

void TForm1::BitBtn4Click()
{
    if (!FontDialog1.execute())
        return;
    setEnglishFont(FontDialog1.font);
    Settings::setFont(SettingKeys::englishFont, FontDialog1.font);
    // The font carries its own size, which a size chosen before it gives way to.
    Settings::remove(SettingKeys::englishSize);
}

void TForm1::setEnglishFont(const TFont &font)
{
    Label2.setFont(font);
    for (TButton *button : answerButtons())
        button->setFont(font);
}

void TForm1::setJapaneseSize(int points)
{
    Label1.setFontSize(points);
    Settings::setValue(SettingKeys::japaneseSize, points);
}

void TForm1::N121Click()
{
    setJapaneseSize(12);
}

void TForm1::N141Click()
{
    setJapaneseSize(14);
}

void TForm1::N161Click()
{
    setJapaneseSize(16);
}

void TForm1::N181Click()
{
    setJapaneseSize(18);
}

void TForm1::N201Click()
{
    setJapaneseSize(20);
}

void TForm1::setEnglishSize(int points)
{
    englishFontSize = points;
    fontS();
    Settings::setValue(SettingKeys::englishSize, points);
}

void TForm1::N122Click()
{
    setEnglishSize(12);
}

void TForm1::N177()
{
    setEnglishSize(14);
}

void TForm1::N162Click()
{
    setEnglishSize(16);
}

void TForm1::N171Click()
{
    setEnglishSize(18);
}

void TForm1::N202Click()
{
    setEnglishSize(20);
}

void TForm1::fontS()
{
    Label2.setFontSize(englishFontSize);
    for (TButton *button : answerButtons())
        button->setFontSize(englishFontSize);
}
