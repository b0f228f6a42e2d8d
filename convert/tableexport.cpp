// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tableexport.h"

#include "problem/answersearch.h"
#include "problem/cp932codec.h"
#include "problem/csvrow.h"
#include "problem/records.h"
#include "problem/sjis.h"
#include "problem/stringlist.h"
#include "tableimport.h"

#include <algorithm>

namespace {

// Collects the non-empty word groups as byte strings and sorts them, so two records with the same
// groups compare equal whatever order or slots a shuffle put them in.
std::vector<std::string> groupSet(const std::array<Cp932String, Records::choiceCount> &choices)
{
    std::vector<std::string> groups;
    for (const Cp932String &choice : choices)
        if (!choice.empty())
            groups.push_back(choice.bytes());
    std::sort(groups.begin(), groups.end());
    return groups;
}

// A row counts as giving back the record when the Japanese line, English line, head and end match
// and the two records hold the same set of word groups. The slot order of the groups is not
// compared.
bool sameRecord(const ImportedRecord &left, const ImportedRecord &right)
{
    return left.japanese == right.japanese && left.answer.english == right.answer.english
        && left.answer.head == right.answer.head && left.answer.end == right.answer.end
        && groupSet(left.answer.choices) == groupSet(right.answer.choices);
}

// Reads record @p record (0 for the first) back from its fixed lines in @p lines, through the line
// numbers that Records gives for each field and choice.
ImportedRecord recordAt(const StringList &lines, int record)
{
    ImportedRecord read;
    read.japanese = lines.at(Records::fieldLine(record, Records::Japanese));
    read.answer.english = lines.at(Records::fieldLine(record, Records::English));
    for (int choice = 1; choice <= Records::choiceCount; ++choice)
        read.answer.choices[choice - 1] = lines.at(Records::choiceLine(record, choice));
    read.answer.end = lines.at(Records::fieldLine(record, Records::End));
    read.answer.head = lines.at(Records::fieldLine(record, Records::Head));
    return read;
}

// The English line marked up in the order of one right answer; empty when there is none.
Cp932String markedEnglish(const AnswerLines &answer)
{
    // The search must find one order that uses the groups as they stand. A verdict other than
    // Answerable, or an order that needs an empty choice, leaves no markup to write.
    const AnswerSearch::Result found = AnswerSearch::search(answer);
    if (found.verdict != AnswerSearch::Verdict::Answerable || found.needsEmptyChoice)
        return {};
    const Cp932String slash = Cp932String::fromAscii("/");
    // Head, then each group in the found order with a leading space, then the end. For example,
    // head "I", groups "like" and "apples" in that order, and end "." give "I/ like/ apples/.|".
    // The order holds 1-based choice numbers.
    Cp932String marked = answer.head + slash;
    for (const int choice : found.order)
        marked += Cp932String::fromAscii(" ") + answer.choices[choice - 1] + slash;
    return marked + answer.end + Cp932String::fromAscii("|");
}

} // namespace

namespace TableExport {

Result exportLines(const StringList &lines, const Alternatives &alternatives)
{
    const int records = Records::quizCount(lines.count());
    const auto sentencesOf = [&](const ImportedRecord &read) -> const std::vector<Cp932String> & {
        return alternatives.of(read.japanese, read.answer.english);
    };
    // The widest record sets the number of 別解 columns, so every record's sentences fit under a
    // header cell. This costs one extra pass over the records.
    std::size_t sentenceColumns = 0;
    for (int record = 0; record < records; ++record)
        sentenceColumns = std::max(sentenceColumns, sentencesOf(recordAt(lines, record)).size());

    Result result;
    QStringList header {QStringLiteral("和文"), QStringLiteral("ヒント"), QStringLiteral("英文")};
    for (std::size_t column = 0; column < sentenceColumns; ++column)
        header << QStringLiteral("別解");
    result.csv = utf8Bom + csvRow(header);
    for (int record = 0; record < records; ++record) {
        const ImportedRecord read = recordAt(lines, record);
        // The file keeps the hint after the first single-byte "/" of the Japanese line, which is
        // where buildRecord joins it. With no slash, the hint cell stays empty.
        const std::size_t slash = Sjis::findSingleByte(read.japanese, '/');
        const QString japanese = decodeCp932(read.japanese.mid(0, slash));
        const QString hint
            = slash == Sjis::npos ? QString() : decodeCp932(read.japanese.mid(slash + 1));

        const Cp932String marked = markedEnglish(read.answer);
        QString reason;
        if (marked.empty()) {
            reason = QStringLiteral("どの順に語群を選んでも英文になりません");
        } else {
            // The row must come back as the same record: only the import itself can tell.
            const auto keepOrder = [] { return 0; };
            const std::optional<ImportedRecord> back
                = TableImport::buildRecord(japanese, hint, decodeCp932(marked), keepOrder, &reason);
            // When buildRecord fails, reason already holds its message. A record that builds but
            // differs gets this message instead. Only a record that builds and matches clears the
            // reason and keeps the markup.
            if (back && !sameRecord(*back, read))
                reason = QStringLiteral("区切った英文から同じ問題に戻りません");
            else if (back)
                reason.clear();
        }
        const QString english = decodeCp932(reason.isEmpty() ? marked : read.answer.english);
        if (!reason.isEmpty())
            result.plain.append({record + 1, reason});
        QStringList row {japanese, hint, english};
        for (const Cp932String &sentence : sentencesOf(read))
            row << decodeCp932(sentence);
        // Every row as wide as the header, so a spreadsheet shows a whole table.
        row.resize(header.size());
        result.csv += csvRow(row);
    }
    return result;
}

} // namespace TableExport
