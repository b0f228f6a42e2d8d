// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "classresults.h"

#include "problem/cp932codec.h"
#include "problem/resultslog.h"
#include "problem/wholefile.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The lines of a log one at a time, decoded as they are reached: a log held as a list of lines
// took some forty bytes for each two-byte line.
class LogLines
{
public:
    // Reads the first line at once, so atEnd, nextIs and take are valid straight after
    // construction; an empty array is at its end from the start.
    explicit LogLines(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        advance();
    }
    bool atEnd() const { return m_atEnd; }
    /** The line's number from 1. */
    qsizetype number() const { return m_number; }
    bool nextIs(ResultsLog::Shape shape) const { return !m_atEnd && m_line.shape == shape; }
    /** The present line; the reader moves on to the next. */
    ResultsLog::Line take()
    {
        // The line is moved out before advance() replaces it; number() must be read before take(),
        // since afterwards it names the following line.
        ResultsLog::Line line = std::move(m_line);
        advance();
        return line;
    }

private:
    void advance()
    {
        const qsizetype size = m_bytes.size();
        if (m_start >= size) {
            m_atEnd = true;
            m_line = {};
            return;
        }
        qsizetype end = m_start;
        // A line ends at CR or LF, whichever comes first, so CR LF, lone LF and lone CR all end
        // lines.
        while (end < size && m_bytes[end] != '\r' && m_bytes[end] != '\n')
            ++end;
        // Only the present line's bytes are decoded and parsed at a time.
        m_line = ResultsLog::read(decodeCp932(Cp932String::fromBytes(std::string_view(
            m_bytes.constData() + m_start, static_cast<std::size_t>(end - m_start)))));
        // CR LF counts as one break: "a\r\nb" gives "a" then "b", and a final CR LF leaves m_start
        // at the size, so no empty last line is read; "a\n\nb" does yield an empty line.
        if (end + 1 < size && m_bytes[end] == '\r' && m_bytes[end + 1] == '\n')
            ++end;
        m_start = end + 1;
        ++m_number;
    }

    const QByteArray &m_bytes;
    qsizetype m_start = 0;
    qsizetype m_number = 0;
    bool m_atEnd = false;
    ResultsLog::Line m_line;
};

} // namespace

LogTooLargeError::LogTooLargeError(const QString &path)
    : Failure(QStringLiteral("%1 は結果ファイルとしては大きすぎます（読めるのは %2 MB までです）")
                  .arg(path)
                  .arg(ClassResults::maxLogBytes / (1024 * 1024)))
{
}

int StudentLog::correct() const
{
    return static_cast<int>(std::count_if(answers.cbegin(), answers.cend(),
        [](const LoggedAnswer &answer) { return answer.correct; }));
}

