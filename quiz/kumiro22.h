// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tbutton.h"
#include "platform/tcombobox.h"
#include "platform/tedit.h"
#include "platform/tfiledialog.h"
#include "platform/tfontdialog.h"
#include "platform/tform.h"
#include "platform/tlabel.h"
#include "platform/tmenuitem.h"
#include "problem/cp932string.h"
#include "problem/drillsession.h"
#include "problem/stringlist.h"
#include "study/studyhost.h"
#include "teacher/teacherhost.h"

#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class StudyCommands;
class DrillAnnouncer;
class DrillKeys;
class VoiceGuide;
class TeacherCommands;

namespace Ui {
class TForm1;
}

// The main window, in which the drill takes place: its handlers run the drill session and show
// its state; the session's log lines and sounds come back through the sink. It is the host of
// the Study menu's and the teacher's commands, which see only what their host gives.
class TForm1 : public TForm, private DrillSink, private StudyHost, private TeacherHost
{
public:
    TForm1();
    ~TForm1() override;

private:
    std::unique_ptr<Ui::TForm1> m_ui; // built first: the controls below bind to it

public:
    TLabel Label1; // the Japanese sentence, titles and end messages
    TLabel Label2; // the answer line
    TLabel Label4; // the model answer
    TLabel pst;
    TLabel Label5;
    TLabel seikai;
    TLabel monsu;
    TLabel soumon;
    TLabel Label3; // the status line
    TButton Btn8;
    TButton Btn2;
    TButton Btn3;
    TButton Btn1;
    TButton Btn5;
    TButton Btn6;
    TButton Btn4;
    TButton Btn7; // the end button
    TButton NEXT;
    TButton BitBtn2; // CLOSE
    TButton BitBtn1; // OPEN
    TButton BitBtn5; // Result
    TButton BtnHint;
    TButton Clear;
    TButton BitBtn3; // Edit
    TButton BitBtn4; // Font
    TButton Button1; // VER
    TButton Button2; // HELP
    TComboBox ComboBox1;
    TEdit TypeEdit1; // typing mode: the rest of the sentence after the head
    TFileDialog OpenDialog1;
    TFontDialog FontDialog1;

    TMenuItem File;
    TMenuItem Open1;
    TMenuItem R1;
    TMenuItem Close1;
    TMenuItem ImportTable1; // the teacher's commands, carried out by m_teacher
    TMenuItem ExportTable1;
    TMenuItem Worksheet1;
    TMenuItem ClassResults1;
    TMenuItem ClassResultsLrs1;
    TMenuItem Edit1;
    TMenuItem Edit2;
    TMenuItem Font2;
    TMenuItem N1;
    TMenuItem N121;
    TMenuItem N141;
    TMenuItem N161;
    TMenuItem N181;
    TMenuItem N201;
    TMenuItem N2;
    TMenuItem N122;
    TMenuItem N142;
    TMenuItem N162;
    TMenuItem N171;
    TMenuItem N202;
    TMenuItem Font1;
    TMenuItem Study1;
    TMenuItem Review1; // the learner's commands, carried out by m_study
    TMenuItem ReviewWrong1;
    TMenuItem Progress1;
    TMenuItem ExportHistory1;
    TMenuItem SchoolReport1;
    TMenuItem TypeAnswer1;
    TMenuItem Speak1;
    TMenuItem SpeechRate1;
    TMenuItem SlowSpeech1;
    TMenuItem NormalSpeech1;
    TMenuItem SpeakAgain1;
    TMenuItem VoiceGuide1;
    TMenuItem HighContrast1;
    TMenuItem Help1;
    TMenuItem Help2;
    TMenuItem About1;

    void FormCreate();
    void FormClose(TCloseAction &action);
    void BitBtn1Click();
    void ComboBox1Change();
    void NEXTClick();
    void Btn1Click();
    void Btn2Click();
    void Btn3Click();
    void Btn4Click();
    void Btn5Click();
    void Btn6Click();
    void Btn7Click();
    void Btn8Click();
    void ClearClick();
    void BitBtn5Click();
    void BtnHintClick();
    void Button1Click();
    void Button2Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void N121Click();
    void N141Click();
    void N161Click();
    void N181Click();
    void N201Click();
    void N122Click();
    void N177();
    void N162Click();
    void N171Click();
    void N202Click();
    void fontS();
    void TypeAnswer1Click();
    void Speak1Click();
    void SlowSpeech1Click();
    void NormalSpeech1Click();
    void SpeakAgain1Click();
    void VoiceGuide1Click();
    void HighContrast1Click();
    void Study1Click();

