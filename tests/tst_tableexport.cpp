// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Problem files out to tables and back in: what comes back, and what cannot.
#include "convert/tableexport.h"
#include "convert/tableimport.h"
#include "convert/tablereader.h"
#include "problem/cp932codec.h"
#include "problem/stringlist.h"

#include <QTest>
#include <algorithm>

namespace {

// One record from its Japanese line, English line, choice lines, end and head.
void addRecord(StringList &lines, const QString &japanese, const QString &english,
    const QStringList &choices, const QString &end, const QString &head)
{
    // Each record takes exactly 11 lines: Japanese, English, seven choice lines, end, head.
    // Missing choices are padded with empty lines, and any past seven are dropped.
    lines.add(encodeCp932(japanese));
    lines.add(encodeCp932(english));
    for (int choice = 0; choice < 7; ++choice)
        lines.add(encodeCp932(choice < choices.size() ? choices[choice] : QString()));
    lines.add(encodeCp932(end));
    lines.add(encodeCp932(head));
}

// The fields the round trip keeps: the word groups as a sorted set, empty lines left out.
QStringList fields(const StringList &lines, int record)
{
    const int first = 1 + 11 * record;
    QStringList groups;
    for (int choice = 2; choice < 9; ++choice)
        if (!lines.at(first + choice).empty())
            groups << decodeCp932(lines.at(first + choice));
    groups.sort();
    // The fields come out in the order Japanese, English, head, end, then the groups joined by
    // '+'.
    return {decodeCp932(lines.at(first)), decodeCp932(lines.at(first + 1)),
        decodeCp932(lines.at(first + 10)), decodeCp932(lines.at(first + 9)),
        groups.join(QLatin1Char('+'))};
}

} // namespace

// Exports built problem lines to CSV bytes, reads them back with TableReader and TableImport, and
// compares the records field by field. It also pins the exact CSV text for small inputs.
class TestTableExport : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void csvShape();
    void alternativesRoundTrip_data();
    void alternativesRoundTrip();
    void alternativeColumns();
};

void TestTableExport::roundTrip_data()
{
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("head");
    // plain marks a record the export leaves out of the table. Such a record is instead listed in
    // plain with its record number and a reason.
    QTest::addColumn<bool>("plain");

    QTest::addRow("groups in any file order, hint")
        << "住んでいる/現在完了"
        << "She has lived in Tokyo for ten years." << QStringList {"", "in Tokyo", "", "has lived"}
        << " for ten years."
        << "She" << false;
    QTest::addRow("no groups, end with its space") << "はい"
                                                   << "Yes, I do." << QStringList {} << " I do."
                                                   << "Yes," << false;
    QTest::addRow("comma and quotes in cells")
        << "言った/「,」に注意"
        << "He said, \"Hi.\"" << QStringList {"\"Hi", "said,"} << ".\""
        << "He" << false;
    // As the row's name says, the Japanese holds a byte of 0x7C, the ASCII '|' that ends each
    // exported English cell. The Japanese must still come back intact.
    QTest::addRow("trail byte 0x7C in the Japanese")
        << "ポチは犬です。"
        << "Pochi is a dog." << QStringList {"a dog", "is"} << "."
        << "Pochi" << false;
    QTest::addRow("a second slash stays in the hint")
        << "走る/fast/quick"
        << "He runs fast." << QStringList {"runs", "fast"} << "."
        << "He" << false;
    QTest::addRow("cells a spreadsheet would take for formulas")
        << "=1+2/@SUM(A1)"
        << "-5 is small." << QStringList {"small", "is"} << "."
        << "-5" << false;
    QTest::addRow("apostrophes before a formula character and before a letter")
        << "'=1+2/'til"
        << "+1 more." << QStringList {"more"} << "."
        << "+1" << false;
    // Head, groups and end give "He runs fast quickly.", which is not the English line, so the
    // record goes to plain.
    QTest::addRow("unanswerable") << "走る"
                                  << "He runs fast." << QStringList {"runs", "fast"} << " quickly."
                                  << "He" << true;
    QTest::addRow("a decoy group no answer uses")
        << "走る"
        << "He runs fast." << QStringList {"runs", "fast", "slow"} << "."
        << "He" << true;
    QTest::addRow("empty end after groups") << "走る"
                                            << "He runs fast" << QStringList {"runs", "fast"} << ""
                                            << "He" << false;
    QTest::addRow("Japanese line ending in its slash") << "走る/"
                                                       << "He runs." << QStringList {"runs"} << "."
                                                       << "He" << true;
}

