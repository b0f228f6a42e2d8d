// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "kumedit.h"

#include "editor/recordboxes.h"
#include "platform/dispatch.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "platform/spokennames.h"
#include "problem/choicesplit.h"
#include "problem/cp932codec.h"
#include "problem/failures.h"
#include "problem/sjis.h"
#include "ui_kumedit.h"

#include <string>

// The single editor form that the rest of the program reaches under this name.
FormRef<TKumiEdit> KumiEdit;

namespace {

// An empty title and one empty record: the editor never holds fewer lines.
constexpr int kMinimumLines = 12;

// Descriptions and patterns alternate, separated by "|". The .kmd pair comes first, matching the
// defaultExt that the constructor gives both dialogs.
const char *const kOpenFilter = "問題ファイル(*.kmd)|*.kmd|問題ファイル(*.dat)|*.dat|すべて|*.*";
const char *const kSaveFilter = "問題ファイル (*.kmd)|*.kmd|問題ファイル (*.dat)|*.dat|すべて|*.*";

// A path may hold characters that CP932 has no form for (a folder named in another script): the
// caption shows "?" for them rather than stopping the open half-way.
Cp932String captionOf(const QString &text)
{
    QString shown;
    // toUcs4 yields whole code points, so a character outside the BMP is checked as one unit and
    // becomes a single "?", not two.
    for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        shown += fitsCp932(one) ? one : QStringLiteral("?");
    }
    return encodeCp932(shown);
}

// Compares the counts first, so at(i) is only called within both lists. isModified uses this to
// compare the document with its last saved or loaded snapshot.
bool sameLines(const StringList &left, const StringList &right)
{
    if (left.count() != right.count())
        return false;
    for (int i = 0; i < left.count(); ++i) {
        if (left.at(i) != right.at(i))
            return false;
    }
    return true;
}

} // namespace

// Every control reference reads m_ui. This initialization order therefore holds only while m_ui is
// declared before those members in the class. FormCreate is handed to dispatchEvent rather than
// run inside the constructor.
TKumiEdit::TKumiEdit()
    : m_ui(buildDesign<Ui::TKumiEdit>())
    , Edit1(m_ui->Edit1)
    , Edit2(m_ui->Edit2)
    , Edit3(m_ui->Edit3)
    , Edit4(m_ui->Edit4)
    , Edit5(m_ui->Edit5)
    , Edit6(m_ui->Edit6)
    , Edit7(m_ui->Edit7)
    , Edit8(m_ui->Edit8)
    , Edit9(m_ui->Edit9)
    , Edit10(m_ui->Edit10)
    , Edit11(m_ui->Edit11)
    , Edit12(m_ui->Edit12)
    , Edit13(m_ui->Edit13)
    , Label1(m_ui->Label1)
    , Label2(m_ui->Label2)
    , Label3(m_ui->Label3)
    , Label4(m_ui->Label4)
    , Label5(m_ui->Label5)
    , Label6(m_ui->Label6)
    , Label7(m_ui->Label7)
    , Label8(m_ui->Label8)
    , Label9(m_ui->Label9)
    , Label10(m_ui->Label10)
    , StaticText1(m_ui->StaticText1)
    , SpeedButton2(m_ui->SpeedButton2)
    , SpeedButton1(m_ui->SpeedButton1)
    , BitBtn10(m_ui->BitBtn10)
    , BitBtn5(m_ui->BitBtn5)
    , BitBtn6(m_ui->BitBtn6)
    , BitBtn9(m_ui->BitBtn9)
    , BitBtn7(m_ui->BitBtn7)
    , BitBtn8(m_ui->BitBtn8)
    , BitBtn4(m_ui->BitBtn4)
    , BitBtn2(m_ui->BitBtn2)
    , BitBtn3(m_ui->BitBtn3)
    , BitBtn1(m_ui->BitBtn1)
    , OpenDialog1(TFileDialog::Kind::Open, *this)
    , SaveDialog1(TFileDialog::Kind::Save, *this)
    , Panel(*window())
{
    OpenDialog1.filter = QString::fromUtf8(kOpenFilter);
    OpenDialog1.defaultExt = QStringLiteral("kmd");
    SaveDialog1.filter = QString::fromUtf8(kSaveFilter);
    SaveDialog1.defaultExt = QStringLiteral("kmd");
    wireEvents();
    nameControls();
    dispatchEvent([this] { FormCreate(); });
}

