// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Spreadsheet tables into records: encodings, separators, quoting, columns, both kinds of English
// and every reason a row is refused.
#include "check/filecheck.h"
#include "convert/importestimate.h"
#include "convert/tableimport.h"
#include "convert/tablereader.h"
#include "problem/cp932codec.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>
#include <algorithm>
#include <numeric>

namespace {

// A record as one text: the Japanese line, the English line, the head, the end and the word
// groups in sorted order joined by "+", so that the shuffle does not matter.
QString describe(const StringList &lines, int record)
{
    const int first = 1 + 11 * record;
    QStringList groups;
    for (int choice = 0; choice < 7; ++choice)
        if (!lines.at(first + 2 + choice).empty())
            groups << decodeCp932(lines.at(first + 2 + choice));
    // Sorting makes the text independent of the order in which the import placed the groups.
    groups.sort();
    return QStringList {decodeCp932(lines.at(first)), decodeCp932(lines.at(first + 1)),
        decodeCp932(lines.at(first + 10)), decodeCp932(lines.at(first + 9)),
        groups.join(QLatin1Char('+'))}
        .join(QLatin1Char('|'));
}

QByteArray cp932Bytes(const char *utf8)
{
    // Builds the bytes a table saved in CP932 would hold, from a UTF-8 literal.
    return QByteArray::fromStdString(encodeCp932(QString::fromUtf8(utf8)).bytes());
}

QByteArray utf16Bytes(QStringConverter::Encoding encoding, const QString &text)
{
    // WriteBom puts the byte-order mark first, so the reader can tell little-endian from
    // big-endian.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

TableImport::Result importBytes(const QByteArray &bytes, const TableImport::PlainCutter &cut = {},
    const TableImport::Progress &progress = {})
{
    // Each call of the numbering lambda returns the next integer from 0 for this one import; it
    // captures a local by reference, so it is only valid while importTable runs.
    int next = 0;
    return TableImport::importTable(
        TableReader::read(bytes), Cp932String::fromAscii("T"), [&next] { return next++; }, cut,
        progress);
}

// Cuts as the old rule does and says what a parser would: no linkage for sentences starting
// "Xx", another order for sentences with "and".
PhraseChunker::Cut fakeCut(const QString &sentence)
{
    // The three fields are the word-count markup, whether a linkage was found (false for "Xx…"),
    // and suggested other orders (only when " and " appears). This is what gives the fallback and
    // suggestion notes in notes_data.
    return {TableImport::markUp(sentence), !sentence.startsWith(QLatin1String("Xx")),
        sentence.contains(QLatin1String(" and "))
            ? QStringList {QStringLiteral("other order"), QStringLiteral("third order")}
            : QStringList()};
}

// A cutter of fake cuts that keeps what it was given and how often each line was taken; its
// taker first waits @p waits times, as for a parser still at work.
struct CountingCutter
{
    QStringList lines;
    QList<int> taken;
    int waits = 0;

    // The returned lambdas capture this, so the CountingCutter must outlive the import that uses
    // them.
    TableImport::PlainCutter cutter()
    {
        return [this](const QStringList &given) -> TableImport::CutTaker {
            // Each new batch of plain lines replaces the last and resets every count to zero. A
            // second import with the same CountingCutter therefore starts fresh.
            lines = given;
            taken = QList<int>(given.size(), 0);
            return [this](qsizetype line, const std::function<void()> &waiting) {
                // Calls waiting once per wait before answering, so the import gets the chance to
                // report progress while it is held.
                for (int i = 0; i < waits; ++i)
                    waiting();
                // Counting takes per line lets eachDistinctLineCutOnce check that no line is taken
                // twice.
                ++taken[line];
                return fakeCut(lines[line]);
            };
        };
    }
};

TableImport::CutTaker fakeCuts(const QStringList &lines)
{
    // The lines are captured by copy, so the taker stays usable after the PlainCutter call
    // returns; the waiting callback is never called.
    return [lines](qsizetype line, const std::function<void()> &) { return fakeCut(lines[line]); };
}

} // namespace

// Needed so that QTest::addColumn and QFETCH can carry TableLimits through the data tables.
Q_DECLARE_METATYPE(TableLimits)

class TestTableImport : public QObject
{
    Q_OBJECT
private slots:
    // Every foo_data slot fills the rows that the slot foo of the same name then runs once per
    // row.
    void records_data();
    void records();
    void errors_data();
    void errors();
    void alternatives_data();
    void alternatives();
    void limits_data();
    void limits();
    void markUp_data();
    void markUp();
    void sampleTable_data();
    void sampleTable();
    void notes_data();
    void notes();
    void eachDistinctLineCutOnce();
    void progressInRowOrder_data();
    void progressInRowOrder();
    void estimate_data();
    void estimate();
};

void TestTableImport::records_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QStringList>("records");

