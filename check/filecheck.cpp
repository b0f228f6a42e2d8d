// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "filecheck.h"

#include "problem/alternatives.h"
#include "problem/cp932codec.h"
#include "problem/failures.h"
#include "problem/question.h"
#include "problem/records.h"
#include "problem/sjis.h"
#include "problem/stringlist.h"

#include <QByteArrayView>
#include <algorithm>
#include <set>
#include <string>

namespace FileCheck {

namespace {

using Kind = CheckWarning::Kind;
using AnswerSearch::Verdict;

// Decodes the CP932 text and wraps it in corner brackets, as every message quotes file text.
QString quoted(const Cp932String &text)
{
    return QStringLiteral("「%1」").arg(decodeCp932(text));
}

// Gathers the lines of one record that AnswerSearch needs; choice numbers run from 1, while the
// array is filled from 0.
AnswerLines answerLines(const StringList &lines, int record)
{
    AnswerLines answer;
    answer.english = lines.at(Records::fieldLine(record, Records::English));
    for (int choice = 1; choice <= Records::choiceCount; ++choice)
        answer.choices[choice - 1] = lines.at(Records::choiceLine(record, choice));
    answer.end = lines.at(Records::fieldLine(record, Records::End));
    answer.head = lines.at(Records::fieldLine(record, Records::Head));
    return answer;
}

// Why @p result found no answer; @p what names the sentence tried ("英文" or "別解").
QString reasonFor(const AnswerSearch::Result &result, const AnswerLines &lines, const QString &what)
{
    // Each verdict but Answerable gives the message shown to the teacher; @p what puts either the
    // English line or an alternative into the text.
    switch (result.verdict) {
    case Verdict::EmptyEnglish:
        return Question::whyNotAskable();
    case Verdict::HeadMismatch:
        return QStringLiteral("%1が文頭%2で始まっていません。").arg(what, quoted(lines.head));
    case Verdict::EndMismatch:
        return QStringLiteral("%1が文末%2で終わっていません。").arg(what, quoted(lines.end));
    case Verdict::MissingSpace:
        // An empty head means the answer itself must begin with the space before the first group,
        // so the message differs from the one that quotes a head.
        if (lines.head.empty())
            return QStringLiteral("文頭が空なので、答えは空白で始まります。"
                                  "%1の先頭に空白がありません。")
                .arg(what);
        return QStringLiteral("%1の文頭%2の後に空白がありません。語群の前には空白が入ります。")
            .arg(what, quoted(lines.head));
    case Verdict::LowerCaseStart:
        return QStringLiteral("文頭が空なので、最初に選んだ語群は大文字で始まります。"
                              "%1の最初の語が小文字です。")
            .arg(what);
    case Verdict::NoOrder:
        // result.between is the part the groups had to build, quoted as the search left it.
        return QStringLiteral("語群をどう選んでも%1になりません。").arg(quoted(result.between));
    case Verdict::Answerable:
        break;
    }
    // Answerable has no reason, so it gives an empty string.
    return QString();
}

// "3, 5 行目" for the first listed lines, with the rest counted.
QString lineNumbers(const QList<int> &listed, int count)
{
    QStringList numbers;
    for (const int line : listed)
        numbers << QString::number(line);
    // For listed {3, 5} and count 7, this gives "3, 5 行目、ほか 5 行"; when count equals the listed
    // size, no remainder is added.
    QString text = QStringLiteral("%1 行目").arg(numbers.join(QStringLiteral(", ")));
    if (count > listed.size())
        text += QStringLiteral("、ほか %1 行").arg(count - listed.size());
    return text;
}

bool looksLikeUtf8(const StringList &lines)
{
    // Only a file in which every line is valid UTF-8 and at least one byte has its top bit set
    // counts as UTF-8. A file of plain ASCII reads the same either way, so it gives false.
    bool wide = false;
    for (int i = 0; i < lines.count(); ++i) {
        const std::string &bytes = lines.at(i).bytes();
        if (!QByteArrayView(bytes.data(), qsizetype(bytes.size())).isValidUtf8())
            return false;
        wide = wide || std::ranges::any_of(bytes, [](char c) { return c & 0x80; });
    }
    return wide;
}

// 0-based position of the first byte that does not decode, or npos.
std::size_t firstBadByte(const Cp932String &line)
{
    std::size_t position = 0;
    // Walks the decoded characters, adding each one's CP932 byte length, so position is the byte
    // offset of the first replacement character. For a line of two two-byte characters and then an
    // undecodable byte, that is 4.
    for (const QChar c : decodeCp932(line)) {
        if (c == QChar::ReplacementCharacter)
            return position;
        position += cp932ByteLength(c);
    }
    return Sjis::npos;
}

// Fills the report it is given through run(); it holds references only, so it lives just for the
// call in check().
class Checker
{
public:
    Checker(const StringList &lines, const Alternatives &alternatives, FileReport &report)
        : m_lines(lines)
        , m_alternatives(alternatives)
        , m_report(report)
    {
    }