TKumiEdit::~TKumiEdit() = default;

// A screen reader calls each box as the messages do; the labels beside them are not linked.
void TKumiEdit::nameControls()
{
    // kRecordBoxes pairs a pointer to a box member with the name it is spoken by, and the same
    // table drives reading, filling and wiring the record boxes.
    for (const RecordBox &box : kRecordBoxes)
        (this->*box.box).setSpokenName(QString::fromUtf8(box.name));
    Edit1.setSpokenName(QStringLiteral("タイトル"));
    Edit13.setSpokenName(QStringLiteral("区切りを入れた英文"));
    Label1.speakTextAs(QStringLiteral("問題番号"));
    Label2.speakTextAs(QStringLiteral("問題数"));
    SpokenNames::leaveOut(Label3.widget()); // the "/" between the two
}

// Every record box and the sentences memo re-run checkTypedRecord on each change, so the check
// follows the typing rather than waiting for a button.
void TKumiEdit::wireEvents()
{
    // The title-bar close box hides the window, as the layer does for every window but the main
    // one; nothing else happens on closing.
    onShow = [this] { FormShow(); };
    BitBtn1.onClick = [this] { BitBtn1Click(); };
    BitBtn2.onClick = [this] { BitBtn2Click(); };
    BitBtn3.onClick = [this] { BitBtn3Click(); };
    BitBtn4.onClick = [this] { BitBtn4Click(); };
    BitBtn8.onClick = [this] { BitBtn8Click(); };
    BitBtn7.onClick = [this] { BitBtn7Click(); };
    BitBtn5.onClick = [this] { BitBtn5Click(); };
    BitBtn6.onClick = [this] { BitBtn6Click(); };
    BitBtn10.onClick = [this] { BitBtn10Click(); };
    BitBtn9.onClick = [this] { BitBtn9Click(); };
    SpeedButton2.onClick = [this] { SpeedButton2Click(); };
    SpeedButton1.onClick = [this] { SpeedButton1Click(); };
    for (const RecordBox &box : kRecordBoxes)
        (this->*box.box).onChange = [this] { checkTypedRecord(); };
    Panel.SentencesMemo.onChange = [this] { checkTypedRecord(); };
    Panel.AcceptButton.onClick = [this] { Panel.acceptSuggestion(); };
    Panel.AutoSplitButton.onClick = [this] { AutoSplitClick(); };
}

// The seed has one-second resolution, so two calls within the same second give the same seed.
void TKumiEdit::seedGenerator()
{
    seedRandom(static_cast<quint32>(currentDateTime().toSecsSinceEpoch()));
}

void TKumiEdit::FormCreate()
{
    editLines = std::make_unique<StringList>();
    editFileName.clear();
    m_alternatives = Alternatives();
    m_alternativesChanged = false;
    m_alternativesUnread = false;
    Panel.SentencesMemo.setEnabled(true);
    padLines();
    m_savedLines = *editLines;
    editRecordLine = 1;
    ShowRecord();
}

void TKumiEdit::FormShow()
{
    Edit1.setFocus();
}

// Guarantees that ShowRecord's at(0) and the reads for the first record stay within the list, even
// after loading an empty or short file.
void TKumiEdit::padLines()
{
    while (editLines->count() < kMinimumLines)
        editLines->add(Cp932String());
}

// Refills every box from editLines at editRecordLine and hides the marking box. It also replaces
// the sentences with those stored for the record's Japanese and English lines. checkTypedRecord
// runs last, so it sees the new texts.
void TKumiEdit::ShowRecord()
{
    Edit13.setVisible(false);
    Edit1.setText(editLines->at(0));
    for (int offset = 0; offset < Records::linesPerRecord; ++offset)
        (this->*kRecordBoxes[offset].box).setText(editLines->at(editRecordLine + offset));
    Label1.setCaption(Cp932String::number(Records::editorNumber(editRecordLine)));
    Label2.setCaption(Cp932String::number(Records::editorCount(editLines->count())));
    Panel.showSentences(m_alternatives.of(editLines->at(editRecordLine + Records::Japanese),
        editLines->at(editRecordLine + Records::English)));
    Panel.showSuggestions({});
    checkTypedRecord();
}