    // The hint cell follows the Japanese after "/". The head is "He", the end is ".", and the two
    // remaining words form the groups.
    const QString fast
        = QStringLiteral("彼は速く走ります。/fast は副詞|He runs fast.|He|.|fast+runs");
    // The UTF-8 BOM is dropped before the header is matched by its Japanese column names.
    QTest::addRow("UTF-8 with a BOM, header by name") << QByteArray(
        "\xEF\xBB\xBF和文,英文,ヒント\r\n彼は速く走ります。,He runs fast.,fast は副詞\r\n")
                                                      << QChar(',') << QStringList {fast};
    // Without a recognised header, the first row is a problem row, and the columns are Japanese,
    // English and hint in that order.
    QTest::addRow("CP932, tab, no header")
        << cp932Bytes("彼は速く走ります。\tHe runs fast.\tfast は副詞\r\n") << QChar('\t')
        << QStringList {fast};
    // In CP932 the second byte of ポ is 0x7C, the same value as ASCII "|", so the text must be
    // decoded before any marker is looked for.
    QTest::addRow("CP932 with a trail byte 0x7C (ポ)")
        << cp932Bytes("ポチは犬です。,Pochi is a dog.\n") << QChar(',')
        << QStringList {QStringLiteral("ポチは犬です。|Pochi is a dog.|Pochi|.|a+dog+is")};
    // Column names match regardless of case. The unnamed "notes" column is ignored, and lone CR
    // line ends still split rows.
    QTest::addRow("header in any case and order, other columns ignored")
        << QByteArray("Hint;notes;ENGLISH;Japanese\rヒント;x;I have a pen.;ペンがある\r")
        << QChar(';')
        << QStringList {QStringLiteral("ペンがある/ヒント|I have a pen.|I|.|a+have+pen")};
    // The semicolon is chosen as the separator even though the English holds commas, and "Yes,"
    // keeps its comma as the head.
    QTest::addRow("semicolons with a comma in the English")
        << QByteArray("はい;Yes, I do.\nいいえ;No, I don't.\n") << QChar(';')
        << QStringList {QStringLiteral("はい|Yes, I do.|Yes,|.|I+do"),
               QStringLiteral("いいえ|No, I don't.|No,|.|I+don't")};
    // The quoted cell keeps its comma and turns each doubled quote into one. The end is `."` and
    // `"Hi` sorts before "said," because '"' comes first.
    QTest::addRow("quoted separator and doubled quotes")
        << QByteArray("言った,\"He said, \"\"Hi.\"\"\"\r\n") << QChar(',')
        << QStringList {QStringLiteral("言った|He said, \"Hi.\"|He|.\"|\"Hi+said,")};
    // "/" marks group boundaries and "|" the end. The end " for ten years." keeps its leading
    // space, and the markers leave no trace in the English line.
    QTest::addRow("marked-up English, end with its space")
        << QByteArray("住んでいる\t\"She/ has lived/ in Tokyo/ for ten years.|\"\n") << QChar('\t')
        << QStringList {QStringLiteral("住んでいる|She has lived in Tokyo for ten years.|She| "
                                       "for ten years.|has lived+in Tokyo")};
    // Twelve words lie between the head "I" and the end ".". Seven groups hold them as five pairs
    // followed by two single words, the longer groups first.
    QTest::addRow("twelve words between: seven groups, the longer first")
        << QByteArray("本,I have a very nice and big red book on the table now.\n") << QChar(',')
        << QStringList {QStringLiteral("本|I have a very nice and big red book on the table now."
                                       "|I|.|and big+have a+now+on the+red book+table+very nice")};
    // Runs of spaces shrink to one, and with no punctuation the last word, with its space, becomes
    // the end.
    QTest::addRow("no closing punctuation: the last word ends it, spaces squeezed")
        << QByteArray("走る,  He   runs  fast  \n") << QChar(',')
        << QStringList {QStringLiteral("走る|He runs fast|He| fast|runs")};
    // A one-word sentence has an empty head and that word as its end. A spaced "?" is the end
    // together with its space.
    QTest::addRow("a lone word and a spaced question mark")
        << QByteArray("こんにちは,Hello\r\n本当,Really ?\r\n") << QChar(',')
        << QStringList {QStringLiteral("こんにちは|Hello||Hello|"),
               QStringLiteral("本当|Really ?|Really| ?|")};
    // The header row named in Japanese is recognised through the UTF-16 decoding and is not
    // imported.
    QTest::addRow("UTF-16 little-endian with tabs, as \"Unicode text\" is saved")
        << utf16Bytes(QStringConverter::Utf16LE, QStringLiteral("和文\t英文\r\nはい\tYes.\r\n"))
        << QChar('\t') << QStringList {QStringLiteral("はい|Yes.|Yes|.|")};
    QTest::addRow("UTF-16 big-endian")
        << utf16Bytes(QStringConverter::Utf16BE, QStringLiteral("はい,Yes.\n")) << QChar(',')
        << QStringList {QStringLiteral("はい|Yes.|Yes|.|")};
    // As these rows show, a leading apostrophe before "=" or "-" is removed inside quotes or not.
    // "'til" keeps its apostrophe, and "''+x" loses only one.
    QTest::addRow("formula guard taken off, quoted or not; a genuine apostrophe kept")
        << QByteArray("\"'=1+2\",Yes.\n'-1,No.\n'til,Till.\n''+x,Hm.\n") << QChar(',')
        << QStringList {QStringLiteral("=1+2|Yes.|Yes|.|"), QStringLiteral("-1|No.|No|.|"),
               QStringLiteral("'til|Till.|Till|.|"), QStringLiteral("'+x|Hm.|Hm|.|")};
    // The header, an empty line, a row of separators alone and a trailing ",", leave one record.
    QTest::addRow("blank rows and trailing empty cells skipped")
        << QByteArray("和文,英文\n\n,,\nはい,Yes.\n,\n") << QChar(',')
        << QStringList {QStringLiteral("はい|Yes.|Yes|.|")};
}

