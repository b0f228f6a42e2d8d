// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "kumiro22.h"

#include "about/unit1.h"
#include "drillannouncer.h"
#include "drillkeys.h"
#include "editor/kumedit.h"
#include "platform/dispatch.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "platform/tapplication.h"
#include "problem/cp932codec.h"
#include "problem/records.h"
#include "results/unit2.h"
#include "study/studycommands.h"
#include "teacher/teachercommands.h"
#include "ui_kumiro22.h"
#include "voiceguide.h"

// The global pointer to the main window, declared extern in the header; it starts null.
TForm1 *Form1 = nullptr;

namespace {
// Pairs of description and pattern separated by '|': problem files (*.kmd) first, then all files.
const char *const kProblemFilter = "問題ファイル(*.kmd)|*.kmd|すべて|*.*";
const Cp932String kTitleCaptionHead = cp932(" Ezora Diza - ");
const Cp932String kStatusHead = cp932("Ezora Diza Kumiro   ");
const Cp932String kStartCaption = cp932("START");
const Cp932String kHelpFile = Cp932String::fromAscii("Kumihelp.hlp");
const QString kHintCaption = QStringLiteral("ヒント");
// The size of the Japanese sentence after a file is opened, in points.
constexpr int kOpenedTitleSize = 14;

// The font the font dialog starts with: the gothic face at height 12.
TFont initialDialogFont()
{
    TFont font;
    font.name = QString::fromUtf8(kGothicFace);
    font.height = 12;
    return font;
}
} // namespace