void TKumiEdit::BitBtn1Click()
{
    hide();
}

// maybeSave comes first. If the teacher cancels the save prompt or the open dialog, the current
// document stays as it is.
void TKumiEdit::BitBtn2Click()
{
    if (!maybeSave() || !OpenDialog1.execute())
        return;
    loadFile(OpenDialog1.fileName);
}

void TKumiEdit::openFile(const QString &path)
{
    if (maybeSave())
        loadFile(path);
}

// The order matters. padLines precedes the snapshot so padding is not a change, and
// readAlternatives precedes ShowRecord because ShowRecord shows the sentences read from the
// companion file.
void TKumiEdit::loadFile(const QString &path)
{
    editFileName = path;
    editLines->LoadFromFile(editFileName);
    setCaption(captionOf(QStringLiteral("KumiEdit ") + editFileName));
    padLines();
    m_savedLines = *editLines;
    editRecordLine = 1;
    Edit1.setFocus();
    readAlternatives();
    ShowRecord();
}

void TKumiEdit::BitBtn3Click()
{
    saveToChosenFile();
}

// Returns false when the dialog is cancelled, which maybeSave passes on so the caller stops.
bool TKumiEdit::saveToChosenFile()
{
    SaveDialog1.fileName = editFileName;
    if (!SaveDialog1.execute())
        return false;
    // Saved under another name, the file takes its sentences with it; an unread companion file
    // stays where it is, untouched.
    m_alternativesUnread = m_alternativesUnread && SaveDialog1.fileName == editFileName;
    Panel.SentencesMemo.setEnabled(!m_alternativesUnread);
    editFileName = SaveDialog1.fileName;
    if (m_alternativesUnread)
        editLines->SaveToFile(editFileName);
    else
        m_alternatives.saveWith(editFileName, *editLines);
    m_savedLines = *editLines;
    m_alternativesChanged = false;
    return true;
}

// editLines is null before FormCreate runs, so nothing counts as modified then.
bool TKumiEdit::isModified() const
{
    return editLines && (!sameLines(*editLines, m_savedLines) || m_alternativesChanged);
}

// True means the caller may go on: either nothing needed saving, or askToSave reported that its
// choice allows it.
bool TKumiEdit::maybeSave()
{
    if (!isModified())
        return true;
    return askToSave(QStringLiteral("KumiEdit"),
        QStringLiteral("問題ファイルへの変更が保存されていません。保存しますか？"),
        [this] { return saveToChosenFile(); });
}

void TKumiEdit::BitBtn4Click()
{
    const int last = Records::editorLastLine(editLines->count());
    if (editRecordLine + Records::linesPerRecord <= last)
        editRecordLine += Records::linesPerRecord;
    else
        editRecordLine = 1;
    ShowRecord();
}

void TKumiEdit::BitBtn8Click()
{
    if (editRecordLine >= 2)
        editRecordLine -= Records::linesPerRecord;
    else
        editRecordLine = Records::editorLastLine(editLines->count());
    ShowRecord();
}

void TKumiEdit::BitBtn7Click()
{
    editRecordLine = Records::editorLastLine(editLines->count());
    ShowRecord();
}

TKumiEdit::RecordTexts TKumiEdit::typedRecord()
{
    RecordTexts texts;
    for (int offset = 0; offset < Records::linesPerRecord; ++offset)
        texts[offset] = typedText(this->*kRecordBoxes[offset].box, kRecordBoxes[offset].name);
    return texts;
}

void TKumiEdit::emptyBoxes()
{
    for (const RecordBox &box : kRecordBoxes)
        (this->*box.box).setText({});
    Edit13.setText({});
    Panel.clearSentences();
    Panel.showSuggestions({});
    checkTypedRecord();
}

