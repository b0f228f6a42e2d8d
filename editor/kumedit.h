// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "editor/recordpanel.h"
#include "platform/formref.h"
#include "platform/tbutton.h"
#include "platform/tedit.h"
#include "platform/tfiledialog.h"
#include "platform/tform.h"
#include "platform/tlabel.h"
#include "problem/alternatives.h"
#include "problem/cp932string.h"
#include "problem/records.h"
#include "problem/stringlist.h"

#include <QString>
#include <array>
#include <memory>

namespace Ui {
class TKumiEdit;
}

// The problem editor: a working copy of one problem file, shown one record at a time.
class TKumiEdit : public TForm
{
public:
    TKumiEdit();
    ~TKumiEdit() override;

private:
    std::unique_ptr<Ui::TKumiEdit> m_ui; // built first: the controls below bind to it

public:
    TEdit Edit1; // the title line
    TEdit Edit2; // the record's lines, in the order of the record
    TEdit Edit3;
    TEdit Edit4;
    TEdit Edit5;
    TEdit Edit6;
    TEdit Edit7;
    TEdit Edit8;
    TEdit Edit9;
    TEdit Edit10;
    TEdit Edit11;
    TEdit Edit12;
    TEdit Edit13; // the split tool's marked-up sentence
    TLabel Label1; // record number
    TLabel Label2; // record count
    TLabel Label3;
    TLabel Label4;
    TLabel Label5;
    TLabel Label6;
    TLabel Label7;
    TLabel Label8;
    TLabel Label9;
    TLabel Label10;
    TLabel StaticText1;
    TButton SpeedButton2; // edit tool
    TButton SpeedButton1; // split tool
    TButton BitBtn10; // Move to end
    TButton BitBtn5; // Change
    TButton BitBtn6; // Add
    TButton BitBtn9; // Clear
    TButton BitBtn7; // Last
    TButton BitBtn8; // Back
    TButton BitBtn4; // Forward
    TButton BitBtn2; // Open
    TButton BitBtn3; // Save
    TButton BitBtn1; // Close
    TFileDialog OpenDialog1;
    TFileDialog SaveDialog1;
    // Below the design: the shown record's accepted sentences and the checker's word on it.
    RecordPanel Panel;

    /** The editor's seeding of the generator with the time, which start-up does for it. */
    static void seedGenerator();
    void FormCreate();
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    /** Opens @p path as the Open button does after its dialog; unsaved changes are offered for
     * saving first. */
    void openFile(const QString &path);
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn8Click();
    void BitBtn7Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn10Click();
    void BitBtn9Click();
    void SpeedButton2Click();
    void SpeedButton1Click();
    /** Cuts the English box's sentence into phrases and shows it marked up in the split box, for
     * the teacher to adjust before 切分け; other orders found go to the panel's suggestions. */
    void AutoSplitClick();
    /** The checker's word on the record as typed, shown in the panel. */
    void checkTypedRecord();
    void ShowRecord();

    // Whether editLines differs from the lines as last opened or saved (or as created).
    bool isModified() const;
    // Before changed lines are given up (another file opened, the program ending): asks whether
    // to save them. False when the user cancels or the save does not happen; everything then
    // stays as it was.
    bool maybeSave();

    // The editor's working copy of a problem file. The main window destroys it when the
    // program ends.
    std::unique_ptr<StringList> editLines;

private:
    using RecordTexts = std::array<Cp932String, Records::linesPerRecord>;

    void wireEvents();
    void nameControls();
    void loadFile(const QString &path);
    void padLines();
    RecordTexts typedRecord();
    void emptyBoxes();
    bool saveToChosenFile();

    QString editFileName; // a path as the file system spells it
    int editRecordLine = 1;
    StringList Memo1; // the split tool's scratch list, never shown
    StringList m_savedLines; // editLines as last opened or saved
    // The sentences the file's companion file accepts besides the English lines; kept in step
    // with Change and Add and saved with the lines.
    Alternatives m_alternatives;
    bool m_alternativesChanged = false;
    // The companion file could not be read: saving leaves it as it is rather than replace it.
    bool m_alternativesUnread = false;
    void readAlternatives();
    // The panel's sentences, with the focus on them when one cannot be taken.
    std::vector<Cp932String> typedSentences();
    // The sentences typed for the record of @p japanese and @p english replace those it had.
    void keepTypedSentences(const Cp932String &japanese, const Cp932String &english,
        std::vector<Cp932String> sentences);
};

extern FormRef<TKumiEdit> KumiEdit;