// Members are initialised in declaration order, and m_ui is declared before every control, so each
// control wrapper binds to a widget that already exists.
TForm1::TForm1()
    : m_ui(buildDesign<Ui::TForm1>())
    , Label1(m_ui->Label1)
    , Label2(m_ui->Label2)
    , Label4(m_ui->Label4)
    , pst(m_ui->pst)
    , Label5(m_ui->Label5)
    , seikai(m_ui->seikai)
    , monsu(m_ui->monsu)
    , soumon(m_ui->soumon)
    , Label3(m_ui->Label3)
    , Btn8(m_ui->Btn8)
    , Btn2(m_ui->Btn2)
    , Btn3(m_ui->Btn3)
    , Btn1(m_ui->Btn1)
    , Btn5(m_ui->Btn5)
    , Btn6(m_ui->Btn6)
    , Btn4(m_ui->Btn4)
    , Btn7(m_ui->Btn7)
    , NEXT(m_ui->NEXT)
    , BitBtn2(m_ui->BitBtn2)
    , BitBtn1(m_ui->BitBtn1)
    , BitBtn5(m_ui->BitBtn5)
    , BtnHint(m_ui->BtnHint)
    , Clear(m_ui->Clear)
    , BitBtn3(m_ui->BitBtn3)
    , BitBtn4(m_ui->BitBtn4)
    , Button1(m_ui->Button1)
    , Button2(m_ui->Button2)
    , ComboBox1(m_ui->ComboBox1)
    , TypeEdit1(m_ui->TypeEdit1)
    , OpenDialog1(TFileDialog::Kind::Open, *this)
    , FontDialog1(initialDialogFont(), *this)
    , File(m_ui->File)
    , Open1(m_ui->Open1)
    , R1(m_ui->R1)
    , Close1(m_ui->Close1)
    , ImportTable1(m_ui->ImportTable1)
    , ExportTable1(m_ui->ExportTable1)
    , Worksheet1(m_ui->Worksheet1)
    , ClassResults1(m_ui->ClassResults1)
    , ClassResultsLrs1(m_ui->ClassResultsLrs1)
    , Edit1(m_ui->Edit1)
    , Edit2(m_ui->Edit2)
    , Font2(m_ui->Font2)
    , N1(m_ui->N1)
    , N121(m_ui->N121)
    , N141(m_ui->N141)
    , N161(m_ui->N161)
    , N181(m_ui->N181)
    , N201(m_ui->N201)
    , N2(m_ui->N2)
    , N122(m_ui->N122)
    , N142(m_ui->N142)
    , N162(m_ui->N162)
    , N171(m_ui->N171)
    , N202(m_ui->N202)
    , Font1(m_ui->Font1)
    , Study1(m_ui->Study1)
    , Review1(m_ui->Review1)
    , ReviewWrong1(m_ui->ReviewWrong1)
    , Progress1(m_ui->Progress1)
    , ExportHistory1(m_ui->ExportHistory1)
    , SchoolReport1(m_ui->SchoolReport1)
    , TypeAnswer1(m_ui->TypeAnswer1)
    , Speak1(m_ui->Speak1)
    , SpeechRate1(m_ui->SpeechRate1)
    , SlowSpeech1(m_ui->SlowSpeech1)
    , NormalSpeech1(m_ui->NormalSpeech1)
    , SpeakAgain1(m_ui->SpeakAgain1)
    , VoiceGuide1(m_ui->VoiceGuide1)
    , HighContrast1(m_ui->HighContrast1)
    , Help1(m_ui->Help1)
    , Help2(m_ui->Help2)
    , About1(m_ui->About1)
{
    OpenDialog1.filter = QString::fromUtf8(kProblemFilter);
    // Handlers are wired before DrillKeys starts filtering keys, so a key it forwards to a button
    // always reaches a handler.
    wireEvents();
    m_keys = std::make_unique<DrillKeys>(*this);
    numberChoiceKeys();
    nameControls();
    // FormCreate, which creates the session, goes through dispatchEvent instead of being called
    // here. Until it has run, drill() is null, and DrillKeys ignores every key.
    dispatchEvent([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// Several menu items share a button's handler: Open1 with OPEN, R1 with Result, Close1 with CLOSE,
// Edit2 with Edit, Font1 with Font, About1 with VER, and Help2 with HELP.
void TForm1::wireEvents()
{
    onClose = [this](TCloseAction &action) { FormClose(action); };
    BitBtn1.onClick = [this] { BitBtn1Click(); };
    Open1.onClick = [this] { BitBtn1Click(); };
    R1.onClick = [this] { BitBtn5Click(); };
    // teacher() and study() create their command objects on the first click that needs them.
    ImportTable1.onClick = [this] { teacher().importTable(); };
    ExportTable1.onClick = [this] { teacher().exportTable(); };
    Worksheet1.onClick = [this] { teacher().makeWorksheet(); };
    ClassResults1.onClick = [this] { teacher().summariseClass(); };
    ClassResultsLrs1.onClick = [this] { teacher().summariseClassFromLrs(); };
    Review1.onClick = [this] { study().reviewDue(); };
    ReviewWrong1.onClick = [this] { study().reviewWrong(); };
    Progress1.onClick = [this] { study().showProgress(); };
    ExportHistory1.onClick = [this] { study().exportHistory(); };
    SchoolReport1.onClick = [this] { study().schoolReport().showSettings(); };
    ComboBox1.onChange = [this] { ComboBox1Change(); };
    NEXT.onClick = [this] { NEXTClick(); };
    Btn1.onClick = [this] { Btn1Click(); };
    Btn2.onClick = [this] { Btn2Click(); };
    Btn3.onClick = [this] { Btn3Click(); };
    Btn4.onClick = [this] { Btn4Click(); };
    Btn5.onClick = [this] { Btn5Click(); };
    Btn6.onClick = [this] { Btn6Click(); };
    Btn7.onClick = [this] { Btn7Click(); };
    Btn8.onClick = [this] { Btn8Click(); };
    Clear.onClick = [this] { ClearClick(); };
    BitBtn5.onClick = [this] { BitBtn5Click(); };
    BtnHint.onClick = [this] { BtnHintClick(); };
    Button1.onClick = [this] { Button1Click(); };
    About1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
    Help2.onClick = [this] { Button2Click(); };
    BitBtn2.onClick = [this] { BitBtn2Click(); };
    Close1.onClick = [this] { BitBtn2Click(); };
    BitBtn3.onClick = [this] { BitBtn3Click(); };
    Edit2.onClick = [this] { BitBtn3Click(); };
    BitBtn4.onClick = [this] { BitBtn4Click(); };
    Font1.onClick = [this] { BitBtn4Click(); };
    N121.onClick = [this] { N121Click(); };
    N141.onClick = [this] { N141Click(); };
    N161.onClick = [this] { N161Click(); };
    N181.onClick = [this] { N181Click(); };
    N201.onClick = [this] { N201Click(); };
    N122.onClick = [this] { N122Click(); };
    N142.onClick = [this] { N177(); };
    N162.onClick = [this] { N162Click(); };
    N171.onClick = [this] { N171Click(); };
    N202.onClick = [this] { N202Click(); };
    N2.onClick = [this] { fontS(); };
    TypeAnswer1.onClick = [this] { TypeAnswer1Click(); };
    Speak1.onClick = [this] { Speak1Click(); };
    SlowSpeech1.onClick = [this] { SlowSpeech1Click(); };
    NormalSpeech1.onClick = [this] { NormalSpeech1Click(); };
    SpeakAgain1.onClick = [this] { SpeakAgain1Click(); };
    VoiceGuide1.onClick = [this] { VoiceGuide1Click(); };
    HighContrast1.onClick = [this] { HighContrast1Click(); };
    Study1.onClick = [this] { Study1Click(); };
}

void TForm1::FormCreate()
{
    // The window itself is the session's sink, so the session's log lines, sounds and clock text
    // come back through the overrides declared in the header.
    session = std::make_unique<DrillSession>(static_cast<DrillSink &>(*this));
    session->addAnswerObserver(&study().recorder());
    // After the history: it reports what the history recorded.
    session->addAnswerObserver(&study().statements());
    // The announcer's label is placed in Label1's parent, the client area, which owns it from then
    // on.
    m_announcer = std::make_unique<DrillAnnouncer>(Label1.widget()->parentWidget());
    session->addAnswerObserver(m_announcer.get());
    m_voiceGuide = std::make_unique<VoiceGuide>();
    session->addAnswerObserver(m_voiceGuide.get());
    // Whether the answer being scored was typed, in typing mode.
    study().recorder().typingMode = [this] { return session->typedAnswer(); };
    // The recorder gets the hour through this lambda, not as a copy, so it always sees the value
    // dayStartHour() returns at that moment.
    study().recorder().dayStartHour = [this] { return dayStartHour(); };
    // The seed is the current time in seconds; the cast keeps only its low 32 bits.
    seedRandom(static_cast<quint32>(currentDateTime().toSecsSinceEpoch()));
    // 16 is the default English size; loadSettings may replace it with the size stored from an
    // earlier run.
    englishFontSize = 16;
    loadSettings();
}

void TForm1::FormClose(TCloseAction &action)
{
    // The window can be closed while a sound plays inside an answer's handler; the drill is
    // still at work then, so the close waits until the handler is done.
    if (m_soundPlaying) {
        // The flag keeps the close request, and setting the action to None cancels this close for
        // now.
        m_closeAfterSound = true;
        action = TCloseAction::None;
        return;
    }
    // Closing the main window ends the program: unsaved problems are offered for saving first.
    if (KumiEdit && !KumiEdit->maybeSave()) {
        action = TCloseAction::None;
        return;
    }
    // So are the results of the drills when the log holds lines not saved.
    if (Form2 && !Form2->maybeSave()) {
        action = TCloseAction::None;
        return;
    }
    // The session goes only after both saves are settled. drill() is null from then on, so
    // DrillKeys handles no more keys.
    session.reset();
    if (KumiEdit)
        KumiEdit->editLines.reset();
}

// The same object is passed twice: once as the window and once as the narrower host interface the
// commands are limited to.
TeacherCommands &TForm1::teacher()
{
    if (!m_teacher)
        m_teacher = std::make_unique<TeacherCommands>(*this, static_cast<TeacherHost &>(*this));
    return *m_teacher;
}

StudyCommands &TForm1::study()
{
    if (!m_study)
        m_study = std::make_unique<StudyCommands>(*this, static_cast<StudyHost &>(*this));
    return *m_study;
}

// This requires KumiEdit to exist; FormClose is the only place here that checks it for null.
void TForm1::editProblemFile(const QString &path)
{
    KumiEdit->openFile(path);
    KumiEdit->show();
}

void TForm1::BitBtn2Click()
{
    close();
}

void TForm1::BitBtn1Click()
{
    // A cancelled dialog leaves the drill that is running untouched.
    if (!OpenDialog1.execute())
        return;
    openProblemFile(OpenDialog1.fileName);
}

void TForm1::openProblemFile(const QString &path)
{
    session->open(path);
    // The name is cleared because a file opened this way is its own drill, not a review drill.
    m_drillListName.clear();
    showOpenedFile();
}

void TForm1::openDrillList(const QString &path, const StringList &lines, const QString &name)
{
    // The size is read first because showOpenedFile sets the box to the file's question count. For
    // example, if the box says 10 and the file holds 50 questions, it would show 50; the 10 is
    // then written back and given to the session.
    const Cp932String drillSize = ComboBox1.text();
    session->openList(path, lines);
    showOpenedFile();
    // The learner's drill size stays, for this drill and the file's own after it.
    ComboBox1.setText(drillSize);
    session->setDrillSize(drillSize);
    m_drillListName = name;
    // This redraws the title after showOpenedFile, which wrote it without the drill's name.
    showTitleLabel();
}

void TForm1::showTitleLabel()
{
    // For a review drill the status line shows the head, then the file's title, then the name in
    // full-width brackets.
    Cp932String caption = kStatusHead + session->title();
    if (!m_drillListName.isEmpty())
        caption += cp932("　［") + encodeCp932(m_drillListName) + cp932("］");
    Label3.setCaption(caption);
}

void TForm1::showOpenedFile()
{
    const Cp932String title = session->title();
    setCaption(kTitleCaptionHead + title);
    // The total comes from the line count through Records::quizCount, not from the raw number of
    // lines.
    soumon.setCaption(Cp932String::number(Records::quizCount(session->lines().count())));
    showCounters();
    pst.setCaption(Cp932String::number(session->percentageShown()));
    Label4.setCaption(session->modelShown());
    Label3.setCaption(kStatusHead + title);
    Label1.setCaption(session->sentenceShown());
    ComboBox1.setEnabled(true);
    // The count box starts at the file's total.
    ComboBox1.setText(soumon.caption());
    BitBtn5.setEnabled(true);
    R1.setEnabled(true);
    Review1.setEnabled(true);
    ReviewWrong1.setEnabled(true);
    NEXT.setEnabled(true);
    // The Japanese label switches to the opened-file size, 14 points.
    Label1.setFontSize(kOpenedTitleSize);
    // NEXT reads START until the first question is asked.
    NEXT.setCaption(kStartCaption);
    // The open stamp is written last, once the window shows the new file.
    session->writeOpenStamp();
}

void TForm1::ComboBox1Change()
{
    // The box's text is handed to the session as typed.
    session->setDrillSize(ComboBox1.text());
}

void TForm1::Button1Click()
{
    AboutBox->show();
}

void TForm1::Button2Click()
{
    // The help file is set again before each help request.
    TApplication::instance()->setHelpFile(kHelpFile);
    TApplication::instance()->helpContents();
}

void TForm1::BitBtn3Click()
{
    KumiEdit->show();
}

void TForm1::BtnHintClick()
{
    // The hint is recorded before its message box is shown.
    study().recorder().hintUsed();
    showMessageBox({kHintCaption, decodeCp932(session->hint())});
}