    void run()
    {
        const int count = m_lines.count();
        // The counts are set before the empty test, so an empty file still reports them, with the
        // single EmptyFile warning and nothing more.
        m_report.lineCount = count;
        m_report.quizRecords = Records::quizCount(count);
        m_report.editorRecords = Records::editorCount(count);
        if (count == 0) {
            warn(Kind::EmptyFile, 0, QStringLiteral("ファイルが空です。クイズで開けません。"));
            return;
        }
        m_report.title = decodeCp932(m_lines.at(0));
        if (m_report.quizRecords == 0)
            warn(Kind::NoRecords, 0, QStringLiteral("出題できる問題がありません。"));
        // Whole-file checks come before the records and the companion, but the sort below decides
        // the final order.
        checkEncoding();
        checkLineCount();
        for (int record = 0; record < m_report.quizRecords; ++record)
            checkRecord(record);
        checkTrailingLines();
        checkCompanion();
        // In the order of the file, the findings about the whole file first.
        std::ranges::stable_sort(m_report.warnings, {}, &CheckWarning::line);
    }

private:
    void warn(Kind kind, int line, const QString &message, int record = 0)
    {
        // Record 0 means the finding belongs to no record.
        m_report.warnings.push_back({kind, line, record, message});
    }

    // The record (1-based) whose lines hold the 0-based line, if the quiz asks it.
    int recordOfLine(int line) const
    {
        const int record = line >= 1 ? (line - 1) / Records::linesPerRecord + 1 : 0;
        return record <= m_report.quizRecords ? record : 0;
    }

    void checkEncoding()
    {
        // The UTF-8 test returns early, so a UTF-8 file is not also flagged line by line as bad
        // CP932.
        if (looksLikeUtf8(m_lines)) {
            warn(Kind::LooksLikeUtf8, 0,
                QStringLiteral("UTF-8 で保存されたファイルのようです。"
                               "Shift-JIS (CP932) で保存し直してください。"));
            return;
        }
        for (int line = 0; line < m_lines.count(); ++line) {
            const Cp932String &text = m_lines.at(line);
            const std::size_t bad = firstBadByte(text);
            if (bad == Sjis::npos)
                continue;
            // Both the line and the byte position are given from 1, with the byte in upper-case
            // hex.
            warn(Kind::NotCp932, line + 1,
                QStringLiteral("%1 バイト目に Shift-JIS (CP932) として"
                               "読めないバイト 0x%2 があります。")
                    .arg(bad + 1)
                    .arg(QString::number(text.byteAt(bad), 16).toUpper()),
                recordOfLine(line));
        }
    }

    void checkLineCount()
    {
        const int count = m_report.lineCount;
        // Only a line count that is a multiple of linesPerRecord is reported, and the message
        // gives both the quiz's and the editor's record counts, so the teacher sees how they
        // differ.
        if (count % Records::linesPerRecord != 0)
            return;
        warn(Kind::LineCountMultipleOf11, 0,
            QStringLiteral("行数 %1 が 11 の倍数です。最後の問題は 1 行足りず、"
                           "クイズは %2 問、エディタは %3 問と数えます。")
                .arg(count)
                .arg(m_report.quizRecords)
                .arg(m_report.editorRecords));
    }

