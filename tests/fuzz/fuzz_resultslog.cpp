// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Any bytes as a student's results log, summed up with a well-formed one and reported in every
// format: reading is lenient, so nothing may fail.
#include "check/classresults.h"
#include "check/resultsreport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<StudentLog> logs {ClassResults::read(bytes, QStringLiteral("fuzz")),
        ClassResults::read(QByteArray(" X a\r\n X b\r\n   c\r\n"), QStringLiteral("known"))};
    const QList<SentenceResult> sentences = ClassResults::sentences(logs);
    int answers = 0;
    for (const SentenceResult &sentence : sentences) {
        if (sentence.commonWrongCount > sentence.wrong || sentence.students < 1)
            std::abort();
        answers += sentence.correct + sentence.wrong;
    }
    if (answers != logs[0].answers.size() + 1)
        std::abort();
    ResultsReport::text(logs, sentences);
    ResultsReport::csv(logs, sentences);
    ResultsReport::json(logs, sentences);
    return 0;
}