void TestTableExport::roundTrip()
{
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    QFETCH(QStringList, choices);
    QFETCH(QString, end);
    QFETCH(QString, head);
    QFETCH(bool, plain);

    StringList lines;
    lines.add(Cp932String::fromAscii("Title"));
    addRecord(lines, japanese, english, choices, end, head);
    const TableExport::Result exported = TableExport::exportLines(lines);
    // A plain record still puts its English text into the CSV, and it is reported as record 1 with
    // a non-empty reason.
    QCOMPARE(exported.plain.size(), plain ? 1 : 0);
    if (plain) {
        QCOMPARE(exported.plain.first().record, 1);
        QVERIFY(!exported.plain.first().reason.isEmpty());
        QVERIFY(exported.csv.contains(english.toUtf8()));
        return;
    }
    // The draw callback returns 0, 1, 2 and so on, giving the import a fixed sequence so the
    // result is the same on every run.
    int draw = 0;
    const TableImport::Result back = TableImport::importTable(
        TableReader::read(exported.csv), lines.at(0), [&draw] { return draw++; });
    QCOMPARE(back.errors, QList<ImportError>());
    QCOMPARE(back.records, 1);
    // The comparison goes through fields, so the group order and the empty choice lines may change
    // on the trip.
    QCOMPARE(fields(back.lines, 0), fields(lines, 0));
}

void TestTableExport::csvShape()
{
    StringList lines;
    lines.add(Cp932String::fromAscii("Title"));
    addRecord(lines, "はい", "Yes, I do.", {}, " I do.", "Yes,");
    addRecord(lines, "走る", "He runs.", {"runs"}, ".", "He");
    lines.add(Cp932String::fromAscii("trailing line that no record holds"));
    QCOMPARE(TableExport::exportLines(lines).csv,
        QByteArray("\xEF\xBB\xBF"
                   "和文,ヒント,英文\r\n"
                   "はい,,\"Yes,/ I do.|\"\r\n"
                   "走る,,He/ runs/.|\r\n"));
}

void TestTableExport::alternativesRoundTrip_data()
{
    // Per record of formulaSet(), its accepted sentences.
    QTest::addColumn<QList<QStringList>>("sentences");

    // Each row gives the sentences for both records in order, with an empty list where a record
    // has none.
    QTest::addRow("one sentence") << QList<QStringList> {{"He fast runs today."}, {}};
    QTest::addRow("only a later record has one") << QList<QStringList> {{}, {"-5 small is."}};
    // Each would run as a formula in a spreadsheet without its guard.
    QTest::addRow("sentences that start like formulas")
        << QList<QStringList> {{"He today fast runs."}, {"-5 small is."}};
    QTest::addRow("more sentences than in any other record") << QList<QStringList> {
        {"He fast runs today.", "He today runs fast.", "He runs today fast."}, {}};
}

void TestTableExport::alternativesRoundTrip()
{
    QFETCH(QList<QStringList>, sentences);

    StringList lines;
    lines.add(Cp932String::fromAscii("Title"));
    addRecord(lines, "走る", "He runs fast today.", {"runs", "fast", "today"}, ".", "He");
    addRecord(lines, "=1+2/@SUM(A1)", "-5 is small.", {"small", "is"}, ".", "-5");
    Alternatives alternatives;
    for (int record = 0; record < 2; ++record) {
        std::vector<Cp932String> encoded;
        for (const QString &sentence : sentences[record])
            encoded.push_back(encodeCp932(sentence));
        alternatives.set(lines.at(1 + 11 * record), lines.at(2 + 11 * record), encoded);
    }
    const TableExport::Result exported = TableExport::exportLines(lines, alternatives);
    QVERIFY(exported.plain.isEmpty());
    // No CSV line may start with '=', and no cell may start with a bare "-5 small". This shows the
    // export guarded cells that a spreadsheet would read as formulas.
    QVERIFY(!exported.csv.contains("\n=") && !exported.csv.contains(",-5 small"));

    int draw = 0;
    const TableImport::Result back = TableImport::importTable(
        TableReader::read(exported.csv), lines.at(0), [&draw] { return draw++; });
    QCOMPARE(back.errors, QList<ImportError>());
    QCOMPARE(back.records, 2);
    for (int record = 0; record < 2; ++record) {
        QCOMPARE(fields(back.lines, record), fields(lines, record));
        QStringList found;
        for (const Cp932String &sentence :
            back.alternatives.of(back.lines.at(1 + 11 * record), back.lines.at(2 + 11 * record)))
            found << decodeCp932(sentence);
        // The sentences must come back in the order they were set.
        QCOMPARE(found, sentences[record]);
    }
}

void TestTableExport::alternativeColumns()
{
    StringList lines;
    lines.add(Cp932String::fromAscii("Title"));
    addRecord(lines, "はい", "Yes, I do.", {}, " I do.", "Yes,");
    addRecord(lines, "走る", "He runs fast.", {"runs", "fast"}, ".", "He");
    Alternatives alternatives;
    // Only record 1 has alternatives. The header gains one column for each of its two sentences,
    // and record 0 gets empty cells. The sentence that starts with '@' is written with a leading
    // apostrophe and quoted.
    alternatives.set(lines.at(12), lines.at(13),
        {Cp932String::fromAscii("He fast runs."), Cp932String::fromAscii("@He runs fast.")});
    QCOMPARE(TableExport::exportLines(lines, alternatives).csv,
        QByteArray("\xEF\xBB\xBF"
                   "和文,ヒント,英文,別解,別解\r\n"
                   "はい,,\"Yes,/ I do.|\",,\r\n"
                   "走る,,He/ runs/ fast/.|,He fast runs.,\"'@He runs fast.\"\r\n"));
}

QTEST_GUILESS_MAIN(TestTableExport)
#include "tst_tableexport.moc"