void TestTableImport::records()
{
    QFETCH(QByteArray, table);
    QFETCH(QChar, separator);
    QFETCH(QStringList, records);

    // The separator is detected by the reader alone, before any import.
    QCOMPARE(TableReader::read(table).separator, separator);
    const TableImport::Result result = importBytes(table);
    QCOMPARE(result.errors, QList<ImportError>());
    QCOMPARE(result.records, records.size());
    // One leading line plus eleven per record: two records give 23 lines.
    QCOMPARE(result.lines.count(), 1 + 11 * records.size());
    QStringList found;
    for (int record = 0; record < result.records; ++record)
        found << describe(result.lines, record);
    QCOMPARE(found, records);
    // The checker, not the importer, has the last word on answerability.
    QVERIFY(FileCheck::check(result.lines).unanswerable.empty());
}

void TestTableImport::errors_data()
{
    QTest::addColumn<QByteArray>("table");
    // Every row that fails; the first TableImport::listedErrors are listed with their reasons.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("reasons");

    // Rows are numbered from 1 with the header counted. Row 2 lacks Japanese, row 4 lacks English,
    // and row 5 has slashes but no "|".
    QTest::addRow("every bad row listed, good rows between")
        << QByteArray("和文,英文\n,I run.\nはい,Yes.\nいいえ,\n走る,He/ runs/ fast.\n")
        << QList<int> {2, 4, 5}
        << QStringList {QStringLiteral("和文が空"), QStringLiteral("英文が空"),
               QStringLiteral("「|」がありません")};
    // "A" is the head and "j." the end, which leaves the eight groups b to i, one more than the
    // seven slots.
    QTest::addRow("more than seven groups")
        << QByteArray("長い,A/ b/ c/ d/ e/ f/ g/ h/ i/ j.|\n") << QList<int> {1}
        << QStringList {QStringLiteral("語群が 8 個")};
    // Both rows fail, and each reason names the first character CP932 cannot encode and which cell
    // held it.
    QTest::addRow("text CP932 cannot hold")
        << QByteArray("한국어,Korean.\n猫,A cat 😀.\n") << QList<int> {1, 2}
        << QStringList {
               QStringLiteral("和文の「한」は CP932 で表せません"), QStringLiteral("英文の「😀」")};
    // Only the row whose quoted cell spans a line break fails. The row after it is read normally.
    QTest::addRow("quoted line break") << QByteArray("\"二行\r\nの文\",Two lines.\nはい,Yes.\n")
                                       << QList<int> {1} << QStringList {QStringLiteral("改行")};
    // With spaces on both sides of "/", joining the groups does not give back the English as
    // written.
    QTest::addRow("spaces around a slash do not rebuild the sentence")
        << QByteArray("彼女,She / has lived.|\n") << QList<int> {1}
        << QStringList {QStringLiteral("組み立てても英文")};
    // Markers, a tab inside quotes, or an ideographic space leave no English text. The longer
    // explanation appears only where markers were present.
    QTest::addRow("markers alone are an empty English line")
        << QByteArray("印,/|\n二,\" / | \"\n三,|\n四,\"\t\"\n五,　\n") << QList<int> {1, 2, 3, 4, 5}
        << QStringList {QStringLiteral("英文が空です（「/」と「|」のほかに文字がありません）"),
               QStringLiteral("英文が空です（"), QStringLiteral("英文が空です（"),
               QStringLiteral("英文が空です"), QStringLiteral("英文が空です")};
    // The words after "|" are not in any group, so the rebuilt sentence differs from the cell.
    QTest::addRow("text after the end marker is dropped by the cut")
        << QByteArray("彼女,She/ runs.| fast\n") << QList<int> {1}
        << QStringList {QStringLiteral("組み立てても英文")};
    QTest::addRow("slash in the Japanese") << QByteArray("A/B,Yes.\n") << QList<int> {1}
                                           << QStringList {QStringLiteral("和文に半角の「/」")};
    // The open quote swallows the rest of the table, so only row 2 is reported; the row after it
    // is never seen as its own row.
    QTest::addRow("unclosed quote runs to the end")
        << QByteArray("はい,Yes.\n\"いいえ,No.\nまた,Again.\n") << QList<int> {2}
        << QStringList {QStringLiteral("閉じられていません")};
    QTest::addRow("header without English")
        << QByteArray("和文,ヒント\nはい,Yes.\n") << QList<int> {1}
        << QStringList {QStringLiteral("「英文」の列")};
    // 0x80 followed by 0x41 is valid neither as UTF-8 nor as CP932.
    QTest::addRow("bytes neither UTF-8 nor CP932") << QByteArray(
        "\x80\x41,Yes.\n") << QList<int> {1} << QStringList {QStringLiteral("読めない文字")};
    QTest::addRow("control character") << QByteArray("はい,Yes.\x01\n") << QList<int> {1}
                                       << QStringList {QStringLiteral("制御文字")};
    // When there are no problem rows at all, the error is given row 0, meaning the table as a
    // whole.
    QTest::addRow("empty table") << QByteArray("\r\n\r\n") << QList<int> {0}
                                 << QStringList {QStringLiteral("問題の行がありません")};
    QTest::addRow("bad rows past the listed ones only counted")
        << QByteArray("はい,Yes.\n").repeated(2) + QByteArray("x,\n").repeated(25) <<
        [] {
            QList<int> rows;
            for (int row = 3; row < 28; ++row)
                rows << row;
            return rows;
        }()
        << QStringList(25, QStringLiteral("英文が空"));
    // A header with nothing under it is the same table-wide error as an empty table.
    QTest::addRow("header alone") << QByteArray("japanese,english\n") << QList<int> {0}
                                  << QStringList {QStringLiteral("問題の行がありません")};
    // Row 2's alternative reorders "Yes", which is the head, so the groups cannot build it. Row
    // 3's "He fast runs." only swaps the groups and is accepted.
    QTest::addRow("an alternative the groups do not build, named") << QByteArray(
        "和文,英文,別解\nはい,Yes/ I/ do.|,I do yes.\n速い,He/ runs/ fast/.|,He "
        "fast runs.\n") << QList<int> {2} << QStringList {QStringLiteral("別解「I do yes.」は")};
    // The double space cannot come from joining groups with single spaces.
    QTest::addRow("an alternative that needs a lone space")
        << QByteArray("和文,英文,別解\n走る,He/ runs/ fast.|,He  runs fast.\n") << QList<int> {2}
        << QStringList {QStringLiteral("別解「He  runs fast.」")};
    // ESC (0x1B) in the alternative cell is a control character, and the emoji has no CP932 form.
    // Each row is refused with the alternative named.
    QTest::addRow("an alternative with a control character or text CP932 cannot hold")
        << QByteArray("和文,英文,別解\n走る,He runs.,\x1B[2KHe runs.\n猫,A cat.,A 😀.\n")
        << QList<int> {2, 3}
        << QStringList {QStringLiteral("別解に制御文字"), QStringLiteral("別解の「😀」")};
    // Alternative columns alone do not make a usable header, because the Japanese column is still
    // required.
    QTest::addRow("a header of alternatives alone")
        << QByteArray("別解,alternative\nはい,Yes.\n") << QList<int> {1}
        << QStringList {QStringLiteral("「和文」の列")};
}

