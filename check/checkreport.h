// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/answersearch.h"

#include <QString>
#include <vector>

// What the checker found in one problem file. Lines and records count from 1, as people number
// them; 0 means the finding is about the whole file. Texts are decoded for printing.

/** @brief A record that no sequence of clicks answers correctly. */
struct UnanswerableRecord
{
    int record = 0;
    int line = 0; ///< its Japanese line
    QString japanese; ///< the sentence, without its hint
    QString english;
    AnswerSearch::Verdict verdict = AnswerSearch::Verdict::NoOrder;
    QString reason;
};

/** @brief An accepted sentence of the companion file that no sequence of clicks builds. */
struct UnbuildableAlternative
{
    int record = 0;
    int line = 0; ///< its record's English line
    QString japanese; ///< the record's sentence, without its hint
    QString sentence;
    AnswerSearch::Verdict verdict = AnswerSearch::Verdict::NoOrder;
    QString reason;
};

/** @brief Something in a file that the programs accept but its writer probably did not mean. */
struct CheckWarning
{
    enum class Kind {
        EmptyFile, ///< not even a title line: the quiz cannot open it
        NoRecords, ///< nothing to ask
        LooksLikeUtf8, ///< saved in UTF-8 rather than CP932
        NotCp932, ///< a line with a byte that CP932 does not define
        LineCountMultipleOf11, ///< the quiz and the editor count the records differently
        TrailingLines, ///< lines after the last whole record, never asked
        ManySlashes, ///< a Japanese line with more than one "/"
        GroupSpace, ///< a word group with a space at either end
        NeedsEmptyChoice, ///< answerable only by clicking an empty choice
        AlternativeSameAsEnglish, ///< an accepted sentence that is the English line itself
        AlternativeRepeated, ///< an accepted sentence named twice for one record
        AlternativeForNoRecord, ///< companion entries whose lines match no record of the file
        AlternativesUnreadableLines, ///< companion lines that are not comments or tags
        AlternativesUnreadable, ///< a companion file that cannot be read: nothing of it checked
    };

    Kind kind;
    int line = 0;
    int record = 0;
    QString message;
};

/** @brief The whole finding for one problem file. */
struct FileReport
{
    QString title;
    int lineCount = 0;
    int quizRecords = 0;
    int editorRecords = 0;
    std::vector<UnanswerableRecord> unanswerable;
    std::vector<UnbuildableAlternative> unbuildableAlternatives;
    std::vector<CheckWarning> warnings;
};
