// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The drill's rules without a window: picking, rotation, the budget, scoring and the log.
#include "problem/cp932codec.h"
#include "problem/drillsession.h"
#include "problem/failures.h"
#include "problem/records.h"
#include "problemfiles.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <climits>

namespace {
// Log lines and sounds in the order the session produced them.
class RecordingSink : public DrillSink
{
public:
    // Keeps each log line as "log " plus its decoded text, so a whole run of output can be
    // compared against a plain string list.
    void writeLog(const Cp932String &line) override
    {
        events << QStringLiteral("log ") + decodeCp932(line);
    }
    // Sounds are kept by bare name among the log lines, which is how the tests see whether a sound
    // came before or after an answer's log lines.
    void playSound(const QString &bareName) override
    {
        events << QStringLiteral("sound ") + bareName;
    }
    // Fixed clock values make every stamped log line predictable; kStamp below is these two values
    // as the end-of-drill line joins them.
    Cp932String dateText() const override { return cp932("2026/12/16"); }
    Cp932String timeText() const override { return cp932("9:05:07"); }

    QStringList events;
};

// What an observer of the drill hears, in order.
class RecordingObserver : public AnswerObserver
{
public:
    void questionAsked(const Cp932String &sentence, const Cp932String &head) noexcept override
    {
        events << QStringLiteral("asked %1 / %2").arg(decodeCp932(sentence), decodeCp932(head));
    }
    void groupAdded(const Cp932String &group) noexcept override
    {
        events << QStringLiteral("group ") + decodeCp932(group);
    }
    // Only whether the answer was right and the first wrong group's text are kept, the two things
    // wrongGroupMarked checks after each scoring.
    void answerScored(const ScoredAnswer &answer) noexcept override
    {
        events << QStringLiteral("scored %1 wrong at %2")
                      .arg(answer.right ? "right" : "wrong", decodeCp932(answer.firstWrongGroup));
    }

    QStringList events;
};

// The start of the end-of-drill count line: "log ", the sink's date, two blanks, then its time.
const QString kStamp = QStringLiteral("log 2026/12/16  9:05:07");
} // namespace

class TestDrillSession : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void pick_data();
    void pick();
    void askedRecordMovesBehind();
    void drillAsksTheFirstRecordsOnce_data();
    void drillAsksTheFirstRecordsOnce();
    void budget_data();
    void budget();
    void scoring_data();
    void scoring();
    void answerSteps();
    void takeBack_data();
    void wrongGroupMarked_data();
    void wrongGroupMarked();
    void takeBack();
    void acceptedSentences_data();
    void acceptedSentences();
    void drillEnd_data();
    void drillEnd();
    void failedReloadStartsFromTheFileAsOpened();
    void openFailures();
    void shortListFailsBeforeTheQuestionChanges();
    void recordWithoutEnglishIsPassedBy();

private:
    void open(const QByteArray &bytes);
    // Answers the current answerable question rightly or with the end group alone.
    void answer(bool right);

    // One temporary directory serves the whole test object, so a file written by one row is still
    // there in the next unless removed, as acceptedSentences does with the companion.
    QTemporaryDir m_dir;
    QString m_path;
    // Declared before m_session, so it is destroyed after the session that was constructed with
    // it.
    RecordingSink m_sink;
    std::unique_ptr<DrillSession> m_session;
};

// Qt Test runs init before every test function and every data row, so each row starts with a fresh
// session and an empty event list.
void TestDrillSession::init()
{
    m_path = m_dir.filePath(QStringLiteral("drill.kmd"));
    m_sink.events.clear();
    m_session = std::make_unique<DrillSession>(m_sink);
}

// Every test writes to the same path, so each open replaces the contents left by the previous one.
void TestDrillSession::open(const QByteArray &bytes)
{
    ProblemFiles::write(m_path, bytes);
    m_session->open(m_path);
}

void TestDrillSession::answer(bool right)
{
    if (right) {
        // "have" and "a" are choice lines 1 and 2, wherever the rotation put them.
        for (const char *group : {"have", "a"}) {
            const auto &choices = m_session->choices();
            // The group is found by its text, not by index, because the rotation of the choices
            // depends on the question's position.
            const auto at = std::find(choices.begin(), choices.end(), cp932(group));
            QVERIFY(at != choices.end());
            m_session->addWordGroup(int(at - choices.begin()));
        }
    }
    m_session->submitAnswer(m_session->endGroup());
    m_session->checkAnswer();
}