void TestTableImport::alternatives_data()
{
    QTest::addColumn<QByteArray>("table");
    // Per record, its accepted sentences joined by "+".
    QTest::addColumn<QStringList>("sentences");

    // The head is "He", the groups are runs, fast and today, and the end is ".". Alternatives may
    // reorder only the three groups.
    const QByteArray fast = "走る,He/ runs/ fast/ today/.|";
    // Three columns count as alternatives whatever their case. The cell holding only a space is
    // skipped, outer spaces are trimmed, and a row with no alternatives gives an empty string.
    QTest::addRow("columns named in any case, blank cells skipped")
        << QByteArray("英文,ALTERNATIVE,和文,別解,Alternative\n")
            + "He/ runs/ fast/ today/.|,He runs "
              "today fast.,走る, ,  He fast runs today.  \nYes/.|,,はい,,\n"
        << QStringList {QStringLiteral("He runs today fast.+He fast runs today."), QString()};
    // The header has two alternative columns but the row has only three cells, so the missing
    // fourth counts as blank rather than an error.
    QTest::addRow("cells past a row's end are blank") << QByteArray("和文,英文,別解,別解\n") + fast
            + ",He today runs fast.\n" << QStringList {QStringLiteral("He today runs fast.")};
    // Alternatives are looked up by the Japanese and English lines, so two identical records share
    // one set, and that set holds both sentences.
    QTest::addRow("the same record twice keeps the sentences of both")
        << QByteArray("和文,英文,別解\n") + fast + ",He today runs fast.\n" + fast
            + ",He fast runs today.\n"
        << QStringList {QStringLiteral("He today runs fast.+He fast runs today."),
               QStringLiteral("He today runs fast.+He fast runs today.")};
    // With no header, the third column is taken as a hint and the fourth is not read as an
    // alternative.
    QTest::addRow("without a header no column is an alternative") << fast
            + ",副詞,He today runs fast.\n" << QStringList {QString()};
}

