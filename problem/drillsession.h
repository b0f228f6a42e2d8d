// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/alternatives.h"
#include "problem/cp932string.h"
#include "problem/records.h"
#include "problem/scoredanswer.h"
#include "problem/stringlist.h"

#include <QString>
#include <array>
#include <exception>
#include <optional>
#include <vector>

/** @brief Where a drill session sends what it produces besides its own state. */
class DrillSink
{
public:
    virtual ~DrillSink() = default;
    /** @brief Appends one line to the results log; an empty line is a line too. */
    virtual void writeLog(const Cp932String &line) = 0;
    /** @brief Plays the WAV file @p bareName and returns when it has ended. */
    virtual void playSound(const QString &bareName) = 0;
    /** @brief The date text of the results log's clock as last shown. */
    virtual Cp932String dateText() const = 0;
    /** @brief The time text of the results log's clock as last shown. */
    virtual Cp932String timeText() const = 0;
};

/**
 * @brief A drill over the records of one problem file: picking, the answer being built, scoring,
 * the line budget and the results log, without any widget.
 *
 * The main window shows this state: the "shown" texts and numbers are what its labels show, so
 * that a log line quoting a label quotes the session. Each method is one step of a handler of the
 * main window; a failure throws the program's exception and leaves the steps before it done.
 */
class DrillSession
{
public:
    /** @brief What one submitted answer came to. */
    struct Check
    {
        Cp932String answer;
        Cp932String model;
        bool right = false;
        /** @brief Typed in typing mode rather than built from the choices. */
        bool typed = false;
    };

    explicit DrillSession(DrillSink &sink);

    /** @brief Hands each question, group and scored answer to @p observer as well. */
    void addAnswerObserver(AnswerObserver *observer) { m_observers.push_back(observer); }

    /**
     * @brief Opens the lines of a drill made in memory (a title line and whole records) as if
     * they were the file at @p path, for one drill: its end reads the file, so that the next
     * drill is the file's own.
     */
    void openList(const QString &path, const StringList &lines);

    /**
     * @brief Opens the problem file at @p path: the file name first, then its lines, then the
     * counters. Throws FileOpenError (the lines stay as they were) or, for a file without a
     * title line, ListIndexError after the empty list has been taken.
     */
    void open(const QString &path);
    /** @brief The title line of the file last opened. */
    Cp932String title() const { return problemLines.at(0); }
    /** @brief Stamps the results log with the clock, then an empty line. */
    void writeOpenStamp();

    /** @brief Sets the budget for a drill of the size typed in @p drillSizeText. */
    void setDrillSize(const Cp932String &drillSizeText);

    /** @brief NEXT's count: the counters shown take the drill's, then one more is asked. */
    void countNextQuestion();
    /** @brief Whether the budget still holds a whole record to ask. */
    bool hasQuestionLeft() const;
    /**
     * @brief Picks the record at @p draw modulo the pool, shows it and moves it behind the
     * others, out of the budget's reach. Throws ListIndexError when the budget names lines the
     * list does not hold, before anything of the question changes.
     *
     * A record that cannot be asked (Question::canBeAsked) is only moved behind the others:
     * nothing is shown, counted, logged or told to the observers, passedBy() is its Japanese
     * sentence and the result is false; the caller draws again while a question is left.
     */
    bool askQuestion(int draw);
    /** @brief The Japanese sentence (without its hint) of the record last passed by. */
    const Cp932String &passedBy() const { return m_passedBy; }

    /** @brief Adds the word group of the choice at @p choice (0 to 6, in rotation order). */
    void addWordGroup(int choice);
    /**
     * @brief Takes back the last word group added while the answer is being built: the answer
     * returns byte for byte to what it was before that group. Returns the choice taken back, or
     * -1 when the answer holds no group.
     */
    int takeBackWordGroup();
    /** @brief Starts the answer again from the head line. */
    void clearAnswer();
    /**
     * @brief Typing mode: the answer becomes the head line joined to @p typed as the clicks join
     * a group (nothing typed adds nothing); submitAnswer() then adds the end group where needed.
     */
    void typeAnswer(const Cp932String &typed);
    /** @brief Whether the answer of the question shown was typed rather than clicked. */
    bool typedAnswer() const { return m_typed; }
    /**
     * @brief Appends @p endCaption, what the end button shows, to the answer and shows the
     * questions answered. A typed answer that already ends with it (spaces aside) keeps its end.
     */
    void submitAnswer(const Cp932String &endCaption);
    /**
     * @brief Scores the submitted answer: log lines, sound and counters in the drill's order. The
     * answer is right when it is the English line or a sentence the problem file's companion
     * file accepts for the record; the log shows the English line after a wrong one.
     */
    void checkAnswer();

