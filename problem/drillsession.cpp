// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "drillsession.h"

#include "answersearch.h"
#include "cp932codec.h"
#include "failures.h"
#include "question.h"
#include "resultslog.h"
#include "typednumber.h"

#include <algorithm>

namespace {
const Cp932String kBannerHead = cp932("  ＫＵＭＩＲＯ   『");
const Cp932String kBannerTail = cp932("』 ");
const Cp932String kRightBanner = cp932("       正 解");
const Cp932String kEndMessage = cp932("   終了しました｡");
const Cp932String kPercentSentence = cp932(" % でした。");
const Cp932String kCongratulation = cp932("   おめでとうございます。 正解率：100 %");
const QString kRightSound = QStringLiteral("seikai.wav");
const QString kWrongSound = QStringLiteral("gotou.wav");
const QString kFullMarksSound = QStringLiteral("Tada.wav");
// How many bytes @p left and @p right begin with alike.
std::size_t sharedBeginning(const Cp932String &left, const Cp932String &right)
{
    std::size_t same = 0;
    while (same < left.size() && same < right.size() && left.byteAt(same) == right.byteAt(same))
        ++same;
    return same;
}

// A drill size typed into the box counts the title line once.
constexpr int kTitleLine = 1;
// The drill end sets the budget with ten lines to spare, which ask nothing more.
constexpr int kDrillEndSpare = 11;
} // namespace

DrillSession::DrillSession(DrillSink &sink)
    : m_sink(sink)
{
}

void DrillSession::log(const Cp932String &line)
{
    if (!line.empty())
        logLine = line;
    m_sink.writeLog(line);
}

void DrillSession::open(const QString &path)
{
    problemFileName = path;
    problemLines.LoadFromFile(problemFileName);
    readAlternatives();
    resetCounters();
}

void DrillSession::openList(const QString &path, const StringList &lines)
{
    problemFileName = path;
    problemLines = lines;
    readAlternatives();
    resetCounters();
}

void DrillSession::readAlternatives()
{
    // The learner can do nothing about a companion file that cannot be read: the drill goes on
    // accepting the English lines alone, and the teacher's checker names the fault.
    try {
        m_alternatives = Alternatives::readBeside(problemFileName);
    } catch (const Failure &) {
        m_alternatives = Alternatives();
    }
}

void DrillSession::resetCounters()
{
    m_askedLines.clear();
    const Cp932String title = problemLines.at(0);
    remainingLines = problemLines.count();
    recordLine = 1;
    askedCount = 0;
    correctCount = 0;
    m_checks.clear();
    m_answeredShown = 0;
    m_correctShown = 0;
    m_percentageShown = 0;
    m_modelShown = Cp932String();
    m_sentenceShown = kBannerHead + title + kBannerTail;
}

void DrillSession::writeOpenStamp()
{
    log(ResultsLog::stamp(m_sink.dateText(), m_sink.timeText()));
    log(Cp932String());
}

void DrillSession::setDrillSize(const Cp932String &drillSizeText)
{
    remainingLines
        = Records::drillBudget(readTypedNumber(drillSizeText), problemLines.count(), kTitleLine);
}

void DrillSession::countNextQuestion()
{
    m_answer = Cp932String();
    m_modelShown = Cp932String();
    m_correctShown = correctCount;
    m_answeredShown = askedCount;
    // The checks of a drill that has ended stay readable until the next one starts.
    if (askedCount == 0)
        m_checks.clear();
    ++askedCount;
    m_wrongFrom = -1;
    m_typed = false;
    m_used = {};
    m_steps.clear();
}

bool DrillSession::hasQuestionLeft() const
{
    return remainingLines >= Records::linesPerRecord + 1;
}