void TestTableImport::alternatives()
{
    QFETCH(QByteArray, table);
    QFETCH(QStringList, sentences);

    const TableImport::Result result = importBytes(table);
    QCOMPARE(result.errors, QList<ImportError>());
    QCOMPARE(result.records, sentences.size());
    for (int record = 0; record < result.records; ++record) {
        QStringList found;
        // The key is the record's Japanese and English lines, at offsets 1 and 2 of its eleven.
        for (const Cp932String &sentence : result.alternatives.of(
                 result.lines.at(1 + 11 * record), result.lines.at(2 + 11 * record)))
            found << decodeCp932(sentence);
        QCOMPARE(found.join(QLatin1Char('+')), sentences[record]);
    }
    // The checker agrees that every sentence can be built.
    QVERIFY(FileCheck::check(result.lines, result.alternatives).unbuildableAlternatives.empty());
}

void TestTableImport::errors()
{
    QFETCH(QByteArray, table);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, reasons);

    const TableImport::Result result = importBytes(table);
    QCOMPARE(result.errorCount, rows.size());
    // errorCount counts every failing row, while errors holds at most listedErrors of them, in row
    // order.
    QCOMPARE(result.errors.size(), std::min(rows.size(), TableImport::listedErrors));
    for (qsizetype i = 0; i < result.errors.size(); ++i) {
        QCOMPARE(result.errors[i].row, rows[i]);
        // Only part of each reason is compared, so the wording around it can change.
        QVERIFY2(result.errors[i].reason.contains(reasons[i]), qPrintable(result.errors[i].reason));
    }
}