namespace ClassResults {

// Walks the lines once, pairing each question line with the lines that may follow it, and checks
// each summary line against the counts so far.
StudentLog read(const QByteArray &bytes, const QString &student)
{
    StudentLog log;
    log.student = student;
    LogLines lines(bytes);
    // The drill's counts as its summary line states them, kept as the drill keeps them: from 0
    // at a file's opening stamp, and again at the first answer after a drill's closing date
    // (a summary asked for before that repeats the drill that ended).
    int drillCorrect = 0;
    int drillAsked = 0;
    bool newDrillNext = false;
    // Counts one answer, first restarting the drill if a closing date was seen. After a stamp, two
    // right and one wrong give 2 / 3; after a date a summary is still compared with 2 / 3, and the
    // next answer restarts at 1 asked.
    const auto counted = [&](bool correct) {
        if (std::exchange(newDrillNext, false))
            drillCorrect = drillAsked = 0;
        ++drillAsked;
        drillCorrect += correct ? 1 : 0;
    };
    while (!lines.atEnd()) {
        using ResultsLog::Shape;
        const qsizetype number = lines.number();
        const ResultsLog::Line line = lines.take();
        // A right answer may be followed by one indented line, which holds the answer given.
        if (line.shape == Shape::RightQuestion) {
            LoggedAnswer answer {line.text, true, {}};
            if (lines.nextIs(Shape::Indented))
                answer.answer = lines.take().text;
            log.answers.append(answer);
            counted(true);
        } else if (line.shape == Shape::Wrong) {
            LoggedAnswer answer {line.text, false, {}};
            if (lines.nextIs(Shape::Wrong))
                answer.answer = lines.take().text;
            if (lines.nextIs(Shape::Indented)) {
                const QString english = lines.take().text;
                if (!log.modelEnglish.contains(answer.japanese))
                    log.modelEnglish.insert(answer.japanese, english);
            }
            log.answers.append(answer);
            counted(false);
        } else if (line.shape == Shape::StampOrSummary) {
            const ResultsLog::ClockLine clock = ResultsLog::readClockLine(line.text);
            // An opening stamp starts a fresh drill and cancels any pending restart; a date only
            // marks the restart for the next answer.
            if (clock.kind == ResultsLog::ClockLine::Stamp) {
                drillCorrect = drillAsked = 0;
                newDrillNext = false;
            } else if (clock.kind == ResultsLog::ClockLine::Date) {
                newDrillNext = true;
            } else if (clock.correct != drillCorrect || clock.asked != drillAsked) {
                log.summaryMismatches.append({static_cast<int>(number), clock.correct, clock.asked,
                    drillCorrect, drillAsked});
            }
        } else if (line.shape == Shape::Indented || line.shape == Shape::Unknown) {
            log.unknownLines.append(static_cast<int>(number));
        }
    }
    return log;
}

StudentLog readFile(const QString &path)
{
    QByteArray bytes;
    try {
        // The read is bounded by maxLogBytes; FileOpenError is the one failure looked at here, and
        // any other passes to the caller.
        bytes = WholeFile::read(path, maxLogBytes);
    } catch (const FileOpenError &) {
        // Told apart only after the read failed, so that a file too big is never read at all.
        if (QFileInfo(path).size() > maxLogBytes)
            throw LogTooLargeError(path);
        throw;
    }
    // The student is named by the file name without its last suffix: "taro.log" gives "taro".
    return read(bytes, QFileInfo(path).completeBaseName());
}

// A file that fails to read becomes a trouble and is left out; every other file gives a log, in
// the order of the paths.
ClassLogs readFiles(const QStringList &paths)
{
    ClassLogs read;
    QStringList names;
    for (const QString &path : paths) {
        StudentLog log;
        try {
            log = readFile(path);
        } catch (const Failure &error) {
            read.troubles.append({path, false, QString(), QString::fromUtf8(error.what())});
            continue;
        }
        // A later file whose name is already taken is named by its full path instead, so the two
        // students stay apart.
        if (names.contains(log.student))
            log.student = path;
        names << log.student;
        // Unknown lines make a trouble too, but the log is still kept.
        if (!log.unknownLines.isEmpty())
            read.troubles.append({path, true, log.student, unknownLinesNote(log)});
        read.logs.append(log);
    }
    return read;
}

// At most listedUnknownLines numbers are listed and the rest only counted: were the limit 5, eight
// unknown lines would list five numbers and add 3 more.
QString unknownLinesNote(const StudentLog &log)
{
    const qsizetype count = log.unknownLines.size();
    if (count == 0)
        return QString();
    QStringList numbers;
    for (const int line : log.unknownLines.first(std::min<qsizetype>(count, listedUnknownLines)))
        numbers << QString::number(line);
    QString note = QStringLiteral("読めない行が %1 行あります（%2 行目")
                       .arg(QString::number(count), numbers.join(QStringLiteral(", ")));
    if (count > listedUnknownLines)
        note += QStringLiteral("、ほか %1 行").arg(count - listedUnknownLines);
    return note + QStringLiteral("）");
}

QString summaryMismatchNote(const StudentLog &log)
{
    QStringList notes;
    for (const SummaryMismatch &mismatch : log.summaryMismatches)
        notes << QStringLiteral("%1 行目: 集計行 %2 / %3、解答 %4 / %5")
                     .arg(mismatch.line)
                     .arg(mismatch.summaryCorrect)
                     .arg(mismatch.summaryAsked)
                     .arg(mismatch.answersCorrect)
                     .arg(mismatch.answersAsked);
    if (notes.isEmpty())
        return QString();
    return QStringLiteral("集計行と一致しません（%1）").arg(notes.join(QStringLiteral("、")));
}

// Model English from the logs' wrong answers comes first, the first log to give a sentence
// winning; only sentences still without one take a student's right answer.
QHash<QString, QString> correctEnglish(const QList<StudentLog> &logs)
{
    QHash<QString, QString> english;
    for (const StudentLog &log : logs)
        for (auto model = log.modelEnglish.cbegin(); model != log.modelEnglish.cend(); ++model)
            if (!english.contains(model.key()))
                english.insert(model.key(), model.value());
    for (const StudentLog &log : logs)
        for (const LoggedAnswer &answer : log.answers)
            if (answer.correct && !answer.answer.isEmpty() && !english.contains(answer.japanese))
                english.insert(answer.japanese, answer.answer);
    return english;
}

// Builds one result per sentence without copying answers: it sorts small places and reads each
// answer through at().
QList<SentenceResult> sentences(const QList<StudentLog> &logs)
{
    // Every answer as its place in the logs, sorted by sentence, then student, then order in the
    // log: the answers to a sentence, and each student's among them, then lie side by side. Eight
    // bytes an answer; tables keyed by sentence and by wrong answer took some forty.
    struct Place
    {
        qint32 student;
        qint32 answer;
    };
    std::vector<Place> places;
    qsizetype answerCount = 0;
    for (const StudentLog &log : logs)
        answerCount += log.answers.size();
    places.reserve(static_cast<std::size_t>(answerCount));
    for (qint32 student = 0; student < logs.size(); ++student)
        for (qint32 answer = 0; answer < logs[student].answers.size(); ++answer)
            places.push_back({student, answer});
    const auto at = [&logs](const Place &place) -> const LoggedAnswer & {
        return logs[place.student].answers[place.answer];
    };
    const auto logOrder = [](const Place &left, const Place &right) {
        return std::tie(left.student, left.answer) < std::tie(right.student, right.answer);
    };
    std::sort(places.begin(), places.end(), [&](const Place &left, const Place &right) {
        const int bySentence = at(left).japanese.compare(at(right).japanese);
        return bySentence != 0 ? bySentence < 0 : logOrder(left, right);
    });

    QList<SentenceResult> results;
    for (auto first = places.begin(); first != places.end();) {
        SentenceResult result;
        result.japanese = at(*first).japanese;
        const auto end = std::find_if(first, places.end(),
            [&](const Place &place) { return at(place).japanese != result.japanese; });
        // Each student's answers to it, the last of them the lowest in the log.
        for (auto mine = first; mine != end;) {
            // Each student's answers to a sentence are contiguous and in log order, so answered
            // counts students, not answers; wrong then right adds 1 to answered, everRight,
            // everWrong and lastRight.
            const auto mineEnd = std::find_if(
                mine, end, [&](const Place &place) { return place.student != mine->student; });
            const bool right
                = std::any_of(mine, mineEnd, [&](const Place &p) { return at(p).correct; });
            const bool wrong
                = std::any_of(mine, mineEnd, [&](const Place &p) { return !at(p).correct; });
            ++result.answered;
            result.everRight += right ? 1 : 0;
            result.everWrong += wrong ? 1 : 0;
            result.lastRight += at(*(mineEnd - 1)).correct ? 1 : 0;
            mine = mineEnd;
        }
        // The most common wrong answer; on a tie, the one first given, students in order.
        const auto wrongEnd = std::stable_partition(
            first, end, [&](const Place &place) { return !at(place).correct; });
        // Sorting by answer text, then log order, puts equal wrong answers together with the first
        // given at the head of each run, which the tie test below compares.
        std::sort(first, wrongEnd, [&](const Place &left, const Place &right) {
            const int byAnswer = at(left).answer.compare(at(right).answer);
            return byAnswer != 0 ? byAnswer < 0 : logOrder(left, right);
        });
        Place commonFirstGiven {};
        for (auto same = first; same != wrongEnd;) {
            const auto sameEnd = std::find_if(same, wrongEnd,
                [&](const Place &place) { return at(place).answer != at(*same).answer; });
            const int count = static_cast<int>(sameEnd - same);
            // A strictly larger count always wins; a tie goes to the run whose first answer comes
            // earlier in log order, students in list order.
            if (count > result.commonWrongCount
                || (count == result.commonWrongCount && logOrder(*same, commonFirstGiven))) {
                result.commonWrongAnswer = at(*same).answer;
                result.commonWrongCount = count;
                commonFirstGiven = *same;
            }
            same = sameEnd;
        }
        results.append(std::move(result));
        first = end;
    }
    places = {};
    std::sort(results.begin(), results.end(),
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

// Marks as right every wrong answer to the sentence whose text matches exactly, in all logs, and
// returns how many changed.
int acceptAnswer(QList<StudentLog> &logs, const QString &japanese, const QString &answer)
{
    int changed = 0;
    for (StudentLog &log : logs) {
        for (LoggedAnswer &logged : log.answers) {
            if (!logged.correct && logged.japanese == japanese && logged.answer == answer) {
                logged.correct = true;
                ++changed;
            }
        }
    }
    return changed;
}

int percent(int correct, int answered)
{
    // Rounds down: 2 of 3 gives 66; no answers give 0 instead of a division by zero, and the
    // 64-bit product keeps large counts from overflowing.
    return answered > 0 ? static_cast<int>(qint64(correct) * 100 / answered) : 0;
}

} // namespace ClassResults