bool DrillSession::askQuestion(int draw)
{
    remainingRecords = Records::quizCount(remainingLines);
    pickedRecord = draw % remainingRecords;
    recordLine = Records::firstLine(pickedRecord);
    const int line = recordLine;

    // Every line is read before anything changes, so a list shorter than the budget changes
    // nothing of the question.
    const Cp932String japaneseLine = problemLines.at(line + Records::Japanese);
    const Question::JapaneseLine japanese = Question::splitHint(japaneseLine);
    std::array<Cp932String, Records::choiceCount> choices;
    for (int k = 0; k < Records::choiceCount; ++k)
        choices[k] = problemLines.at(line + 1 + Question::rotatedChoice(pickedRecord, k));
    const Cp932String endGroup = problemLines.at(line + Records::End);
    const Cp932String head = problemLines.at(line + Records::Head);
    const Cp932String english = problemLines.at(line + Records::English);
    if (!Question::canBeAsked(english)) {
        m_passedBy = japanese.sentence;
        putBehind(line);
        return false;
    }

    std::vector<Cp932String> groups;
    for (int choice = 1; choice <= Records::choiceCount; ++choice)
        groups.push_back(problemLines.at(line + 1 + choice));
    m_askedRecord
        = AskedRecord {problemFileName, problemLines.at(0), japaneseLine, head, groups, endGroup};
    hintText = japanese.hint;
    japaneseText = japanese.sentence;
    m_sentenceShown = japaneseText;
    m_choices = choices;
    m_endGroup = endGroup;
    headText = head;
    m_answer = headText;
    m_modelShown = english;

    putBehind(line);
    for (AnswerObserver *observer : m_observers)
        observer->questionAsked(japaneseText, headText);
    return true;
}

void DrillSession::putBehind(int line)
{
    // Asked records and those passed by go behind the others, out of the budget's reach.
    Records::moveToEnd(problemLines, line);
    m_askedLines.push_back(line);
    remainingLines -= Records::linesPerRecord;
}

void DrillSession::addWordGroup(int choice)
{
    m_answer = Question::addWordGroup(m_answer, m_choices[choice]);
    m_used[choice] = true;
    m_steps.push_back(choice);
    for (AnswerObserver *observer : m_observers)
        observer->groupAdded(m_choices[choice]);
}

int DrillSession::takeBackWordGroup()
{
    if (m_steps.empty())
        return -1;
    const int choice = m_steps.back();
    m_steps.pop_back();
    m_used[choice] = false;
    // Built again from the head, so that the bytes are exactly those the clicks gave.
    Cp932String answer = headText;
    for (const int step : m_steps)
        answer = Question::addWordGroup(answer, m_choices[step]);
    m_answer = answer;
    return choice;
}

std::vector<std::size_t> DrillSession::emptyGroupsAt() const
{
    std::vector<std::size_t> at;
    Cp932String built = headText;
    for (const int step : m_steps) {
        built = Question::addWordGroup(built, m_choices[step]);
        if (m_choices[step].empty())
            at.push_back(built.size());
    }
    return at;
}

Cp932String DrillSession::firstWrongGroup() const
{
    if (m_wrongFrom < 0)
        return {};
    const auto from = std::size_t(m_wrongFrom);
    Cp932String built = headText;
    for (const int step : m_steps) {
        built = Question::addWordGroup(built, m_choices[step]);
        if (built.size() > from)
            return m_choices[step];
    }
    // Typed, or right up to the end group: the word that starts at the mark.
    std::size_t start = from;
    while (start < m_answer.size() && m_answer.byteAt(start) == ' ')
        ++start;
    std::size_t end = start;
    while (end < m_answer.size() && m_answer.byteAt(end) != ' ')
        ++end;
    return m_answer.mid(start, end - start);
}

void DrillSession::clearAnswer()
{
    m_answer = headText;
    m_used = {};
    m_steps.clear();
}

void DrillSession::typeAnswer(const Cp932String &typed)
{
    m_answer = typed.empty() ? headText : Question::addWordGroup(headText, typed);
    m_used = {};
    m_steps.clear();
    m_typed = true;
}

void DrillSession::submitAnswer(const Cp932String &endCaption)
{
    // The typing box invites the whole rest of the sentence, end included.
    if (m_typed && Question::endsWithGroup(m_answer, endCaption))
        m_answer = Question::withoutTrailingBlanks(m_answer);
    else
        m_answer += endCaption;
    m_answeredShown = askedCount;
}