void TestTableImport::limits_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<TableLimits>("limits");
    QTest::addColumn<QString>("refusal"); // empty when the table is read

    // The limits read as 24 bytes for the table, 3 columns, and 4 characters per cell, as the
    // refusal texts below state.
    const TableLimits small {24, 3, 4};
    // The quoted cell becomes cde" after the doubled quote is undone: four characters, at the cell
    // limit, in three columns.
    QTest::addRow("all at the limits")
        << QByteArray("a,b,\"cde\"\"\"\nはい,Yes\n") << small << QString();
    // In UTF-8 this table is 25 bytes, one more than 24.
    QTest::addRow("one byte too many") << QByteArray("a,b,c\nはい,Yes.\nいい\n") << small
                                       << QStringLiteral("表が大きすぎます（表は 24 バイトまで）");
    // The column limit is checked on every row, not only the first.
    QTest::addRow("a column too many in a later row") << QByteArray(
        "a,b\n1,2,3,4\n") << small << QStringLiteral("2 行目の列が多すぎます（表は 3 列まで）");
    // "bcdef" is five characters, one over the cell limit of four.
    QTest::addRow("a cell too long")
        << QByteArray("a,bcdef\n") << small
        << QStringLiteral("1 行目の 2 列目のセルが長すぎます（1 つのセルは 4 文字まで）");
    // The quoted cell is "a" followed by five line breaks, six characters, so the line breaks
    // count towards the cell length.
    QTest::addRow("a quoted cell too long, through line breaks") << QByteArray(
        "\"a\n\n\n\n\n\",b\n") << small << QStringLiteral("1 行目の 1 列目のセルが長すぎます");
    // Read with tabs, "abcdef" is exactly six characters. The whole line would be too long only if
    // it were taken as a single comma-separated cell, and it is not.
    QTest::addRow("a cell too long in a separator the table does not use")
        << QByteArray("abcdef\tg\n") << TableLimits {20, 3, 6} << QString();
}

void TestTableImport::limits()
{
    QFETCH(QByteArray, table);
    QFETCH(TableLimits, limits);
    QFETCH(QString, refusal);

    // Any refusal is thrown as TableLimitError. A row with an empty refusal expects the read to
    // finish without one.
    try {
        TableReader::read(table, limits);
        QVERIFY2(refusal.isEmpty(), "the table was read");
    } catch (const TableLimitError &error) {
        QVERIFY2(!refusal.isEmpty(), error.what());
        // The refusal must begin with the expected text, so the row number, column and limit all
        // come first.
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(refusal), error.what());
    }
}

void TestTableImport::markUp_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("marked");
    // The closing quotation mark stays with the full stop in the end, and “yes becomes the last
    // group.
    QTest::addRow("closing quote after the full stop")
        << QStringLiteral("She said “yes.”") << QStringLiteral("She/ said/ “yes/.”|");
    QTest::addRow("seven words between, one each")
        << QStringLiteral("a b c d e f g h.") << QStringLiteral("a/ b/ c/ d/ e/ f/ g/ h/.|");
    // Eight words for seven groups: only the first group gets two words.
    QTest::addRow("eight words between, the first group longer")
        << QStringLiteral("a b c d e f g h i!") << QStringLiteral("a/ b c/ d/ e/ f/ g/ h/ i/!|");
    // With no words, the whole text is the end and there is no head.
    QTest::addRow("punctuation alone") << QStringLiteral("?!") << QStringLiteral("?!|");
    QTest::addRow("head and end only") << QStringLiteral("Yes.") << QStringLiteral("Yes/.|");
}

void TestTableImport::markUp()
{
    QFETCH(QString, plain);
    QFETCH(QString, marked);
    QCOMPARE(TableImport::markUp(plain), marked);
}

void TestTableImport::sampleTable_data()
{
    QTest::addColumn<bool>("phrases");
    QTest::addRow("words") << false;
    QTest::addRow("phrases from the parser") << true;
}