    /** @brief What the drill end did that the window has to know. */
    struct DrillEnd
    {
        bool fullMarks = false;
        /** @brief The reload's failure, to be reported once the drill end is complete. */
        std::exception_ptr reloadFailure;
    };
    /**
     * @brief Ends the drill: the end sentences, the file read again, the summary in the log and
     * the budget of the next drill from @p drillSizeText. A file that can no longer be read ends
     * the drill from the lines in memory put back in the file's order, so the next drill asks
     * whole records.
     */
    DrillEnd endDrill(const Cp932String &drillSizeText);

    /** @brief Writes the summary line of the counters shown, then an empty line. */
    void writeSummary();

    const StringList &lines() const { return problemLines; }
    const QString &fileName() const { return problemFileName; }
    int budget() const { return remainingLines; }
    int pickedRecordIndex() const { return pickedRecord; }
    int asked() const { return askedCount; }
    int correct() const { return correctCount; }
    const Cp932String &hint() const { return hintText; }
    const Cp932String &head() const { return headText; }

    /** @brief The text of the Japanese-sentence line: the sentence, the title or an end message. */
    const Cp932String &sentenceShown() const { return m_sentenceShown; }
    /** @brief The answer line. */
    const Cp932String &answer() const { return m_answer; }
    /** @brief The model answer's text, which the scoring turns into the right-answer banner. */
    const Cp932String &modelShown() const { return m_modelShown; }
    /** @brief The word groups in button rotation order; empty after a drill end. */
    const std::array<Cp932String, Records::choiceCount> &choices() const { return m_choices; }
    const Cp932String &endGroup() const { return m_endGroup; }
    /** @brief Which choices the answer holds. */
    const std::array<bool, Records::choiceCount> &usedChoices() const { return m_used; }
    /** @brief The choices added since the question was shown or cleared, in order. */
    const std::vector<int> &answerSteps() const { return m_steps; }
    /**
     * @brief Where the answer holds an empty word group: the byte after the blank that joined
     * it, in order. Nothing shows such a group but a doubled blank.
     */
    std::vector<std::size_t> emptyGroupsAt() const;
    /** @brief The checks of the drill under way or just ended, in order. */
    const std::vector<Check> &checks() const { return m_checks; }

    /**
     * @brief Where the answer last scored departs from the accepted sentence it comes closest
     * to (the one whose beginning it shares most; the English line on a tie), at the level of word
     * groups: the byte of the answer line from which it is wrong, or -1 after a right answer
     * and until one is scored. What comes before it is the head and the groups as the model
     * answer has them.
     */
    int wrongFrom() const { return m_wrongFrom; }
    /**
     * @brief The word group of the answer last scored in which wrongFrom() falls: the group as
     * its button showed it, or for a typed answer or a mark in the end, the word at the mark.
     * Empty after a right answer (and for an empty group).
     */
    Cp932String firstWrongGroup() const;

    int answeredShown() const { return m_answeredShown; }
    int correctShown() const { return m_correctShown; }
    int percentageShown() const { return m_percentageShown; }

private:
    void log(const Cp932String &line);
    void putBehind(int line);
    int firstWrongByte(const Cp932String &answer, const Cp932String &model) const;
    /** Of the English line and @p alternatives, the one whose beginning @p answer shares most. */
    Cp932String closestAccepted(
        const Cp932String &answer, const std::vector<Cp932String> &alternatives) const;
    void readAlternatives();

    void resetCounters();

    DrillSink &m_sink;
    std::vector<AnswerObserver *> m_observers;
    // The record of the question shown, taken as it was asked, for the observer: the list may
    // have changed (or be empty) by the time the answer is scored.
    struct AskedRecord
    {
        QString filePath;
        Cp932String title;
        Cp932String japaneseLine;
        Cp932String head;
        std::vector<Cp932String> groups; // in the file's order
        Cp932String endGroup;
    };
    std::optional<AskedRecord> m_askedRecord;
    StringList problemLines;
    Alternatives m_alternatives; // read with the problem file, from its companion file
    // Where each record asked since the file was last read stood, in the order asked: a failed
    // reload puts them back, so that the next drill starts from the file's order. (A copy of the
    // list as read would cost 4 bytes a line once the first record moves.)
    std::vector<int> m_askedLines;
    QString problemFileName; // a path as the file system spells it
    int remainingLines = 0;
    int remainingRecords = 0;
    int pickedRecord = 0;
    int recordLine = 0;
    int askedCount = 0;
    int correctCount = 0;
    Cp932String headText;
    Cp932String hintText;
    Cp932String japaneseText;
    Cp932String logLine;

    Cp932String m_passedBy;
    Cp932String m_sentenceShown;
    Cp932String m_answer;
    Cp932String m_modelShown;
    std::array<Cp932String, Records::choiceCount> m_choices;
    Cp932String m_endGroup;
    std::array<bool, Records::choiceCount> m_used {};
    std::vector<int> m_steps;
    std::vector<Check> m_checks;
    int m_wrongFrom = -1;
    bool m_typed = false;
    int m_answeredShown = 0;
    int m_correctShown = 0;
    int m_percentageShown = 0;
};
