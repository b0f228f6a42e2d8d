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
        // Every student who answered a sentence got it right, wrong or both.
        if (sentence.students < 1 || sentence.correct > sentence.students
            || sentence.wrong > sentence.students
            || sentence.correct + sentence.wrong < sentence.students
            || (sentence.commonWrongCount == 0) != (sentence.wrong == 0))
            std::abort();
        pairs += sentence.students;
    }
    if (pairs > logs[0].answers.size() + 1)
        std::abort();
    ResultsReport::text(logs, sentences);
    ResultsReport::csv(logs, sentences);
    ResultsReport::json(logs, sentences);
    return 0;
}
