// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// What the drill writes to the results log, the class summary reads back to the same facts:
// right and wrong, clicked and typed, hints, CP932's awkward characters and bytes that do not
// decode.
#include "check/classresults.h"
#include "problem/cp932codec.h"
#include "problem/drillsession.h"
#include "problemfiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// The log as the results window saves it: each line and CR LF.
class LogSink : public DrillSink
{
public:
    void writeLog(const Cp932String &line) override
    {
        bytes += QByteArray::fromStdString(line.bytes()) + "\r\n";
    }
    void playSound(const QString &) override { }
    Cp932String dateText() const override { return cp932("2026/12/17"); }
    Cp932String timeText() const override { return cp932("9:05:07"); }

    QByteArray bytes;
};

// One answer of a drill: how it is given and what the drill made of it.
struct Given
{
    QByteArray japaneseLine; // the record's Japanese line, hint and all
    QByteArray typed; // typed after the head; null for the groups clicked in the file's order
    bool reversed = false; // the two groups clicked the other way round
};
} // namespace
Q_DECLARE_METATYPE(Given)

class TestResultsLog : public QObject
{
    Q_OBJECT
private slots:
    void readBackToTheSameFacts_data();
    void readBackToTheSameFacts();
};

void TestResultsLog::readBackToTheSameFacts_data()
{
    QTest::addColumn<QList<Given>>("drill");
    QTest::addRow("right and wrong, clicked") << QList<Given> {{"Q1", {}, false}, {"Q2", {}, true}};
    QTest::addRow("typed, right and wrong")
        << QList<Given> {{"Q1", "have a pen.", false}, {"Q2", "  has a pen", false}};
    QTest::addRow("a hint is not in the log") << QList<Given> {{"Q/hint: have", {}, true}};
    // ソ and 表 end in the byte of "\", ポ in that of "|"; half-width kana; NEC and IBM extensions.
    QTest::addRow("CP932's awkward characters")
        << QList<Given> {{"\x83\x5C\x95\x5C\x83\x7C \xB1\xB2 \x87\x40 \xFB\xFC", {}, false},
               {"\x83\x5C", "\x83\x5C\x95\x5C.", false}};
    QTest::addRow("bytes that do not decode")
        << QList<Given> {{"Q \x82\xFF \x85", {}, true}, {"Q", "pen \x81", false}};
    QTest::addRow("a question line that looks like a stamp")
        << QList<Given> {{"2026/12/17", {}, false}, {"1 / 2", {}, true}};
}

void TestResultsLog::readBackToTheSameFacts()
{
    QFETCH(QList<Given>, drill);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drill.kmd"));
    QByteArray file = "Drill\r\n";
    for (const Given &given : drill)
        file += given.japaneseLine
            + "\r\nI have a pen.\r\nhave\r\na pen\r\n\r\n\r\n\r\n\r\n\r\n.\r\nI\r\n";
    ProblemFiles::write(path, file);

    LogSink sink;
    DrillSession session(sink);
    session.open(path);
    session.writeOpenStamp();
    session.setDrillSize(Cp932String::number(int(drill.size())));
    const auto runDrill = [&] {
        for (const Given &given : drill) {
            // The summary button in the middle of the drill.
            session.writeSummary();
            session.countNextQuestion();
            session.askQuestion(0);
            if (!given.typed.isNull()) {
                session.typeAnswer(Cp932String::fromBytes(given.typed.toStdString()));
            } else {
                QList<int> order;
                for (const char *group : {"have", "a pen"}) {
                    const auto &choices = session.choices();
                    order << int(
                        std::find(choices.begin(), choices.end(), cp932(group)) - choices.begin());
                }
                if (given.reversed)
                    std::reverse(order.begin(), order.end());
                for (const int choice : order)
                    session.addWordGroup(choice);
            }
            session.submitAnswer(session.endGroup());
            session.checkAnswer();
        }
        // NEXT with no question left.
        session.countNextQuestion();
        session.endDrill(cp932("10"));
        // The summary button after the drill's end writes its summary again.
        session.writeSummary();
    };
    runDrill();

    const StudentLog log = ClassResults::read(sink.bytes, QStringLiteral("taro"));
    QCOMPARE(log.unknownLines, QList<int>());
    // Every summary the drill wrote agrees with its answers.
    QCOMPARE(ClassResults::summaryMismatchNote(log), QString());
    QCOMPARE(log.answers.size(), drill.size());
    for (qsizetype i = 0; i < drill.size(); ++i) {
        const DrillSession::Check &check = session.checks()[std::size_t(i)];
        const LoggedAnswer &read = log.answers[i];
        QCOMPARE(read.correct, check.right);
        QCOMPARE(read.answer, decodeCp932(check.answer));
    }
    // The sentences as asked: records are taken in turn from the front of what is left, so the
    // drill asked them in the file's order.
    for (qsizetype i = 0; i < drill.size(); ++i) {
        const QByteArray japanese = drill[i].japaneseLine;
        const qsizetype slash = japanese.indexOf('/');
        QCOMPARE(log.answers[i].japanese,
            decodeCp932(Cp932String::fromBytes(
                (slash < 0 ? japanese : japanese.left(slash)).toStdString())));
    }

    // A second drill is counted from its own first answer.
    runDrill();
    const StudentLog twice = ClassResults::read(sink.bytes, QStringLiteral("taro"));
    QCOMPARE(twice.answers.size(), 2 * drill.size());
    QCOMPARE(ClassResults::summaryMismatchNote(twice), QString());
}

QTEST_GUILESS_MAIN(TestResultsLog)
#include "tst_resultslog.moc"