void DrillSession::checkAnswer()
{
    const Cp932String japaneseLine = m_askedRecord ? m_askedRecord->japaneseLine : Cp932String();
    Check check {m_answer, m_modelShown,
        m_alternatives.accepts(japaneseLine, m_modelShown, m_answer), m_typed};
    if (check.right) {
        m_modelShown = kRightBanner;
        log(ResultsLog::rightQuestion(m_sentenceShown));
        log(ResultsLog::indented(m_answer));
        log(Cp932String());
        ++correctCount;
        m_correctShown = correctCount;
        m_sink.playSound(kRightSound);
    } else {
        m_wrongFrom = firstWrongByte(
            m_answer, closestAccepted(m_answer, m_alternatives.of(japaneseLine, m_modelShown)));
        m_sink.playSound(kWrongSound);
        log(ResultsLog::wrongLine(m_sentenceShown));
        log(ResultsLog::wrongLine(m_answer));
        log(ResultsLog::indented(m_modelShown));
        log(Cp932String());
    }
    if (m_askedRecord) {
        const ScoredAnswer scored {m_askedRecord->filePath, m_askedRecord->title,
            m_askedRecord->japaneseLine, check.model, check.answer, check.right, askedCount,
            firstWrongGroup(), m_askedRecord->head, m_askedRecord->groups, m_askedRecord->endGroup,
            m_alternatives.of(japaneseLine, check.model)};
        for (AnswerObserver *observer : m_observers)
            observer->answerScored(scored);
    }
    m_checks.push_back(std::move(check));
    // A file opened while a question was shown starts the count again at 0: no percentage yet.
    if (askedCount > 0)
        m_percentageShown = Question::percentage(correctCount, askedCount);
}

Cp932String DrillSession::closestAccepted(
    const Cp932String &answer, const std::vector<Cp932String> &alternatives) const
{
    Cp932String closest = m_modelShown;
    std::size_t longest = sharedBeginning(answer, closest);
    for (const Cp932String &sentence : alternatives) {
        const std::size_t same = sharedBeginning(answer, sentence);
        if (same > longest) {
            closest = sentence;
            longest = same;
        }
    }
    return closest;
}

int DrillSession::firstWrongByte(const Cp932String &answer, const Cp932String &model) const
{
    // Where the model answer's groups begin: after the head, each group after its blank, the
    // end group. Without an order of groups that builds the model, its words stand for them.
    std::vector<std::size_t> starts {headText.size()};
    const AnswerSearch::Result found
        = AnswerSearch::search({model, m_choices, m_endGroup, headText});
    if (found.verdict == AnswerSearch::Verdict::Answerable) {
        Cp932String built = headText;
        for (const int choice : found.order) {
            starts.push_back(built.size() + 1);
            built = Question::addWordGroup(built, m_choices[choice - 1]);
        }
        const bool blankFirst = m_endGroup.size() > 0 && m_endGroup.byteAt(0) == ' ';
        starts.push_back(model.size() - m_endGroup.size() + (blankFirst ? 1 : 0));
    } else {
        for (std::size_t i = headText.size(); i < model.size(); ++i) {
            if (model.byteAt(i) == ' ')
                starts.push_back(i + 1);
        }
    }
    const std::size_t same = sharedBeginning(answer, model);
    std::size_t from = headText.size();
    for (const std::size_t start : starts) {
        if (start <= same)
            from = std::max(from, start);
    }
    // An answer that stops where the model goes on has its end group in the wrong place.
    if (from >= answer.size())
        from = answer.size() >= m_endGroup.size() ? answer.size() - m_endGroup.size() : 0;
    return int(from);
}

DrillSession::DrillEnd DrillSession::endDrill(const Cp932String &drillSizeText)
{
    DrillEnd end;
    m_sentenceShown = kEndMessage;
    m_answer = Cp932String::number(m_percentageShown) + kPercentSentence;
    // The records asked were moved behind any lines after the last whole record, so the lines in
    // memory would cut records wrongly: without the file, they are put back in the file's order.
    try {
        problemLines.LoadFromFile(problemFileName);
        readAlternatives();
    } catch (const Failure &) {
        end.reloadFailure = std::current_exception();
        for (auto line = m_askedLines.rbegin(); line != m_askedLines.rend(); ++line)
            Records::moveBack(problemLines, *line);
    }
    m_askedLines.clear();
    m_answeredShown = askedCount - 1;
    for (AnswerObserver *observer : m_observers)
        observer->drillEnded();
    if (m_percentageShown == 100) {
        end.fullMarks = true;
        m_sentenceShown = kCongratulation;
        m_sink.playSound(kFullMarksSound);
    }
    writeSummary();
    recordLine = 1;
    askedCount = 0;
    m_choices = {};
    m_endGroup = Cp932String();
    remainingLines = Records::drillBudget(
        readTypedNumber(drillSizeText), problemLines.count(), kDrillEndSpare);
    m_correctShown = correctCount;
    correctCount = 0;
    log(m_sink.dateText());
    return end;
}

void DrillSession::writeSummary()
{
    log(ResultsLog::summary(m_sink.dateText(), m_sink.timeText(), m_correctShown, m_answeredShown));
    log(Cp932String());
}
