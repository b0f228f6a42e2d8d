// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tbutton.h"
#include "platform/tcombobox.h"
#include "platform/tfiledialog.h"
#include "platform/tfontdialog.h"
#include "platform/tform.h"
#include "platform/tlabel.h"
#include "platform/tmenuitem.h"
#include "problem/cp932string.h"
#include "problem/stringlist.h"

#include <array>
#include <memory>

class TeacherCommands;

namespace Ui {
class TForm1;
}

// The main window, in which the drill takes place.
class TForm1 : public TForm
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

    /** Opens a problem file as OPEN does once its dialog has given the path. */
    void openProblemFile(const QString &path);

    // The quiz's state, readable for the tests and the other windows.
    const StringList *lines() const { return problemLines.get(); }
    int budget() const { return remainingLines; }
    int englishSize() const { return englishFontSize; }
    /** The teacher's commands of the File menu, made on first use. */
    TeacherCommands &teacher();

private:
    void wireEvents();
    void SetQuestion();
    void CheckAnswer();
    void endDrill();
    void setJapaneseSize(int points);
    void setEnglishSize(int points);
    void addWordGroup(TButton &button);
    /** The seven choice buttons in the order their choices rotate through. */
    std::array<TButton *, 7> choiceButtons();
    /** The choice buttons and the end button. */
    std::array<TButton *, 8> answerButtons();
    /** Appends a line to the results log; a line with text is built in logLine first. */
    void writeLog(const Cp932String &line);
    /** The score line with the results window's date and time, then an empty line. */
    void writeSummary();

    Cp932String headText;
    Cp932String logLine;
    Cp932String hintText;
    Cp932String japaneseText;
    int remainingLines = 0;
    int remainingRecords = 0;
    int pickedRecord = 0;
    int askedCount = 0;
    int correctCount = 0;
    int englishFontSize = 16;
    std::unique_ptr<StringList> problemLines;
    QString problemFileName; // a path as the file system spells it
    int recordLine = 0;
    std::unique_ptr<TeacherCommands> m_teacher;
};

extern TForm1 *Form1;
