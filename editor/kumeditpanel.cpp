// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The editor's work with the panel below its boxes: the sentences a record accepts besides its
// English line, the checker's word on the record as typed, and the phrase cutter.
#include "kumedit.h"

#include "check/recordcheck.h"
#include "convert/phrasechunker.h"
#include "editor/recordboxes.h"
#include "platform/messagebox.h"

// Reads the boxes in kRecordBoxes order and stops at the first one CP932 cannot hold, so the label
// names that box and no verdict is given on half-read lines. Unlike typedText, the focus is left
// where it is.
void TKumiEdit::checkTypedRecord()
{
    RecordCheck::RecordLines typed;
    for (int offset = 0; offset < Records::linesPerRecord; ++offset) {
        try {
            typed[offset] = (this->*kRecordBoxes[offset].box).text();
        } catch (const Cp932EncodeError &error) {
            Panel.showCheck(
                QStringLiteral("「%1」の欄: ").arg(QString::fromUtf8(kRecordBoxes[offset].name))
                + QString::fromUtf8(error.what()));
            return;
        }
    }
    std::vector<Cp932String> sentences;
    try {
        // Calls the panel directly rather than the editor's typedSentences. A sentence that cannot
        // be taken then shows in the check label, and the focus does not jump into the memo.
        sentences = Panel.typedSentences();
    } catch (const Failure &failure) {
        Panel.showCheck(QString::fromUtf8(failure.what()));
        return;
    }
    Panel.showCheck(RecordCheck::verdict(typed, sentences));
}

void TKumiEdit::readAlternatives()
{
    // The old file's sentences and flags are cleared before reading, so none of them carry over to
    // this file, however the read ends.
    m_alternatives = Alternatives();
    m_alternativesChanged = false;
    m_alternativesUnread = false;
    // The path is worked out before the try because both warnings name it.
    const QString companion = Alternatives::companionPath(editFileName);
    try {
        m_alternatives = Alternatives::readBeside(editFileName);
    } catch (const Failure &failure) {
        // Saving consults this flag and leaves the companion file as it is, since what was read is
        // empty and not the file's real content.
        m_alternativesUnread = true;
        showMessageBox({QStringLiteral("KumiEdit"),
            QString::fromUtf8(failure.what())
                + QStringLiteral(
                    "\n別解なしで開きました。保存しても別解のファイル %1 は書き換えません。")
                      .arg(companion),
            MessageIcon::Warning});
        // The memo is disabled, so no sentences can be typed for a companion file that saving will
        // not write.
        Panel.SentencesMemo.setEnabled(false);
        return;
    }
    Panel.SentencesMemo.setEnabled(true);
    if (m_alternatives.unreadableCount() > 0) {
        QStringList numbers;
        for (const int line : m_alternatives.unreadableLines())
            numbers << QString::number(line);
        showMessageBox({QStringLiteral("KumiEdit"),
            QStringLiteral("別解のファイル %1 に読めない行が %2 行あります（%3 行目）。"
                           "保存すると、それらの行はなくなります。")
                .arg(companion)
                .arg(m_alternatives.unreadableCount())
                .arg(numbers.join(QStringLiteral(", "))),
            MessageIcon::Warning});
    }
}

std::vector<Cp932String> TKumiEdit::typedSentences()
{
    try {
        return Panel.typedSentences();
    } catch (const Failure &) {
        Panel.SentencesMemo.setFocus();
        // A bare throw rethrows the panel's own Failure, so the caller shows the panel's message;
        // only the focus move is added.
        throw;
    }
}

void TKumiEdit::keepTypedSentences(
    const Cp932String &japanese, const Cp932String &english, std::vector<Cp932String> sentences)
{
    // Entering the same sentences again leaves m_alternativesChanged as it was, so an untouched
    // record does not count as a change to the companion file.
    if (m_alternatives.of(japanese, english) == sentences)
        return;
    m_alternatives.set(japanese, english, std::move(sentences));
    m_alternativesChanged = true;
}

void TKumiEdit::AutoSplitClick()
{
    // typedText throws a Failure naming the 英文 box and focuses it. Trimming makes a line of blanks
    // count as empty.
    const QString english = decodeCp932(typedText(Edit3, "英文")).trimmed();
    if (english.isEmpty())
        throw Failure(QStringLiteral("「英文」の欄が空です。区切る英文を書いてください。"));
    const PhraseChunker::Cut cut = PhraseChunker::markUp(english);
    // The edit tool is selected first. Then the split box gets the marked sentence, converted back
    // to CP932 for the teacher to adjust.
    SpeedButton2Click();
    Edit13.setText(encodeCp932(cut.marked));
    Panel.showSuggestions(cut.suggestions);
    // When parsing fails, the cut falls back to word counts. The result is still shown, and the
    // message only explains that the breaks need checking.
    if (!cut.parsed)
        showMessageBox({QStringLiteral("KumiEdit"),
            QStringLiteral("構文解析で句に分けられなかったので、語の数で区切りました。"
                           "「編集」の欄で区切りを直してから「切分け」を押してください。"),
            MessageIcon::Information});
}