// The record asked is the draw modulo the record count: 9 of 10 gives J10, and 2147483647 modulo 3
// is 1, giving J2. In these rows the choices shift left by that position modulo 7: position 9
// shifts by 2 so c10.3 leads, position 7 by 0, position 1 by 1.
void TestDrillSession::pick_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("choices");
    QTest::addRow("one record, no rotation")
        << 1 << 5 << "J1" << QStringList {"c1.1", "c1.2", "c1.3", "c1.4", "c1.5", "c1.6", "c1.7"};
    QTest::addRow("position 9 of 10 rotates by 2")
        << 10 << 9 << "J10"
        << QStringList {"c10.3", "c10.4", "c10.5", "c10.6", "c10.7", "c10.1", "c10.2"};
    QTest::addRow("position 7 rotates by 0 again")
        << 8 << 7 << "J8" << QStringList {"c8.1", "c8.2", "c8.3", "c8.4", "c8.5", "c8.6", "c8.7"};
    QTest::addRow("the largest draw, modulo the pool")
        << 3 << 2147483647 << "J2"
        << QStringList {"c2.2", "c2.3", "c2.4", "c2.5", "c2.6", "c2.7", "c2.1"};
}

void TestDrillSession::pick()
{
    QFETCH(int, records);
    QFETCH(int, draw);
    QFETCH(QString, sentence);
    QFETCH(QStringList, choices);
    open(ProblemFiles::records(records));
    // Each test calls countNextQuestion before askQuestion, the drill's NEXT step.
    m_session->countNextQuestion();
    m_session->askQuestion(draw);

    QCOMPARE(decodeCp932(m_session->sentenceShown()), sentence);
    // For "J10", n is "10", and the hint, end group, head and English line are named from it.
    const QString n = sentence.mid(1);
    QCOMPARE(decodeCp932(m_session->hint()), QStringLiteral("hint") + n);
    QStringList shown;
    for (const Cp932String &choice : m_session->choices())
        shown << decodeCp932(choice);
    QCOMPARE(shown, choices);
    QCOMPARE(decodeCp932(m_session->endGroup()), QStringLiteral("end") + n);
    QCOMPARE(decodeCp932(m_session->answer()), QStringLiteral("head") + n);
    QCOMPARE(decodeCp932(m_session->modelShown()), QStringLiteral("E") + n);
    // Opening sets the budget to one title line plus 11 lines per record; asking removes one
    // record's 11, so 10 records leave 1 + 99 = 100.
    QCOMPARE(m_session->budget(), 1 + 11 * (records - 1));
}

void TestDrillSession::askedRecordMovesBehind()
{
    // Three 11-line records, a title and one extra line: 35 lines. Asking position 1 takes J2,
    // which moves to the end after the extra line, so J3 rises from 12 + 11 to 12 and extra1 from
    // 34 to 23.
    open(ProblemFiles::records(3, 1));
    m_session->countNextQuestion();
    m_session->askQuestion(1);
    const StringList &lines = m_session->lines();
    QCOMPARE(lines.count(), 35);
    QCOMPARE(lines.at(1), cp932("J1/hint1"));
    QCOMPARE(lines.at(12), cp932("J3/hint3"));
    // The line after the last record moves up with the others; B is last, in its order.
    QCOMPARE(lines.at(23), cp932("extra1"));
    QCOMPARE(lines.at(24), cp932("J2/hint2"));
    QCOMPARE(lines.at(34), cp932("head2"));
}

void TestDrillSession::drillAsksTheFirstRecordsOnce_data()
{
    // Each row gives the drill size as typed text and how many records, counted from the first,
    // should be asked.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("drillSize");
    QTest::addColumn<int>("asked");
    QTest::addRow("two of five") << ProblemFiles::records(5) << QByteArray("2") << 2;
    QTest::addRow("more than the file asks all")
        << ProblemFiles::records(3) << QByteArray("10") << 3;
    QTest::addRow("zero asks nothing") << ProblemFiles::records(3) << QByteArray("0") << 0;
    QTest::addRow("negative asks nothing") << ProblemFiles::records(3) << QByteArray("-3") << 0;
    // Two records with ten extra lines and a size of 5: only two are asked, the extra lines never
    // form a question.
    QTest::addRow("lines after the records are never asked")
        << ProblemFiles::records(2, 10) << QByteArray("5") << 2;
    QTest::addRow("a title alone asks nothing") << QByteArray("title\r\n") << QByteArray("1") << 0;
}