    void checkTrailingLines()
    {
        // The first line after the last record the quiz asks; the lines from there to the end are
        // never asked, and the warning points at the first of them.
        const int first = Records::firstLine(m_report.quizRecords);
        const int extra = m_report.lineCount - first;
        if (extra <= 0)
            return;
        warn(Kind::TrailingLines, first + 1,
            QStringLiteral("ここから最後までの %1 行は、問題 1 つ分の 11 行に満たないため"
                           "出題されません。")
                .arg(extra));
    }

    void checkRecord(int record)
    {
        const int number = record + 1;
        const int japaneseLine = Records::fieldLine(record, Records::Japanese);
        const Cp932String &japanese = m_lines.at(japaneseLine);
        const std::size_t slash = Sjis::findSingleByte(japanese, '/');
        // A second '/' after the first one; a single slash is the usual split between sentence and
        // hint.
        if (slash != Sjis::npos && Sjis::findSingleByte(japanese, '/', slash + 1) != Sjis::npos)
            warn(Kind::ManySlashes, japaneseLine + 1,
                QStringLiteral("和文に「/」が 2 つ以上あります。"
                               "最初の「/」より後がすべてヒントになります。"),
                number);
        for (int choice = 1; choice <= Records::choiceCount; ++choice)
            checkGroupSpaces(record, choice);

        const AnswerLines lines = answerLines(m_lines, record);
        const int englishLine = Records::fieldLine(record, Records::English) + 1;
        const AnswerSearch::Result result = AnswerSearch::search(lines);
        // An unanswerable record goes to its own list, not to the warnings, showing the sentence
        // without its hint beside the English and the reason.
        if (result.verdict != Verdict::Answerable) {
            m_report.unanswerable.push_back({number, japaneseLine + 1,
                decodeCp932(Question::splitHint(japanese).sentence), decodeCp932(lines.english),
                result.verdict, reasonFor(result, lines, QStringLiteral("英文"))});
        } else if (result.needsEmptyChoice) {
            warn(Kind::NeedsEmptyChoice, englishLine,
                QStringLiteral("空の選択肢で空白だけを足さないと正解になりません。"
                               "英文に空白が 2 つ続いていないか、"
                               "文末が空白で始まっているか確かめてください。"),
                number);
        }
        // Alternatives are checked even when the English line itself cannot be built.
        checkAlternatives(record, lines);
    }

    // Each accepted sentence must be built from the same buttons as the English line.
    void checkAlternatives(int record, const AnswerLines &lines)
    {
        const Cp932String &japanese = m_lines.at(Records::fieldLine(record, Records::Japanese));
        const std::vector<Cp932String> &sentences = m_alternatives.of(japanese, lines.english);
        const int englishLine = Records::fieldLine(record, Records::English) + 1;
        for (auto sentence = sentences.cbegin(); sentence != sentences.cend(); ++sentence) {
            // Tested before repetition, so every copy that equals the English line is reported as
            // the same as English, not as repeated.
            if (*sentence == lines.english) {
                warn(Kind::AlternativeSameAsEnglish, englishLine,
                    QStringLiteral("別解%1は英文と同じです。").arg(quoted(*sentence)), record + 1);
                continue;
            }
            // Searches only the entries before this one, so the first copy passes and each later
            // copy is flagged once.
            if (std::find(sentences.cbegin(), sentence, *sentence) != sentence) {
                warn(Kind::AlternativeRepeated, englishLine,
                    QStringLiteral("別解%1が 2 回以上あります。").arg(quoted(*sentence)),
                    record + 1);
                continue;
            }
            // An alternative keeps the record's head, end and choices; only the sentence changes,
            // so it must be built from the same groups.
            AnswerLines alternative = lines;
            alternative.english = *sentence;
            const AnswerSearch::Result result = AnswerSearch::search(alternative);
            if (result.verdict != Verdict::Answerable)
                m_report.unbuildableAlternatives.push_back({record + 1, englishLine,
                    decodeCp932(Question::splitHint(japanese).sentence), decodeCp932(*sentence),
                    result.verdict, reasonFor(result, alternative, QStringLiteral("別解"))});
        }
    }