// The table that ships as an example imports whole, and the checker finds every record answerable.
void TestTableImport::sampleTable()
{
    QFETCH(bool, phrases);
    // KUMIRO_SAMPLE_TABLE must be defined as the path of the example table when the test is built.
    QFile file(QStringLiteral(KUMIRO_SAMPLE_TABLE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const TableImport::Result result = importBytes(file.readAll(),
        phrases ? TableImport::PlainCutter([](const QStringList &plain) -> TableImport::CutTaker {
            // The shared pointer keeps one Cuts alive for as long as any copy of the taker exists,
            // after the PlainCutter call has returned.
            auto cuts = std::make_shared<PhraseChunker::Cuts>(plain);
            return [cuts](qsizetype line, const std::function<void()> &waiting) {
                return cuts->take(line, waiting);
            };
        })
                : TableImport::PlainCutter());
    QCOMPARE(result.errors, QList<ImportError>());
    QCOMPARE(result.records, 10);
    const FileReport report = FileCheck::check(result.lines);
    QVERIFY(report.unanswerable.empty());
}

void TestTableImport::notes_data()
{
    QTest::addColumn<QByteArray>("table");
    // Every row with a note; the first TableImport::listedErrors are listed with their words.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("reasons");
    // Row 2 starts with "Xx", so it falls back to cutting by word count. Row 3 has " and ", so
    // other orders are suggested. Row 4 gets no note.
    QTest::addRow("fallback and suggestions, in row order")
        << QByteArray("和文,英文\nはい,Xx yy zz.\n猫,Cats and dogs run.\n犬,Dogs run.\n")
        << QList<int> {2, 3}
        << QStringList {QStringLiteral("語の数で区切りました"),
               QStringLiteral("別解の候補: 「other order」「third order」")};
    // Markup supplies the cut, so the cutter is not consulted and the "Xx" start leaves no note.
    QTest::addRow("marked-up English is the teacher's cut")
        << QByteArray("はい,Xx/ yy and zz.|\n") << QList<int>() << QStringList();
    // Row 2 lacks Japanese and is refused, so only row 1 gets the fallback note.
    QTest::addRow("a row that fails has no note")
        << QByteArray("はい,Xx yy zz.\n,Xx yy zz.\n") << QList<int> {1}
        << QStringList {QStringLiteral("語の数で区切りました")};
    // More rows than the import cuts in one batch.
    QList<int> many(5000);
    // With no header the rows are numbered 1 to 5000, matching the expected rows.
    std::iota(many.begin(), many.end(), 1);
    QTest::addRow("notes past the listed ones only counted")
        << QByteArray("はい,Xx yy zz.\n").repeated(5000) << many
        << QStringList(5000, QStringLiteral("語の数で区切りました"));
}

// What the cutter says of plain English reaches the import's notes, listed within the limit.
void TestTableImport::notes()
{
    QFETCH(QByteArray, table);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, reasons);
    const TableImport::Result result = importBytes(table, fakeCuts);
    QCOMPARE(result.noteCount, rows.size());
    QCOMPARE(result.notes.size(), std::min(rows.size(), TableImport::listedErrors));
    for (qsizetype i = 0; i < result.notes.size(); ++i) {
        QCOMPARE(result.notes[i].row, rows[i]);
        QVERIFY2(result.notes[i].reason.contains(reasons[i]), qPrintable(result.notes[i].reason));
    }
}

// Repeated English, spaced differently or not, is cut once, in the order of first appearance, and
// every row that repeats it gets the same cut; a cell the cutter never sees (marked up, empty,
// unreadable) is not given to it.
void TestTableImport::eachDistinctLineCutOnce()
{
    CountingCutter counting;
    // The header is row 1. Row 4 repeats row 2 with extra spaces, row 5 is marked up, row 7 has no
    // English and row 9 holds an emoji, so those last three never reach the cutter.
    const TableImport::Result result = importBytes(QByteArray("和文,英文\n"
                                                              "一,Cats and dogs run.\n"
                                                              "二,Xx yy zz.\n"
                                                              "三,\"  Cats   and dogs run. \"\n"
                                                              "四,Cats/ and dogs/ run.|\n"
                                                              "五,Xx yy zz.\n"
                                                              "六,\n"
                                                              "七,Cats and dogs run.\n"
                                                              "八,A cat 😀.\n"),
        counting.cutter());
    // Only two distinct lines are handed over, with spaces squeezed, in the order they first
    // appear.
    QCOMPARE(counting.lines,
        QStringList({QStringLiteral("Cats and dogs run."), QStringLiteral("Xx yy zz.")}));
    QCOMPARE(counting.taken, QList<int>({1, 1}));
    // Row 7 fails for empty English and row 9 for the emoji.
    QCOMPARE(result.errorCount, 2); // rows 7 and 9
    QList<int> noted;
    for (const ImportError &note : result.notes)
        noted << note.row;
    // Rows 2, 4 and 8 get the suggestion note and rows 3 and 6 the fallback note. Row 5 is the
    // teacher's own cut.
    QCOMPARE(noted, QList<int>({2, 3, 4, 6, 8}));
    // Record 2 (row 4) and record 0 (row 2) must match from the English onwards; the Japanese,
    // which differs, is dropped by section.
    QCOMPARE(describe(result.lines, 2).section(QLatin1Char('|'), 1),
        describe(result.lines, 0).section(QLatin1Char('|'), 1));
}

void TestTableImport::progressInRowOrder_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("waits"); // how often the cutter makes the import wait for each line
    QTest::addColumn<qsizetype>("rows");

    QByteArray plain = "和文,英文\n";
    for (int row = 1; row <= 300; ++row)
        plain += "走る,He runs " + QByteArray::number(row % 120) + " times.\n";
    QTest::addRow("plain English, waiting for the cutter") << plain << 2 << qsizetype(300);
    QTest::addRow("marked up, nothing to wait for")
        << QByteArray("はい,Yes/ I/ do.|\n").repeated(20000) << 0 << qsizetype(20000);
    // The total is 3: the two rows with an empty cell and the row with the unclosed quote. The
    // header and the blank line are not counted.
    QTest::addRow("bad rows count too")
        << QByteArray("和文,英文\n,x.\nはい,\n\n\"閉じない,No.\n") << 3 << qsizetype(3);
}