void TestDrillSession::drillAsksTheFirstRecordsOnce()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, drillSize);
    QFETCH(int, asked);
    open(file);
    m_session->setDrillSize(Cp932String::fromBytes(drillSize.constData()));
    QSet<QString> sentences;
    // Small and out-of-range draws are mixed; the expected set still holds just the first records,
    // each once, and being a set it ignores the order they came in.
    for (int draw : {4, 0, 2147483647, 3, 1, 9}) {
        m_session->countNextQuestion();
        // For the zero, negative and title-alone rows this stops before the first ask.
        if (!m_session->hasQuestionLeft())
            break;
        m_session->askQuestion(draw);
        sentences << decodeCp932(m_session->sentenceShown());
    }
    QSet<QString> expected;
    for (int r = 1; r <= asked; ++r)
        expected << QStringLiteral("J%1").arg(r);
    QCOMPARE(sentences, expected);
}

// The budget is 1 + 11 × the typed number, read from its leading digits: "10" gives 111, "12x"
// gives 133, " 7" gives 78 and letters, read as 0, give 1.
void TestDrillSession::budget_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<int>("budget");
    QTest::addRow("ten of thirty") << 30 << QByteArray("10") << 111;
    // A size above the record count is cut to the whole file: 34 lines for three records.
    QTest::addRow("ten of three: the whole file") << 3 << QByteArray("10") << 34;
    QTest::addRow("letters count as 0") << 3 << QByteArray("abc") << 1;
    // A negative size is not cut: -3 gives 1 − 33 = −32.
    QTest::addRow("negative") << 3 << QByteArray("-3") << -32;
    QTest::addRow("digits then letters") << 30 << QByteArray("12x") << 133;
    QTest::addRow("leading blank") << 30 << QByteArray(" 7") << 78;
    // The smallest int typed in yields a budget of INT_MIN, which stays below 12.
    QTest::addRow("far below zero stays below 12") << 3 << QByteArray("-2147483648") << INT_MIN;
}

void TestDrillSession::budget()
{
    QFETCH(int, records);
    QFETCH(QByteArray, typed);
    QFETCH(int, budget);
    open(ProblemFiles::records(records));
    // Before any drill size is set, the budget covers the whole file.
    QCOMPARE(m_session->budget(), 1 + 11 * records);
    m_session->setDrillSize(Cp932String::fromBytes(typed.constData()));
    QCOMPARE(m_session->budget(), budget);
}

// Percentages are truncated to whole numbers: one right of three is 33, two of three 66, and one
// of two 50.
void TestDrillSession::scoring_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QList<int>>("percentages");
    QTest::addRow("right") << QList<bool> {true} << QList<int> {100};
    QTest::addRow("wrong") << QList<bool> {false} << QList<int> {0};
    QTest::addRow("one of three") << QList<bool> {false, true, false} << QList<int> {0, 50, 33};
    QTest::addRow("two of three") << QList<bool> {true, false, true} << QList<int> {100, 50, 66};
}

void TestDrillSession::scoring()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QList<int>, percentages);
    open(ProblemFiles::answerable(int(answers.size())));
    int correct = 0;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        // Cleared before each question so the comparison below sees only this answer's log lines
        // and sound.
        m_sink.events.clear();
        m_session->countNextQuestion();
        // answeredShown counts checked answers, so before the i-th check it still shows i.
        QCOMPARE(m_session->answeredShown(), int(i));
        // Draw 0 takes the first record in the list; each asked one moves behind, so the next draw
        // 0 reaches a new record.
        m_session->askQuestion(0);
        const QString question = decodeCp932(m_session->sentenceShown());
        answer(answers[i]);
        correct += answers[i];
        QCOMPARE(m_session->answeredShown(), int(i) + 1);
        QCOMPARE(m_session->correctShown(), correct);
        QCOMPARE(m_session->percentageShown(), percentages[i]);
        // The right sound follows its log lines; the wrong one comes before them.
        const QStringList events = answers[i]
            ? QStringList {"log  ○ " + question, "log    I have a pen.", "log ", "sound seikai.wav"}
            : QStringList {"sound gotou.wav", "log  X " + question, "log  X I pen.",
                "log    I have a pen.", "log "};
        QCOMPARE(m_sink.events, events);
        // After a right answer the model line shows a fixed congratulation text instead of the
        // English line.
        QCOMPARE(decodeCp932(m_session->modelShown()),
            answers[i] ? QStringLiteral("       正 解") : QStringLiteral("I have a pen."));
        // checks() keeps one entry per checked answer, in the order they were checked.
        QCOMPARE(m_session->checks().back().right, answers[i]);
    }
    QCOMPARE(m_session->checks().size(), std::size_t(answers.size()));
}