    /** Opens a problem file as OPEN does once its dialog has given the path. */
    void openProblemFile(const QString &path);
    /**
     * Opens a drill made in memory from the file at @p path as OPEN opens that file, for one
     * drill of at most the count in the 出題 box, named @p name in the title label while it
     * runs; its end goes back to the file's own drill.
     */
    void openDrillList(const QString &path, const StringList &lines, const QString &name) override;

    // The quiz's state, readable for the tests and the other windows.
    const DrillSession *drill() const { return session.get(); }
    const StringList *lines() const { return session ? &session->lines() : nullptr; }
    int budget() const { return session->budget(); }
    int englishSize() const { return englishFontSize; }
    /** The teacher's commands of the File menu, made on first use. */
    TeacherCommands &teacher();
    /** The learner's history and the commands of the Study menu. */
    StudyCommands &study();
    /** The hour learning days start at, as chosen under 1日の始まり (4:00 until then). */
    int dayStartHour() const;

    // The drill's keys.
    /** The choice buttons in reading order on the screen, the order of the keys 1 to 7. */
    std::array<TButton *, 7> readingOrder();
    /** The choice buttons that hold a group, in reading order: the keys 1, 2, … press them. */
    std::vector<TButton *> keyedChoices();
    /** Backspace: takes back the last group of the answer being built. */
    void takeBack();
    /**
     * Enter: the end button while a question is answered, then NEXT or START; not in the half
     * second after a verdict is shown, so that a quick second Enter does not skip the correction.
     */
    void nextStep();
    /** Whether a verdict was shown less than half a second ago: NEXT takes no key yet. */
    bool verdictJustShown() const;
    /** Whether the question shown is answered by typing. */
    bool typingQuestion() const { return m_typingQuestion; }
    /** What a screen reader was last told of the drill: the question or the verdict. */
    QString lastAnnouncement() const;

private:
    void wireEvents();
    void SetQuestion();
    void tellPassedBy(const QStringList &sentences, bool goingOn);
    void CheckAnswer();
    void endDrill();
    void setJapaneseSize(int points);
    void setEnglishSize(int points);
    /** Takes back what the learner chose in an earlier run: sizes, font, the study menu. */
    void loadSettings();
    void buildDayStartMenu();
    void setEnglishFont(const TFont &font);
    /** Adds the group of the choice button at @p choice in rotation order. */
    void addWordGroup(int choice);
    void showCounters();
    void showOpenedFile();
    /** The title label: the file's title, and the name of a review drill under way. */
    void showTitleLabel();
    /** Typing mode, if chosen, for the question just shown: the choices become hints. */
    void startTyping();
    enum class SpeechStart { Now, AfterCurrent };
    /** Speaks the sentence of the question scored, at the rate chosen. */
    void speakSentence(SpeechStart start = SpeechStart::Now);
    /** What a screen reader calls the controls whose captions do not say what they are. */
    void nameControls();
    /** 音声ガイド and ハイコントラスト as chosen in an earlier run. */
    void loadReadingSettings();
    /**
     * Numbers the choice buttons that hold a group and lets only those take the focus, so that
     * neither a digit nor Space presses an empty one.
     */
    void numberChoiceKeys();
    /** START and NEXT take the focus from the question-count box, so the drill keys work. */
    void leaveCountBox();
    /** The seven choice buttons in the order their choices rotate through. */
    std::array<TButton *, 7> choiceButtons();
    /** The choice buttons and the end button. */
    std::array<TButton *, 8> answerButtons();

    // The drill's sink: the results window's log, clock and the speakers.
    void writeLog(const Cp932String &line) override;
    void playSound(const QString &bareName) override;
    Cp932String dateText() const override;
    Cp932String timeText() const override;

    // The host of the commands.
    QString openFileName() const override;
    int drillSize() const override;
    void editProblemFile(const QString &path) override;

    std::unique_ptr<DrillSession> session;
    int englishFontSize = 16;
    bool m_typingQuestion = false;
    // The name of the drill made in memory under way (review drill), empty for the file's own.
    QString m_drillListName;
    // The English sentence of the question last scored, spoken until NEXT; empty before that.
    QString m_sentence;
    std::unique_ptr<TeacherCommands> m_teacher;
    std::unique_ptr<StudyCommands> m_study;
    std::unique_ptr<DrillAnnouncer> m_announcer;
    std::unique_ptr<VoiceGuide> m_voiceGuide;
    bool m_soundPlaying = false;
    bool m_closeAfterSound = false;
    // When the last verdict was shown, on elapsedMilliseconds(); none yet.
    std::optional<qint64> m_verdictShownAt;
    std::unique_ptr<DrillKeys> m_keys; // last: it goes first, while the controls still stand
};

extern TForm1 *Form1;
