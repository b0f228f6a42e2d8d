// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The main window's drill: asking a question, building and checking the answer, ending the
// drill, and the results log it writes.
#include "kumiro22.h"

#include "platform/cp932codec.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "problem/failures.h"
#include "problem/question.h"
#include "problem/records.h"
#include "problem/typednumber.h"
#include "results/unit2.h"

#include <exception>

namespace {
const Cp932String kNextCaption = cp932("NEXT");
const Cp932String kRestartCaption = cp932("Start");
const Cp932String kRightBanner = cp932("       正 解");
const Cp932String kRightMark = cp932(" ○ ");
const Cp932String kWrongMark = cp932(" X ");
const Cp932String kIndent = cp932("   ");
const Cp932String kEndMessage = cp932("   終了しました｡");
const Cp932String kPercentSentence = cp932(" % でした。");
const Cp932String kCongratulation = cp932("   おめでとうございます。 正解率：100 %");
const Cp932String kFullMarks = cp932("100");
const Cp932String kSummaryHead = cp932("   正答数／出題数  ");
const Cp932String kSlash = cp932(" / ");
const Cp932String kTwoBlanks = cp932("  ");
const QString kRightSound = QStringLiteral("seikai.wav");
const QString kWrongSound = QStringLiteral("gotou.wav");
const QString kFullMarksSound = QStringLiteral("Tada.wav");
// The drill end sets the budget with ten lines to spare, which ask nothing more.
constexpr int kDrillEndSpare = 11;
} // namespace

std::array<TButton *, 7> TForm1::choiceButtons()
{
    return {&Btn1, &Btn2, &Btn3, &Btn4, &Btn5, &Btn6, &Btn8};
}

std::array<TButton *, 8> TForm1::answerButtons()
{
    return {&Btn1, &Btn2, &Btn3, &Btn4, &Btn5, &Btn6, &Btn7, &Btn8};
}

void TForm1::writeLog(const Cp932String &line)
{
    if (!line.empty())
        logLine = line;
    Form2->Memo1.addLine(line);
}

void TForm1::writeSummary()
{
    writeLog(Form2->Label2.caption() + kTwoBlanks + Form2->Label3.caption() + kSummaryHead
        + seikai.caption() + kSlash + monsu.caption());
    writeLog(Cp932String());
}

void TForm1::NEXTClick()
{
    Label1.setFontColor(Qt::black);
    NEXT.setCaption(kNextCaption);
    Label2.setCaption(Cp932String());
    Label4.setCaption(Cp932String());
    seikai.setCaption(Cp932String::number(correctCount));
    monsu.setCaption(Cp932String::number(askedCount));
    ++askedCount;
    for (TButton *button : answerButtons())
        button->setEnabled(true);
    Label4.setVisible(false);
    NEXT.setEnabled(false);
    Clear.setEnabled(true);
    BtnHint.setEnabled(true);
    SetQuestion();
}

void TForm1::SetQuestion()
{
    if (remainingLines < Records::linesPerRecord + 1) {
        endDrill();
        return;
    }
    Label1.setFontColor(Qt::black);
    remainingRecords = Records::quizCount(remainingLines);
    pickedRecord = drawRandom() % remainingRecords;
    recordLine = Records::firstLine(pickedRecord);
    const int line = recordLine;

    const Question::JapaneseLine japanese
        = Question::splitHint(problemLines->at(line + Records::Japanese));
    hintText = japanese.hint;
    japaneseText = japanese.sentence;
    Label1.setCaption(japaneseText);
    const auto buttons = choiceButtons();
    for (int k = 0; k < Records::choiceCount; ++k)
        buttons[k]->setCaption(
            problemLines->at(line + 1 + Question::rotatedChoice(pickedRecord, k)));
    Btn7.setCaption(problemLines->at(line + Records::End));
    headText = problemLines->at(line + Records::Head);
    Label2.setCaption(headText);
    Label4.setCaption(problemLines->at(line + Records::English));

    // Asked records go behind the others, out of the budget's reach.
    for (int i = 0; i < Records::linesPerRecord; ++i) {
        problemLines->add(problemLines->at(line));
        problemLines->remove(line);
    }
    remainingLines -= Records::linesPerRecord;
}