void TestDrillSession::answerSteps()
{
    // An empty head line: the first group gets a leading blank and a capital, also after CLEAR.
    QByteArray file = ProblemFiles::answerable(1);
    // Empties the head line "I"; with draw 0 there is no rotation, so choice 0 is "have", 1 is "a"
    // and 2 is empty.
    file.replace("\r\nI\r\n", "\r\n\r\n");
    open(file);
    m_session->countNextQuestion();
    m_session->askQuestion(0);
    QCOMPARE(m_session->answer(), Cp932String());
    m_session->addWordGroup(1);
    m_session->addWordGroup(0);
    // "a" picked first starts the sentence and becomes " A", with a leading blank and a capital;
    // "have" after it stays lower case.
    QCOMPARE(m_session->answer(), cp932(" A have"));
    // answerSteps holds choice indexes in the order picked, and usedChoices marks each of them
    // taken.
    QCOMPARE(m_session->answerSteps(), (std::vector<int> {1, 0}));
    QCOMPARE(m_session->usedChoices()[0], true);
    QCOMPARE(m_session->usedChoices()[2], false);
    // CLEAR empties the steps and frees every choice, so the next first group gets the capital
    // again: " Have".
    m_session->clearAnswer();
    QVERIFY(m_session->answerSteps().empty());
    QCOMPARE(m_session->usedChoices()[0], false);
    m_session->addWordGroup(0);
    QCOMPARE(m_session->answer(), cp932(" Have"));
}

void TestDrillSession::takeBack_data()
{
    // Steps: a choice (0 "have", 1 "a", 2 empty) or -1 for a take-back.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QByteArray>("answer");
    QTest::addRow("back to the empty head") << QList<int> {0, -1} << QByteArray();
    QTest::addRow("the first group after it gets its capital")
        << QList<int> {0, -1, 1} << QByteArray(" A");
    QTest::addRow("the first group keeps its capital")
        << QList<int> {0, 1, -1} << QByteArray(" Have");
    QTest::addRow("an empty group's lone space goes")
        << QList<int> {0, 2, -1} << QByteArray(" Have");
    QTest::addRow("an empty group stays a space") << QList<int> {0, 2} << QByteArray(" Have ");
    // A take-back with nothing added returns -1 and leaves the answer as it was, even twice in a
    // row.
    QTest::addRow("nothing to take back") << QList<int> {-1, -1, 0} << QByteArray(" Have");
    QTest::addRow("repeated to the head") << QList<int> {0, 1, 2, -1, -1, -1} << QByteArray();
    QTest::addRow("the group taken back is picked again")
        << QList<int> {0, 1, -1, 1} << QByteArray(" Have a");
    // Traced: " A", the empty group adds a blank, " have" follows; two take-backs leave " A", and
    // picking 0 again gives " A have".
    QTest::addRow("middle of three") << QList<int> {1, 2, 0, -1, -1, 0} << QByteArray(" A have");
}

void TestDrillSession::takeBack()
{
    QFETCH(QList<int>, steps);
    QFETCH(QByteArray, answer);
    // An empty head line, where the first group's capital and blank depend on what stays.
    QByteArray file = ProblemFiles::answerable(1);
    file.replace("\r\nI\r\n", "\r\n\r\n");
    open(file);
    m_session->countNextQuestion();
    m_session->askQuestion(0);
    std::vector<int> added;
    for (const int step : steps) {
        if (step >= 0) {
            m_session->addWordGroup(step);
            added.push_back(step);
            continue;
        }
        // The test keeps its own stack of added choices; takeBackWordGroup must return its top, or
        // -1 when empty, and free that choice.
        const int expected = added.empty() ? -1 : added.back();
        QCOMPARE(m_session->takeBackWordGroup(), expected);
        if (expected >= 0) {
            added.pop_back();
            QCOMPARE(m_session->usedChoices()[expected], false);
        }
    }
    QCOMPARE(QByteArray::fromStdString(m_session->answer().bytes()), answer);
    // The steps left in the session must match the test's stack after every step is applied.
    QCOMPARE(m_session->answerSteps(), added);
}

