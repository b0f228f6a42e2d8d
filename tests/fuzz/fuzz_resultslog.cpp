// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any bytes as a student's results log, summed up with a well-formed one and reported in every
// format: reading is lenient, so nothing may fail, and the counts agree with each other.
#include "check/classresults.h"
#include "check/resultsreport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<StudentLog> logs {ClassResults::read(bytes, QStringLiteral("fuzz")),
        ClassResults::read(QByteArray(" X a\r\n X b\r\n   c\r\n"), QStringLiteral("known"))};
    const QList<SentenceResult> sentences = ClassResults::sentences(logs);
    qsizetype pairs = 0;
    for (const SentenceResult &sentence : sentences) {
        // Every student who answered a sentence got it right, wrong or both; one whose last
        // answer was wrong got it wrong at least once, one whose last answer was right got it
        // right.
        if (sentence.answered < 1 || sentence.everRight > sentence.answered
            || sentence.everWrong > sentence.answered
            || sentence.everRight + sentence.everWrong < sentence.answered
            || sentence.lastRight > sentence.everRight
            || sentence.answered - sentence.lastRight > sentence.everWrong
            || (sentence.commonWrongCount == 0) != (sentence.everWrong == 0))
            std::abort();
        pairs += sentence.answered;
    }
    if (pairs > logs[0].answers.size() + 1)
        std::abort();
    ResultsReport::text(logs, sentences);
    ResultsReport::csv(logs, sentences);
    ResultsReport::json(logs, sentences);
    return 0;
}
