// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "unit2.h"

#include "platform/clocktext.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "problem/wholefile.h"
#include "ui_unit2.h"

#include <algorithm>

FormRef<TForm2> Form2;

namespace {
constexpr int kClockIntervalMs = 1000;
// Where the time stands, unless the date is wider than the space before it.
constexpr int kTimeLeft = 165;
constexpr int kDateTimeGap = 8;
} // namespace

TForm2::TForm2()
    : m_ui(buildDesign<Ui::TForm2>())
    , Memo1(m_ui->Memo1)
    , Timer1(kClockIntervalMs)
    , SaveDialog1(TFileDialog::Kind::Save, *this)
    , Label1(m_ui->Label1)
    , Label2(m_ui->Label2)
    , BitBtn2(m_ui->BitBtn2)
    , BitBtn1(m_ui->BitBtn1)
    , Label3(m_ui->Label3)
{
    Timer1.onTimer = [this] { Timer1Timer(); };
    BitBtn2.onClick = [this] { BitBtn2Click(); };
    BitBtn1.onClick = [this] { close(); };
    // The window is built at its first use, often the drill's first log line, whose stamp must
    // carry the time rather than wait for the first tick.
    Timer1Timer();
    Timer1.setEnabled(true);
    Memo1.setModified(false);
    Memo1.addContextCommand(QStringLiteral("結果をクリア…"), [this] { clearLog(); });
    // What a screen reader calls the boxes whose text does not say what they are.
    Memo1.setSpokenName(QStringLiteral("結果の記録"));
    Label2.speakTextAs(QStringLiteral("日付"));
    Label3.speakTextAs(QStringLiteral("時刻"));
}

TForm2::~TForm2() = default;

void TForm2::Timer1Timer()
{
    const QDateTime now = currentDateTime();
    Label2.setCaption(shortDateText(now.date()));
    Label3.setCaption(longTimeText(now.time()));
    // Four-digit years make dates wider than the layout allows for; never let them overlap.
    Label3.setLeft(std::max(kTimeLeft, Label2.left() + Label2.width() + kDateTimeGap));
}

void TForm2::BitBtn2Click()
{
    saveToChosenFile();
}

bool TForm2::saveToChosenFile()
{
    SaveDialog1.fileName = QStringLiteral("kek.kek");
    if (!SaveDialog1.execute())
        return false;
    WholeFile::write(SaveDialog1.fileName, Memo1.text().bytes());
    Memo1.setModified(false);
    return true;
}

bool TForm2::maybeSave()
{
    if (!Memo1.modified() || Memo1.isEmpty())
        return true;
    return askToSave(QStringLiteral("結果発表"),
        QStringLiteral("結果の記録に保存していない行があります。保存しますか？"),
        [this] { return saveToChosenFile(); });
}

void TForm2::clearLog()
{
    if (!maybeSave())
        return;
    Memo1.setText(Cp932String());
    Memo1.setModified(false);
}