namespace {
// One record: the English line, the seven choices in file order, the end and the head.
QByteArray oneRecord(const QByteArray &english, const QList<QByteArray> &choices,
    const QByteArray &end, const QByteArray &head)
{
    // A title then one 11-line record: the "Q/hint" line, the English line, seven choice lines,
    // the end group and the head; with draw 0 the choice indexes in a row follow file order.
    QByteArray file = "Drill\r\nQ/hint\r\n" + english + "\r\n";
    // value() gives an empty array past the list's end, so the record still has seven choice
    // lines.
    for (int c = 0; c < 7; ++c)
        file += choices.value(c) + "\r\n";
    return file + end + "\r\n" + head + "\r\n";
}
} // namespace

void TestDrillSession::wrongGroupMarked_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QByteArray>("marked"); // null for a right answer
    // The group a screen reader names as the first wrong one: as its button showed it.
    QTest::addColumn<QString>("wrongGroup");
    const QByteArray pen = oneRecord("I have a pen.", {"have", "a", "an"}, " pen.", "I");
    QTest::addRow("second group") << pen << QList<int> {0, 2} << QByteArray("an pen.") << "an";
    QTest::addRow("first group") << pen << QList<int> {1, 0} << QByteArray("a have pen.") << "a";
    QTest::addRow("a group missing: the end group")
        << pen << QList<int> {0} << QByteArray("pen.") << "pen.";
    QTest::addRow("the end group alone") << pen << QList<int> {} << QByteArray("pen.") << "pen.";
    QTest::addRow("an empty group's blank")
        << pen << QList<int> {0, 3, 1} << QByteArray(" a pen.") << "a";
    QTest::addRow("right: no mark") << pen << QList<int> {0, 1} << QByteArray() << "";
    // "a" is how the model's "an" begins, yet the answer is still marked wrong from "a".
    QTest::addRow("a group that begins the model's group")
        << oneRecord("I have an apple.", {"have", "a", "an", "apple"}, ".", "I")
        << QList<int> {0, 1, 3} << QByteArray("a apple.") << "a";
    // The answer shows " A have pen." with a capital, but the named wrong group is "a", as its
    // button showed it.
    QTest::addRow("empty head, capital") << oneRecord(" Have a pen.", {"have", "a"}, " pen.", "")
                                         << QList<int> {1, 0} << QByteArray("A have pen.") << "a";
    QTest::addRow("no order builds the model: its words")
        << oneRecord("I have a pen.", {"has", "a"}, " pen.", "I") << QList<int> {0, 1}
        << QByteArray("has a pen.") << "has";
    // The head is one two-byte character; the mark starts after it at "see I.", not inside it.
    QTest::addRow("Japanese in the head stays whole")
        << oneRecord("\x82\xA0 I see.", {"I", "see"}, ".", "\x82\xA0") << QList<int> {1, 0}
        << QByteArray("see I.") << "see";
}

void TestDrillSession::wrongGroupMarked()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, steps);
    QFETCH(QByteArray, marked);
    QFETCH(QString, wrongGroup);
    open(file);
    RecordingObserver observer;
    // Added before the question, so the observer hears the ask, one "group" per pick and then the
    // score.
    m_session->addAnswerObserver(&observer);
    m_session->countNextQuestion();
    m_session->askQuestion(0);
    QStringList heard {QStringLiteral("asked Q / ") + decodeCp932(m_session->head())};
    for (const int step : steps) {
        m_session->addWordGroup(step);
        // The expected group text comes from choices() as shown, the same text the observer is
        // given.
        heard << QStringLiteral("group ") + decodeCp932(m_session->choices()[step]);
    }
    m_session->submitAnswer(m_session->endGroup());
    m_session->checkAnswer();
    heard << QStringLiteral("scored %1 wrong at %2")
                 .arg(marked.isNull() ? "right" : "wrong", wrongGroup);
    QCOMPARE(observer.events, heard);
    QCOMPARE(decodeCp932(m_session->firstWrongGroup()), wrongGroup);
    if (marked.isNull()) {
        // A right answer leaves no mark: wrongFrom is -1 and the wrong group is empty.
        QCOMPARE(m_session->wrongFrom(), -1);
        return;
    }
    QVERIFY(m_session->wrongFrom() >= 0);
    QCOMPARE(
        QByteArray::fromStdString(m_session->answer().mid(m_session->wrongFrom()).bytes()), marked);
    // NEXT takes the mark away.
    m_session->countNextQuestion();
    QCOMPARE(m_session->wrongFrom(), -1);
}

