// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The main window's drill: the handlers call the drill session and show its state.
#include "kumiro22.h"

#include "platform/messagebox.h"
#include "platform/repainthold.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/speech.h"
#include "problem/cp932codec.h"
#include "problem/question.h"
#include "results/unit2.h"
#include "study/studycommands.h"

#include <QMainWindow>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

namespace {
const Cp932String kNextCaption = cp932("NEXT");
const Cp932String kRestartCaption = cp932("Start");
const QString kPassedByCaption = QStringLiteral("出題できない問題");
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
    Form2->Memo1.addLine(line);
}

void TForm1::playSound(const QString &bareName)
{
    const QScopedValueRollback playing(m_soundPlaying, true);
    ::playSound(bareName);
    // A close asked for during the sound comes once the handler that played it has returned.
    if (m_closeAfterSound)
        QTimer::singleShot(0, window(), [this] {
            if (std::exchange(m_closeAfterSound, false))
                close();
        });
}

Cp932String TForm1::dateText() const
{
    return Form2->Label2.caption();
}

Cp932String TForm1::timeText() const
{
    return Form2->Label3.caption();
}

void TForm1::showCounters()
{
    seikai.setCaption(Cp932String::number(session->correctShown()));
    monsu.setCaption(Cp932String::number(session->answeredShown()));
}

void TForm1::NEXTClick()
{
    leaveCountBox();
    if (!m_sentence.isEmpty()) {
        Speech::stop();
        m_sentence.clear();
    }
    Label1.setFontColor(Qt::black);
    NEXT.setCaption(kNextCaption);
    session->countNextQuestion();
    Label2.setCaption(session->answer());
    Label4.setCaption(session->modelShown());
    showCounters();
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
    QStringList passedBy;
    bool asked = false;
    while (!asked && session->hasQuestionLeft()) {
        asked = session->askQuestion(drawRandom());
        if (!asked)
            passedBy << decodeCp932(session->passedBy());
    }
    if (!asked) {
        tellPassedBy(passedBy, false);
        endDrill();
        return;
    }
    Label1.setFontColor(Qt::black);
    Label1.setCaption(session->sentenceShown());
    const auto buttons = choiceButtons();
    for (int k = 0; k < Records::choiceCount; ++k)
        buttons[k]->setCaption(session->choices()[k]);
    Btn7.setCaption(session->endGroup());
    numberChoiceKeys();
    Label2.setCaption(session->answer());
    Label4.setCaption(session->modelShown());
    study().recorder().questionShown();
    startTyping();
    tellPassedBy(passedBy, true);
}

void TForm1::tellPassedBy(const QStringList &sentences, bool goingOn)
{
    if (sentences.isEmpty())
        return;
    // A few are named; a file of blank lines passes thousands by at once.
    constexpr qsizetype kNamed = 5;
    QString text = QStringLiteral("次の問題は%1\n").arg(Question::whyNotAskable());
    for (const QString &sentence : sentences.first(std::min(sentences.size(), kNamed)))
        text += QStringLiteral("・%1\n").arg(
            sentence.isEmpty() ? QStringLiteral("（和文も空です）") : sentence);
    if (sentences.size() > kNamed)
        text += QStringLiteral("・ほか %1 問\n").arg(sentences.size() - kNamed);
    text += goingOn ? QStringLiteral("飛ばして次の問題を出します。")
                    : QStringLiteral("ほかに出題できる問題はもうありません。");
    showMessageBox({kPassedByCaption, text, MessageIcon::Information});
}

void TForm1::addWordGroup(int choice)
{
    session->addWordGroup(choice);
    Label2.setCaption(session->answer());
    choiceButtons()[choice]->setEnabled(false);
}

void TForm1::Btn1Click()
{
    addWordGroup(0);
}

void TForm1::Btn2Click()
{
    addWordGroup(1);
}

void TForm1::Btn3Click()
{
    addWordGroup(2);
}

void TForm1::Btn4Click()
{
    addWordGroup(3);
}

void TForm1::Btn5Click()
{
    addWordGroup(4);
}

void TForm1::Btn6Click()
{
    addWordGroup(5);
}

void TForm1::Btn8Click()
{
    addWordGroup(6);
}

void TForm1::Btn7Click()
{
    // Typed text CP932 cannot hold is refused here, before anything of the answer changes.
    if (m_typingQuestion)
        session->typeAnswer(TypeEdit1.text());
    ComboBox1.setEnabled(false);
    session->submitAnswer(Btn7.caption());
    Label2.setCaption(session->answer());
    // The whole sentence is on the screen before the sound holds the window.
    Label2.repaint();
    NEXT.setEnabled(true);
    Clear.setEnabled(false);
    monsu.setCaption(Cp932String::number(session->answeredShown()));
    CheckAnswer();
    study().tellPendingFault();
}

void TForm1::CheckAnswer()
{
    // The score appears whole once the sound has ended, never half-updated during it.
    const RepaintHold hold;
    session->checkAnswer();
    if (session->wrongFrom() >= 0)
        Label2.setMarkedCaption(
            session->answer(), std::size_t(session->wrongFrom()), session->emptyGroupsAt());
    Label4.setVisible(true);
    Label4.setCaption(session->modelShown());
    showCounters();
    pst.setCaption(Cp932String::number(session->percentageShown()));
    for (TButton *button : answerButtons())
        button->setEnabled(false);
    TypeEdit1.setVisible(false);
    // Spoken only now, after the sound: before the scoring it would give the answer away. The
    // voice guide's verdict, said while the session scored, is let finish first.
    m_sentence = decodeCp932(session->checks().back().model);
    if (Speak1.checked())
        speakSentence(SpeechStart::AfterCurrent);
    m_verdictShownAt = elapsedMilliseconds();
}

void TForm1::ClearClick()
{
    session->clearAnswer();
    Label2.setCaption(session->answer());
    if (m_typingQuestion) {
        TypeEdit1.setText(Cp932String());
        return;
    }
    for (TButton *button : choiceButtons())
        button->setEnabled(true);
}

void TForm1::endDrill()
{
    std::exception_ptr reloadFailure;
    {
        const RepaintHold hold;
        const DrillSession::DrillEnd end = session->endDrill(ComboBox1.text());
        reloadFailure = end.reloadFailure;
        Label1.setCaption(session->sentenceShown());
        Label2.setCaption(session->answer());
        Btn7.setEnabled(false);
        NEXT.setEnabled(true);
        NEXT.setCaption(kRestartCaption);
        Clear.setEnabled(false);
        for (TButton *button : answerButtons())
            button->setCaption(Cp932String());
        numberChoiceKeys();
        BtnHint.setEnabled(false);
        m_typingQuestion = false;
        TypeEdit1.setVisible(false);
        showCounters();
        Form2->show();
        ComboBox1.setEnabled(true);
        // A review drill is one drill: once the file is read again, the file's own is next.
        if (!m_drillListName.isEmpty() && !reloadFailure) {
            m_drillListName.clear();
            soumon.setCaption(Cp932String::number(Records::quizCount(session->lines().count())));
            showTitleLabel();
        }
    }
    // A file that can no longer be read is reported once the window is ready for OPEN or the
    // next drill.
    if (reloadFailure)
        std::rethrow_exception(reloadFailure);
}

void TForm1::BitBtn5Click()
{
    session->writeSummary();
    Form2->show();
}
