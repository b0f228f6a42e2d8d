// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "classresults.h"

#include "problem/cp932codec.h"
#include "problem/wholefile.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {

// The prefixes the quiz writes in front of each answer's lines.
const QString rightMark = QStringLiteral(" ○ ");
const QString wrongMark = QStringLiteral(" X ");
const QString indent = QStringLiteral("   ");
const QString summaryMark = QStringLiteral("正答数／出題数");

// Logs larger than this are no student's: reading stops at a size that still sums up quickly.
constexpr qint64 maxLogBytes = 64 * 1024 * 1024;

QList<QString> splitLines(const QByteArray &bytes)
{
    QList<QString> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        if (i == size && start == size)
            break;
        lines.append(decodeCp932(Cp932String::fromBytes(
            std::string_view(bytes.constData() + start, static_cast<std::size_t>(i - start)))));
        if (i < size && bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

// A time stamp, a date line or a summary: the clock's texts begin with a digit in every locale
// the program is used in.
bool isStampOrSummary(const QString &line)
{
    return (!line.isEmpty() && line[0].isDigit()) || line.contains(summaryMark);
}

} // namespace

int StudentLog::correct() const
{
    return static_cast<int>(std::count_if(answers.cbegin(), answers.cend(),
        [](const LoggedAnswer &answer) { return answer.correct; }));
}

namespace ClassResults {

StudentLog read(const QByteArray &bytes, const QString &student)
{
    StudentLog log;
    log.student = student;
    const QList<QString> lines = splitLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const auto next = [&](const QString &prefix) {
            return i + 1 < lines.size() && lines[i + 1].startsWith(prefix);
        };
        if (line.startsWith(rightMark)) {
            LoggedAnswer answer {line.mid(rightMark.size()), true, {}};
            if (next(indent))
                answer.answer = lines[++i].mid(indent.size());
            log.answers.append(answer);
        } else if (line.startsWith(wrongMark)) {
            LoggedAnswer answer {line.mid(wrongMark.size()), false, {}};
            if (next(wrongMark))
                answer.answer = lines[++i].mid(wrongMark.size());
            if (next(indent))
                ++i; // the model answer
            log.answers.append(answer);
        } else if (!line.isEmpty() && !isStampOrSummary(line)) {
            log.unknownLines.append(static_cast<int>(i) + 1);
        }
    }
    return log;
}

StudentLog readFile(const QString &path)
{
    return read(WholeFile::read(path, maxLogBytes), QFileInfo(path).completeBaseName());
}

QList<SentenceResult> sentences(const QList<StudentLog> &logs)
{
    QList<SentenceResult> results;
    QHash<QString, qsizetype> index;
    // Per sentence: how often each wrong answer was given, and the answers in the order first seen.
    QList<QHash<QString, int>> wrongCounts;
    QList<QStringList> wrongOrder;
    for (qsizetype student = 0; student < logs.size(); ++student) {
        // What this student did with each sentence: got it right, got it wrong, and whether
        // the last answer (a log is written from the top down) was right.
        enum : int { Right = 1, Wrong = 2, LastRight = 4 };
        QHash<qsizetype, int> done;
        for (const LoggedAnswer &answer : logs[student].answers) {
            auto found = index.constFind(answer.japanese);
            if (found == index.constEnd()) {
                found = index.insert(answer.japanese, results.size());
                SentenceResult added;
                added.japanese = answer.japanese;
                results.append(added);
                wrongCounts.append(QHash<QString, int>());
                wrongOrder.append(QStringList());
            }
            int &flags = done[*found];
            if (answer.correct) {
                flags |= Right | LastRight;
                continue;
            }
            flags = (flags | Wrong) & ~LastRight;
            int &count = wrongCounts[*found][answer.answer];
            if (count++ == 0)
                wrongOrder[*found].append(answer.answer);
        }
        for (auto sentence = done.cbegin(); sentence != done.cend(); ++sentence) {
            SentenceResult &result = results[sentence.key()];
            ++result.answered;
            result.everRight += (sentence.value() & Right) ? 1 : 0;
            result.everWrong += (sentence.value() & Wrong) ? 1 : 0;
            result.lastRight += (sentence.value() & LastRight) ? 1 : 0;
        }
    }
    for (qsizetype i = 0; i < results.size(); ++i) {
        for (const QString &text : std::as_const(wrongOrder[i]))
            if (const int count = wrongCounts[i].value(text); count > results[i].commonWrongCount) {
                results[i].commonWrongAnswer = text;
                results[i].commonWrongCount = count;
            }
    }
    std::stable_sort(results.begin(), results.end(),
        [](const SentenceResult &left, const SentenceResult &right) {
            // Compare the shares of students who ever got it wrong by cross-multiplying, in
            // integers.
            const qint64 leftShare = qint64(left.everWrong) * right.answered;
            const qint64 rightShare = qint64(right.everWrong) * left.answered;
            if (leftShare != rightShare)
                return leftShare > rightShare;
            if (left.everWrong != right.everWrong)
                return left.everWrong > right.everWrong;
            return left.japanese < right.japanese;
        });
    return results;
}

int percent(int correct, int answered)
{
    return answered > 0 ? static_cast<int>(qint64(correct) * 100 / answered) : 0;
}

} // namespace ClassResults