    void checkCompanion()
    {
        // The count may exceed the listed line numbers; lineNumbers counts the rest.
        if (const int count = m_alternatives.unreadableCount(); count > 0)
            warn(Kind::AlternativesUnreadableLines, 0,
                QStringLiteral(
                    "別解のファイルに読めない行が %1 行あります（%2）。"
                    "「和文:」「英文:」「別解:」の行と「#」で始まる行のほかは読みません。")
                    .arg(count)
                    .arg(lineNumbers(m_alternatives.unreadableLines(), count)));
        // The pairs are whole Japanese and English lines compared as bytes, hint and all, so an
        // entry must match a record's lines exactly to be used.
        std::set<std::pair<std::string, std::string>> asked;
        for (int record = 0; record < m_report.quizRecords; ++record)
            asked.emplace(m_lines.at(Records::fieldLine(record, Records::Japanese)).bytes(),
                m_lines.at(Records::fieldLine(record, Records::English)).bytes());
        for (const Alternatives::Entry &entry : m_alternatives.entries()) {
            if (!asked.contains({entry.japanese.bytes(), entry.english.bytes()}))
                warn(Kind::AlternativeForNoRecord, 0,
                    QStringLiteral("別解のファイルの和文%1と英文%2に合う問題がありません。"
                                   "この別解は使われません。")
                        .arg(quoted(entry.japanese), quoted(entry.english)));
        }
    }

    void checkGroupSpaces(int record, int choice)
    {
        const int line = Records::choiceLine(record, choice);
        const Cp932String &group = m_lines.at(line);
        // An empty group is skipped, which also keeps byteAt(0) and the last-byte lookup within
        // the line.
        if (group.empty())
            return;
        const bool before = group.byteAt(0) == ' ';
        const bool after = group.byteAt(group.size() - 1) == ' ';
        if (!before && !after)
            return;
        // Names the side or sides of the group that have a space, for the message.
        const QString side = before && after ? QStringLiteral("前と後ろ")
            : before                         ? QStringLiteral("前")
                                             : QStringLiteral("後ろ");
        warn(Kind::GroupSpace, line + 1,
            QStringLiteral("語群 %1%2の%3に空白があります。語群の間の空白はクイズが入れます。")
                .arg(choice)
                .arg(quoted(group), side),
            record + 1);
    }

    // References to the caller's data: the lines, alternatives and report must outlive the
    // Checker.
    const StringList &m_lines;
    const Alternatives &m_alternatives;
    FileReport &m_report;
};

} // namespace

FileReport check(const StringList &lines)
{
    // Without a companion file, an empty Alternatives is used, so no alternative is checked.
    return check(lines, Alternatives());
}

FileReport check(const StringList &lines, const Alternatives &alternatives)
{
    FileReport report;
    Checker(lines, alternatives, report).run();
    return report;
}

FileReport checkFile(const QString &path)
{
    StringList lines;
    lines.LoadFromFile(path);
    try {
        // readBeside looks for the alternatives beside @p path; a Failure from it turns into a
        // warning instead of stopping the check.
        return check(lines, Alternatives::readBeside(path));
    } catch (const Failure &error) {
        // Checks the file again without alternatives, so every other finding is still reported.
        FileReport report = check(lines);
        // About the whole file, so it goes first with the others of its kind.
        report.warnings.insert(report.warnings.begin(),
            {Kind::AlternativesUnreadable, 0, 0,
                QStringLiteral("別解のファイルを読めないので、別解は確かめていません: %1")
                    .arg(QString::fromUtf8(error.what()))});
        return report;
    }
}

} // namespace FileCheck
