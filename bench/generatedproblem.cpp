// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "generatedproblem.h"

#include "problem/cp932codec.h"
#include "problem/records.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <map>
#include <vector>

namespace {

// One sentence; the end keeps its own leading punctuation or space.
struct Sample
{
    const char *japanese;
    const char *head;
    std::vector<const char *> groups; // in the order of the sentence
    const char *end;
};

// Records cycle through these six.
const std::array<Sample, 6> kSamples = {{
    {"私は毎朝七時に起きます。/起きる＝get up", "I", {"get up", "at seven", "every"}, " morning."},
    {"彼女は駅の近くの図書館で働いています。/働く＝work", "She",
        {"works", "at the library", "near", "the"}, " station."},
    {"この本は私には難しすぎて読めない。/too ～ to ...", "This book",
        {"is", "too difficult", "for me", "to"}, " read."},
    {"昨日の夜、友達に手紙を書きました。/手紙＝letter", "I",
        {"wrote", "a letter", "to", "my friend", "last"}, " night."},
    {"窓を開けてもよろしいですか。/May I ～?", "May", {"I", "open", "the"}, " window?"},
    {"彼は私が今まで会った中で一番親切な人です。/最上級と現在完了", "He",
        {"is", "the kindest", "person", "that", "I have", "ever"}, " met."},
}};

// One line of the file: CP932 bytes ended by CRLF.
QByteArray line(const Cp932String &text)
{
    return QByteArray::fromStdString(text.bytes()) + "\r\n";
}

// One record of a sample as the lines of a file, in the order of the record's fields.
QByteArray recordOf(const Sample &sample)
{
    Cp932String english = Cp932String::fromAscii(sample.head);
    for (const char *group : sample.groups)
        english += Cp932String::fromAscii(" ") + Cp932String::fromAscii(group);
    english += Cp932String::fromAscii(sample.end);

    QByteArray record = line(cp932(sample.japanese)) + line(english);
    // One line per choice: the groups in order, then empty lines for choices past the sample's
    // groups; groups past choiceCount would be left out.
    for (std::size_t choice = 0; choice < Records::choiceCount; ++choice)
        record += line(choice < sample.groups.size() ? Cp932String::fromAscii(sample.groups[choice])
                                                     : Cp932String());
    // The record closes with its end line, then its head line.
    return record + line(Cp932String::fromAscii(sample.end))
        + line(Cp932String::fromAscii(sample.head));
}

void writeProblem(const QString &path, int records)
{
    // Each sample is encoded once and its bytes reused for every record it fills.
    std::array<QByteArray, kSamples.size()> samples;
    for (std::size_t i = 0; i < kSamples.size(); ++i)
        samples[i] = recordOf(kSamples[i]);
    // Record by record, so that no copy of the whole file ever sits in this process's memory.
    QFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    // Once a write fails, the short-circuit skips the rest, and the check below ends the process.
    written = written && file.write(line(cp932("ベンチマーク用の問題"))) > 0;
    for (int r = 0; r < records; ++r) {
        // Record r uses sample r % 6, so record 7 repeats sample 1.
        const QByteArray &record = samples[r % samples.size()];
        written = written && file.write(record) == record.size();
    }
    if (!written || !file.flush())
        qFatal("cannot write the benchmark file %s", qPrintable(path));
}

} // namespace

QString generatedProblemFile(int records)
{
    // Static: one directory under the working directory for the process, removed at exit, and one
    // path per record count.
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    static std::map<int, QString> paths;
    // Only the first call for a count writes the file; later calls return the same path. A count
    // of 0 gives a file with just the title line.
    auto [place, isNew] = paths.try_emplace(records);
    if (isNew) {
        place->second = dir.filePath(QStringLiteral("%1.kmd").arg(records));
        writeProblem(place->second, records);
    }
    return place->second;
}