// The companion file beside the problem file accepts other orders of the same groups.
void TestDrillSession::acceptedSentences_data()
{
    QTest::addColumn<QByteArray>("companion");
    QTest::addColumn<QList<int>>("steps"); // choice lines, 1 to 7
    QTest::addColumn<QByteArray>("marked"); // null for a right answer
    // Each line is a CP932 label, a colon and a blank, then its text: first the record's "Q/hint"
    // line, then its English line, then one accepted sentence.
    const QByteArray accepted
        = "\x98\x61\x95\xB6: Q/hint\r\n\x89\x70\x95\xB6: "
          "She leaves home every morning at 7:30 by bus.\r\n"
          "\x95\xCA\x89\xF0: She leaves home at 7:30 every morning by bus.\r\n";
    QTest::addRow("the English line") << accepted << QList<int> {1, 2, 3, 4} << QByteArray();
    QTest::addRow("an accepted sentence") << accepted << QList<int> {1, 3, 2, 4} << QByteArray();
    // Steps 1, 2, 4, 3 build "... every morning by bus at 7:30."; against the English line it goes
    // wrong at "by bus".
    QTest::addRow("marked against the English line it comes closest to")
        << accepted << QList<int> {1, 2, 4, 3} << QByteArray("by bus at 7:30.");
    // Steps 1, 3, 4, 2 follow the accepted sentence through "at 7:30" and go wrong at "by bus
    // every morning.".
    QTest::addRow("marked against the accepted sentence it comes closest to")
        << accepted << QList<int> {1, 3, 4, 2} << QByteArray("by bus every morning.");
    QTest::addRow("without a companion file the English line alone")
        << QByteArray() << QList<int> {1, 3, 2, 4} << QByteArray("at 7:30 every morning by bus.");
    // With its first line cut to "Q", the companion no longer matches this record's "Q/hint" line,
    // and the accepted order is marked as if no companion existed.
    QTest::addRow("another record's sentences accept nothing here") << QByteArray(accepted).replace(
        "Q/hint", "Q") << QList<int> {1, 3, 2, 4} << QByteArray("at 7:30 every morning by bus.");
}

void TestDrillSession::acceptedSentences()
{
    QFETCH(QByteArray, companion);
    QFETCH(QList<int>, steps);
    QFETCH(QByteArray, marked);
    // Removes a companion left by an earlier row in the shared directory, since the row without
    // one must not see it.
    QFile::remove(m_path + ".alt");
    if (!companion.isNull())
        ProblemFiles::write(m_path + ".alt", companion);
    open(oneRecord("She leaves home every morning at 7:30 by bus.",
        {"leaves home", "every morning", "at 7:30", "by bus"}, ".", "She"));
    m_session->countNextQuestion();
    m_session->askQuestion(0);
    for (const int step : steps) {
        const auto &choices = m_session->choices();
        const auto at = std::find(choices.begin(), choices.end(),
            m_session->lines().at(Records::fieldLine(0, Records::FirstChoice) + step - 1));
        m_session->addWordGroup(int(at - choices.begin()));
    }
    m_session->submitAnswer(m_session->endGroup());
    // Taken after the end group is submitted, so it is the whole sentence the log should show.
    const QString built = decodeCp932(m_session->answer());
    // Cleared just before the check, so index 0 is its first event: the ○ line for a right answer,
    // the sound for a wrong one, which is why the wrong case reads from index 1.
    m_sink.events.clear();
    m_session->checkAnswer();
    QCOMPARE(m_session->checks().back().right, marked.isNull());
    if (marked.isNull()) {
        // The log shows the answer as built.
        QCOMPARE(m_sink.events.mid(0, 2), QStringList({"log  ○ Q", "log    " + built}));
        QCOMPARE(m_session->wrongFrom(), -1);
        return;
    }
    // After a wrong answer the log shows the English line, whatever else is accepted.
    QCOMPARE(m_sink.events.mid(1, 3),
        QStringList({"log  X Q", "log  X " + built,
            "log    She leaves home every morning at 7:30 by bus."}));
    QCOMPARE(
        QByteArray::fromStdString(m_session->answer().mid(m_session->wrongFrom()).bytes()), marked);
}