void TForm1::addWordGroup(TButton &button)
{
    Label2.setCaption(Question::addWordGroup(Label2.caption(), button.caption()));
    button.setEnabled(false);
}

void TForm1::Btn1Click()
{
    addWordGroup(Btn1);
}

void TForm1::Btn2Click()
{
    addWordGroup(Btn2);
}

void TForm1::Btn3Click()
{
    addWordGroup(Btn3);
}

void TForm1::Btn4Click()
{
    addWordGroup(Btn4);
}

void TForm1::Btn5Click()
{
    addWordGroup(Btn5);
}

void TForm1::Btn6Click()
{
    addWordGroup(Btn6);
}

void TForm1::Btn8Click()
{
    addWordGroup(Btn8);
}

void TForm1::Btn7Click()
{
    ComboBox1.setEnabled(false);
    Label2.setCaption(Label2.caption() + Btn7.caption());
    // The whole sentence is on the screen before the sound holds the window.
    Label2.repaint();
    NEXT.setEnabled(true);
    Clear.setEnabled(false);
    monsu.setCaption(Cp932String::number(askedCount));
    CheckAnswer();
}

void TForm1::CheckAnswer()
{
    if (Label2.caption() == Label4.caption()) {
        Label4.setVisible(true);
        Label4.setCaption(kRightBanner);
        writeLog(kRightMark + Label1.caption());
        writeLog(kIndent + Label2.caption());
        writeLog(Cp932String());
        ++correctCount;
        seikai.setCaption(Cp932String::number(correctCount));
        playSound(kRightSound);
    } else {
        playSound(kWrongSound);
        writeLog(kWrongMark + Label1.caption());
        writeLog(kWrongMark + Label2.caption());
        Label4.setVisible(true);
        writeLog(kIndent + Label4.caption());
        writeLog(Cp932String());
    }
    // A file opened while a question was shown starts the count again at 0: no percentage yet.
    if (askedCount > 0)
        pst.setCaption(Cp932String::number(Question::percentage(correctCount, askedCount)));
    for (TButton *button : answerButtons())
        button->setEnabled(false);
}

void TForm1::ClearClick()
{
    Label2.setCaption(headText);
    for (TButton *button : choiceButtons())
        button->setEnabled(true);
}

void TForm1::endDrill()
{
    Label1.setCaption(kEndMessage);
    Label2.setCaption(pst.caption() + kPercentSentence);
    // A file that can no longer be read still ends the drill in order, from the list in
    // memory; the failure is reported once the window is ready for OPEN or the next drill.
    std::exception_ptr reloadFailure;
    try {
        problemLines->LoadFromFile(problemFileName);
    } catch (const Failure &) {
        reloadFailure = std::current_exception();
    }
    Btn7.setEnabled(false);
    monsu.setCaption(Cp932String::number(askedCount - 1));
    if (pst.caption() == kFullMarks) {
        Label1.setCaption(kCongratulation);
        playSound(kFullMarksSound);
    }
    writeSummary();
    NEXT.setEnabled(true);
    NEXT.setCaption(kRestartCaption);
    Clear.setEnabled(false);
    recordLine = 1;
    askedCount = 0;
    for (TButton *button : answerButtons())
        button->setCaption(Cp932String());
    BtnHint.setEnabled(false);
    remainingLines = Records::drillBudget(
        readTypedNumber(ComboBox1.text()), problemLines->count(), kDrillEndSpare);
    seikai.setCaption(Cp932String::number(correctCount));
    correctCount = 0;
    writeLog(Form2->Label2.caption());
    Form2->show();
    ComboBox1.setEnabled(true);
    if (reloadFailure)
        std::rethrow_exception(reloadFailure);
}

void TForm1::BitBtn5Click()
{
    writeSummary();
    Form2->show();
}