// The import tells its progress in rows of the table, never backwards, with one total, and last
// at the total; a throw from the progress leaves the import.
void TestTableImport::progressInRowOrder()
{
    QFETCH(QByteArray, table);
    QFETCH(int, waits);
    QFETCH(qsizetype, rows);

    CountingCutter counting;
    counting.waits = waits;
    QList<std::pair<qsizetype, qsizetype>> told;
    // Every progress call is recorded as the rows done and the total.
    importBytes(table, counting.cutter(), [&](qsizetype done, qsizetype total) {
        told.append({done, total});
    });
    QVERIFY(!told.isEmpty());
    // The last report must be exactly total over total, even when the last rows needed no cut.
    QCOMPARE(told.last(), std::pair(rows, rows));
    for (qsizetype i = 0; i < told.size(); ++i) {
        QCOMPARE(told[i].second, rows);
        QVERIFY(told[i].first >= 0 && told[i].first <= rows);
        // Progress may repeat a value but never go down.
        QVERIFY(i == 0 || told[i].first >= told[i - 1].first);
    }
    // With the cutter holding each line, the waiting callback must produce reports between the
    // first and the last.
    if (waits > 0)
        QVERIFY2(told.size() > 2, "the import tells its progress while it waits for the cutter");

    // The same CountingCutter is reused; its new PlainCutter call resets the lines and counts.
    int calls = 0;
    QVERIFY_THROWS_EXCEPTION(TableImport::ImportCancelled,
        importBytes(table, counting.cutter(), [&](qsizetype, qsizetype) {
            // With waits the second report throws, part way through. With no waits the first
            // report throws. Either way the exception must leave importTable unchanged.
            if (++calls == 2 || waits == 0)
                throw TableImport::ImportCancelled();
        }));
}

void TestTableImport::estimate_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qsizetype>("done");
    QTest::addColumn<QString>("text");
    // Every row uses a total of 1000 rows.
    const QString rows = QStringLiteral("%1 / 1000 行");
    // Under 2000 ms no remaining time is estimated, however many rows are done.
    QTest::addRow("too early for a pace") << qint64(
        1999) << qsizetype(500) << rows.arg(500) + QStringLiteral("（残り時間を見積もっています）");
    QTest::addRow("no row done yet") << qint64(
        60000) << qsizetype(0) << rows.arg(0) + QStringLiteral("（残り時間を見積もっています）");
    // 200 rows in 2000 ms is 10 ms a row, so 800 rows left take 8 s, which rounds up to 10.
    QTest::addRow("seconds rounded up to fives")
        << qint64(2000) << qsizetype(200) << rows.arg(200) + QStringLiteral("（残り約 10 秒）");
    // One row left at about 2 ms still shows the five-second floor.
    QTest::addRow("never below five seconds")
        << qint64(2000) << qsizetype(999) << rows.arg(999) + QStringLiteral("（残り約 5 秒）");
    // 500 rows left at 118 ms each take 59 s, which rounds up to 60 s and shows as one minute.
    QTest::addRow("just under a minute is a minute")
        << qint64(59000) << qsizetype(500) << rows.arg(500) + QStringLiteral("（残り約 1 分）");
    // 100 rows in 600 s is 6 s a row, so 900 rows left take 5400 s, or 90 minutes.
    QTest::addRow("minutes rounded up")
        << qint64(600000) << qsizetype(100) << rows.arg(100) + QStringLiteral("（残り約 90 分）");
    // Once all rows are done, only the row count is shown.
    QTest::addRow("done") << qint64(600000) << qsizetype(1000) << rows.arg(1000);
}

// What the window and the terminal say of the time left.
void TestTableImport::estimate()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(qsizetype, done);
    QFETCH(QString, text);
    QCOMPARE(ImportEstimate::text(elapsedMs, done, 1000), text);
}

// The test needs no GUI, so it runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestTableImport)
#include "tst_tableimport.moc"