void TestDrillSession::drillEnd_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("answerLine");
    QTest::addColumn<QStringList>("events");
    const QString end = QStringLiteral("   終了しました｡");
    // Full marks replace the closing text with a congratulation and play Tada.wav before the
    // stamped count line.
    QTest::addRow("two of three") << QList<bool> {true, false, true} << end
                                  << QStringLiteral("66 % でした。")
                                  << QStringList {kStamp + "   正答数／出題数  2 / 3", "log ",
                                         "log 2026/12/16"};
    QTest::addRow("full marks") << QList<bool> {true, true}
                                << QStringLiteral("   おめでとうございます。 正解率：100 %")
                                << QStringLiteral("100 % でした。")
                                << QStringList {"sound Tada.wav",
                                       kStamp + "   正答数／出題数  2 / 2", "log ",
                                       "log 2026/12/16"};
    // With nothing answered the answer line reads 0 %.
    QTest::addRow("none asked keeps the percentage shown")
        << QList<bool> {} << end << QStringLiteral("0 % でした。")
        << QStringList {kStamp + "   正答数／出題数  0 / 0", "log ", "log 2026/12/16"};
}

void TestDrillSession::drillEnd()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QString, sentence);
    QFETCH(QString, answerLine);
    QFETCH(QStringList, events);
    open(ProblemFiles::answerable(int(answers.size())));
    for (bool right : answers) {
        m_session->countNextQuestion();
        m_session->askQuestion(0);
        answer(right);
    }
    // The last NEXT finds no question left, which is when the drill is ended.
    m_session->countNextQuestion();
    QVERIFY(!m_session->hasQuestionLeft());
    m_sink.events.clear();
    // "10" is the drill size for the next run; it exceeds every row's record count, so the
    // reloaded budget covers the whole file.
    const DrillSession::DrillEnd end = m_session->endDrill(cp932("10"));

    QVERIFY(!end.reloadFailure);
    QCOMPARE(end.fullMarks, sentence.contains(QStringLiteral("100")));
    QCOMPARE(decodeCp932(m_session->sentenceShown()), sentence);
    QCOMPARE(decodeCp932(m_session->answer()), answerLine);
    QCOMPARE(m_sink.events, events);
    // Ending resets the asked and correct counts and blanks every choice.
    QCOMPARE(m_session->asked(), 0);
    QCOMPARE(m_session->correct(), 0);
    QCOMPARE(m_session->budget(), m_session->lines().count());
    for (const Cp932String &choice : m_session->choices())
        QVERIFY(choice.empty());
    // The checks of the drill stay until the next one starts.
    QCOMPARE(m_session->checks().size(), std::size_t(answers.size()));
    // The next NEXT starts a new drill and drops the old checks.
    m_session->countNextQuestion();
    QVERIFY(m_session->checks().empty());
}

void TestDrillSession::failedReloadStartsFromTheFileAsOpened()
{
    // A title, two records and two extra lines: 1 + 22 + 2 = 25. Both records are asked and move
    // behind the extras, so by the end the list is out of file order.
    const QByteArray file = ProblemFiles::records(2, 2);
    open(file);
    for (int question = 0; question < 2; ++question) {
        m_session->countNextQuestion();
        m_session->askQuestion(0);
        m_session->submitAnswer(m_session->endGroup());
        m_session->checkAnswer();
    }
    // With the file gone, the reload inside endDrill fails; the FileOpenError comes back in
    // reloadFailure rather than being thrown.
    QVERIFY(QFile::remove(m_path));
    m_session->countNextQuestion();
    const DrillSession::DrillEnd end = m_session->endDrill(cp932("2"));
    QVERIFY(end.reloadFailure);
    QVERIFY_THROWS_EXCEPTION(FileOpenError, std::rethrow_exception(end.reloadFailure));

    // The file ends lines with CR LF, so each piece split on LF keeps its CR; adding one to each
    // stored line lets them compare.
    const QList<QByteArray> fileLines = file.split('\n');
    QCOMPARE(m_session->lines().count(), 25);
    for (int i = 0; i < m_session->lines().count(); ++i)
        QCOMPARE(m_session->lines().at(i).bytes() + '\r', fileLines[i].toStdString());
    QSet<QString> sentences;
    // The drill size "2" given to endDrill still holds: two more questions give J1 and J2 again.
    for (int question = 0; question < 2; ++question) {
        m_session->countNextQuestion();
        QVERIFY(m_session->hasQuestionLeft());
        m_session->askQuestion(0);
        sentences << decodeCp932(m_session->sentenceShown());
    }
    QCOMPARE(sentences, (QSet<QString> {"J1", "J2"}));
}

