// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "acceptedanswer.h"

#include "alternatives.h"
#include "cp932codec.h"
#include "failures.h"
#include "question.h"
#include "records.h"
#include "stringlist.h"
#include "wholefile.h"

namespace AcceptedAnswer {

int addToProblemFile(const QString &problemPath, const QString &japanese, const QString &answer)
{
    StringList lines;
    lines.LoadFromFile(problemPath);
    Alternatives alternatives = Alternatives::readBeside(problemPath);
    const Cp932String sentence = encodeCp932(answer);
    int records = 0;
    // Walks every record. Each Japanese line is compared by its sentence alone, with the hint
    // split off, after decoding, so records whose hints differ all match.
    for (int record = 0; record < Records::quizCount(lines.count()); ++record) {
        const Cp932String japaneseLine = lines.at(Records::fieldLine(record, Records::Japanese));
        if (decodeCp932(Question::splitHint(japaneseLine).sentence) != japanese)
            continue;
        // Counted before the accepts check, so records that already accept the answer, as their
        // English or as an alternative, count too and stay unchanged.
        ++records;
        const Cp932String english = lines.at(Records::fieldLine(record, Records::English));
        if (alternatives.accepts(japaneseLine, english, sentence))
            continue;
        // of() returns a const list, so it is copied, extended and set back.
        std::vector<Cp932String> sentences = alternatives.of(japaneseLine, english);
        sentences.push_back(sentence);
        alternatives.set(japaneseLine, english, std::move(sentences));
    }
    // When no record matches, nothing is written.
    if (records == 0)
        throw Failure(QStringLiteral("%1 に「%2」の問題がありません").arg(problemPath, japanese));
    // Only the companion file is written: the problem file stays byte for byte as it is.
    WholeFile::write(Alternatives::companionPath(problemPath), alternatives.toBytes(lines));
    return records;
}

} // namespace AcceptedAnswer