// Overwrites the shown record and the title. If the Japanese or English line changed, the
// sentences stored under the old pair are cleared before the typed ones are stored under the new
// pair. The boxes are emptied afterwards, ready for the next entry.
void TKumiEdit::BitBtn5Click()
{
    const Cp932String title = typedText(Edit1, "タイトル");
    const RecordTexts texts = typedRecord();
    std::vector<Cp932String> sentences = typedSentences();
    const Cp932String oldJapanese = editLines->at(editRecordLine + Records::Japanese);
    const Cp932String oldEnglish = editLines->at(editRecordLine + Records::English);
    // A record whose lines change takes its sentences along.
    if (oldJapanese != texts[Records::Japanese] || oldEnglish != texts[Records::English])
        keepTypedSentences(oldJapanese, oldEnglish, {});
    keepTypedSentences(texts[Records::Japanese], texts[Records::English], std::move(sentences));
    editLines->put(0, title);
    for (int offset = 0; offset < Records::linesPerRecord; ++offset)
        editLines->put(editRecordLine + offset, texts[offset]);
    ShowRecord();
    emptyBoxes();
}

// The record goes right after the shown one. For example, with editRecordLine at 1 it starts at 1
// + linesPerRecord. It is inserted there when lines follow, otherwise it is appended. Inserting at
// rising offsets keeps its lines in order.
void TKumiEdit::BitBtn6Click()
{
    const RecordTexts texts = typedRecord();
    std::vector<Cp932String> sentences = typedSentences();
    // A record added without sentences leaves those of a record with the same lines alone.
    if (!sentences.empty())
        keepTypedSentences(texts[Records::Japanese], texts[Records::English], std::move(sentences));
    editRecordLine += Records::linesPerRecord;
    // Right after the shown record, or at the end when no line follows it.
    const bool insert = editRecordLine < editLines->count();
    for (int offset = 0; offset < Records::linesPerRecord; ++offset) {
        if (insert)
            editLines->insert(editRecordLine + offset, texts[offset]);
        else
            editLines->add(texts[offset]);
    }
    ShowRecord();
    emptyBoxes();
}

// Records::moveToEnd moves the record starting at editRecordLine. ShowRecord then shows whatever
// editRecordLine points at afterwards.
void TKumiEdit::BitBtn10Click()
{
    Records::moveToEnd(*editLines, editRecordLine);
    ShowRecord();
}

void TKumiEdit::BitBtn9Click()
{
    emptyBoxes();
}

// Copies the typed English into the marking box, where the teacher adds "/" and "|" before
// splitting.
void TKumiEdit::SpeedButton2Click()
{
    const Cp932String english = typedText(Edit3, "英文");
    Edit13.setVisible(true);
    Edit13.setText(english);
    Edit13.setFocus();
}

// The end box is only overwritten when the split finds an end, while the head and all choice boxes
// are always replaced. The message below follows from this: without "|" the end box keeps its old
// text.
void TKumiEdit::SpeedButton1Click()
{
    const Cp932String marked = typedText(Edit13, "編集");
    const ChoiceSplit split = splitChoices(marked, Memo1, drawRandom);
    if (split.end)
        Edit11.setText(*split.end);
    Edit12.setText(split.head);
    for (int choice = 0; choice < Records::choiceCount; ++choice)
        (this->*kRecordBoxes[Records::FirstChoice + choice].box).setText(split.choices[choice]);
    checkTypedRecord();
    // A split without its markers leaves a record nobody can answer; the teacher hears why.
    const bool slash = Sjis::findSingleByte(marked, '/') != Sjis::npos;
    const bool bar = Sjis::findSingleByte(marked, '|') != Sjis::npos;
    if (slash && bar)
        return;
    // When both markers are missing, both explanations are joined into one message.
    QString why;
    if (!slash)
        why = QStringLiteral("「/」がないので、文頭と選択肢の欄は空になりました。"
                             "文頭の後と各語群の後に「/」を入れてください。");
    if (!bar)
        why += QStringLiteral("「|」がないので、文末の欄はそのままです。"
                              "文末の語群の後に「|」を入れてください。");
    showMessageBox({QStringLiteral("KumiEdit"), why + QStringLiteral("\n例: I/ have/ a pen|"),
        MessageIcon::Information});
}