void TestDrillSession::openFailures()
{
    open(ProblemFiles::records(2));
    const QString missing = m_dir.filePath(QStringLiteral("missing.kmd"));
    // A failed open still takes the new file name but keeps the 23 lines already loaded.
    QVERIFY_THROWS_EXCEPTION(FileOpenError, m_session->open(missing));
    QCOMPARE(m_session->fileName(), missing);
    QCOMPARE(m_session->lines().count(), 23);

    // An empty file is taken, and the missing title fails before the budget changes.
    const QString empty = m_dir.filePath(QStringLiteral("empty.kmd"));
    ProblemFiles::write(empty, QByteArray());
    QVERIFY_THROWS_EXCEPTION(ListIndexError, m_session->open(empty));
    QCOMPARE(m_session->fileName(), empty);
    // The empty file's lines replace the old ones, but the budget keeps the earlier file's 23.
    QCOMPARE(m_session->lines().count(), 0);
    QCOMPARE(m_session->budget(), 23);
}

void TestDrillSession::shortListFailsBeforeTheQuestionChanges()
{
    open(ProblemFiles::records(2));
    m_session->countNextQuestion();
    // J2 is shown before the failed open, so the checks below can see it kept.
    m_session->askQuestion(1);
    const QString empty = m_dir.filePath(QStringLiteral("empty.kmd"));
    ProblemFiles::write(empty, QByteArray());
    QVERIFY_THROWS_EXCEPTION(ListIndexError, m_session->open(empty));
    m_session->countNextQuestion();
    QVERIFY(m_session->hasQuestionLeft());
    // A budget of 12 still reports a question left, but the list is empty, so askQuestion throws
    // and the shown sentence and budget stay as they were.
    QVERIFY_THROWS_EXCEPTION(ListIndexError, m_session->askQuestion(0));
    QCOMPARE(m_session->sentenceShown(), cp932("J2"));
    QCOMPARE(m_session->budget(), 12);
}

// A record with an empty English line is moved out of the budget's reach and nothing else: no
// question shown, no count, no log line, no word to the observers.
void TestDrillSession::recordWithoutEnglishIsPassedBy()
{
    const QByteArray two = ProblemFiles::answerable(2);
    const qsizetype second = two.indexOf("Q2");
    // Eleven CR LFs end the Q9/hint line and add ten empty lines for English, seven choices, end
    // and head, so Q9 is a full 11-line record between Q1 and Q2.
    open(two.first(second) + "Q9/hint" + QByteArray("\r\n").repeated(11) + two.mid(second));
    RecordingObserver observer;
    m_session->addAnswerObserver(&observer);
    // The budget starts at 1 + 33 = 34; asking Q1 takes it to 23.
    m_session->countNextQuestion();
    QVERIFY(m_session->askQuestion(0));
    answer(true);
    const QStringList events = m_sink.events;
    const QStringList heard = observer.events;
    m_session->countNextQuestion();
    const int budget = m_session->budget();
    // Q1 moved behind, so draw 0 reaches Q9, which has no English line: askQuestion returns false
    // and the budget drops to 12.
    QVERIFY(!m_session->askQuestion(0));
    QCOMPARE(m_session->passedBy(), cp932("Q9"));
    QCOMPARE(m_session->budget(), budget - Records::linesPerRecord);
    QCOMPARE(m_session->sentenceShown(), cp932("Q1"));
    QCOMPARE(m_session->asked(), 2);
    QCOMPARE(m_sink.events, events);
    QCOMPARE(observer.events, heard);
    // With no NEXT between, draw 0 now reaches Q2 because Q9 was moved out of reach; the budget
    // falls to 1 and no question is left.
    QVERIFY(m_session->askQuestion(0));
    QCOMPARE(m_session->sentenceShown(), cp932("Q2"));
    QVERIFY(!m_session->hasQuestionLeft());
}

QTEST_GUILESS_MAIN(TestDrillSession)
#include "tst_drillsession.moc"
