// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The teacher's tools against their goals: importing tables of 300 and 10,000 rows of plain
// English (cut into phrases by the parser; sixteen sentences in turn, each cut once), of 100,000
// rows of plain English all different and of 10,000 rows marked up, a worksheet of 300
// records and the summary of 40 logs of 100 answers. Each has a baseline of the least work of the
// same kind in the same run: reading the table, drawing the same text as plain lines, reading and
// decoding the logs.
#include "check/classresults.h"
#include "check/resultsreport.h"
#include "convert/conversions.h"
#include "convert/tableimport.h"
#include "convert/tablereader.h"
#include "convert/worksheet.h"
#include "generatedproblem.h"
#include "problem/cp932codec.h"
#include "problem/stringlist.h"
#include "problem/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

namespace {

constexpr int tableRows = 10'000;
constexpr int worksheetRecords = 300;
constexpr int classLogs = 40;
constexpr int answersPerLog = 100;

const QString folder = QStringLiteral("convert-bench");

QString inFolder(const QString &name)
{
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

void writeOrDie(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("benchmark: cannot write %s", qPrintable(path));
}

// Sentences of a textbook's grammar, for the rows of plain English.
const char *const textbook[] = {"She leaves home every morning at 7:30.",
    "I have lived in Tokyo for ten years.", "Have you finished your homework yet?",
    "This is the book that I bought last week.", "The window was broken by Tom last night.",
    "What time do you usually get up?", "Please come to my party next Sunday.",
    "There are thirty students in our class.", "He went to the library to study math.",
    "It is important for us to learn English.", "This is the most interesting book of the three.",
    "She told me that she would come back soon.", "I usually walk to school with my friends.",
    "If it rains tomorrow, I will stay home.", "He has been studying English since last year.",
    "My sister gave me a nice present on my birthday."};

// Sentences of the same grammar with a name and a number in them, so that every row of a long
// table is a sentence of its own: %1 a name, %2 a number.
const char *const templates[] = {"%1 has lived in Tokyo for %2 years.",
    "%1 bought %2 books last week.", "There are %2 students in %1's class.",
    "%1 leaves home %2 minutes before eight every morning.",
    "%1 read %2 pages of the book that I bought last week.",
    "The window was broken by %1 %2 days ago.", "What time did %1 get up on day %2?",
    "Please come to %1's party with %2 friends next Sunday.",
    "%1 went to the library %2 times to study math.",
    "It is important for %1 to learn %2 new words a day.",
    "%1 told me that she would come back in %2 minutes.",
    "%1 usually walks to school with %2 friends.",
    "If it rains tomorrow, %1 will stay home for %2 hours.",
    "%1 has been studying English for %2 months.",
    "My sister gave %1 %2 nice presents on her birthday.",
    "Have you finished the %2 pages of homework that %1 gave you?"};
const char *const names[] = {"Ken", "Tom", "Yuki", "Mary", "Emi", "Taro", "Lucy", "Mike", "Aya",
    "Bob", "Kumi", "Jane", "Sho", "Nancy", "Ryo", "Judy", "Mao", "Paul", "Saki", "Meg", "Jun",
    "Kate", "Dan", "Rika", "Sam"};

// A teacher's long table of @p rows, every English sentence different (as a school's whole
// collection may be); spaces and order as a spreadsheet saves them.
QString distinctTable(int rows)
{
    QByteArray bytes = "\xEF\xBB\xBF和文,英文\r\n";
    for (int row = 0; row < rows; ++row) {
        const int kind = row % int(std::size(templates));
        const int name = row / int(std::size(templates)) % int(std::size(names));
        const int number = row / int(std::size(templates) * std::size(names)) + 2;
        bytes += "彼は" + QByteArray::number(row) + "番の本を読みます。,\""
            + QString::fromUtf8(templates[kind])
                  .arg(QString::fromUtf8(names[name]))
                  .arg(number)
                  .toUtf8()
            + "\"\r\n";
    }
    const QString path = inFolder(QStringLiteral("table-%1-distinct.csv").arg(rows));
    writeOrDie(path, bytes);
    return path;
}

// A spreadsheet's table of @p rows: a header, then rows of plain English of five to ten words,
// or the same English marked up for the split tool when @p marked.
QString table(int rows, bool marked)
{
    static QHash<std::pair<int, bool>, QString> written;
    if (written.contains({rows, marked}))
        return written[{rows, marked}];
    QByteArray bytes = "\xEF\xBB\xBF和文,英文,ヒント\r\n";
    for (int row = 1; row <= rows; ++row) {
        const QByteArray n = QByteArray::number(row);
        const QString english = QString::fromUtf8(textbook[row % std::size(textbook)]);
        bytes += "彼は図書館で" + n + "番の本を読みます。,\""
            + (marked ? TableImport::markUp(english) : english).toUtf8() + "\",ヒント" + n + "\r\n";
    }
    const QString path
        = inFolder(QStringLiteral("table-%1-%2.csv").arg(rows).arg(marked ? "marked" : "plain"));
    writeOrDie(path, bytes);
    written.insert({rows, marked}, path);
    return path;
}

// Logs as the quiz writes them: 100 answers over 50 sentences, every third one wrong.
QStringList logs()
{
    static const QStringList paths = [] {
        QStringList written;
        for (int student = 1; student <= classLogs; ++student) {
            QString text = QStringLiteral("2026/12/16  9:05:07\r\n\r\n");
            for (int answer = 0; answer < answersPerLog; ++answer) {
                const QString japanese
                    = QStringLiteral("彼は%1番の本を読みます。").arg(answer % 50);
                if ((answer + student) % 3 == 0)
                    text += QStringLiteral(
                        " X %1\r\n X He book reads.\r\n   He reads the book.\r\n\r\n")
                                .arg(japanese);
                else
                    text += QStringLiteral(" ○ %1\r\n   He reads the book.\r\n\r\n").arg(japanese);
            }
            text += QStringLiteral(
                "2026/12/16  9:30:00   正答数／出題数  66 / 100\r\n\r\n2026/12/16\r\n");
            const QString path = inFolder(QStringLiteral("student%1.kek").arg(student));
            writeOrDie(path, QByteArray::fromStdString(encodeCp932(text).bytes()));
            written << path;
        }
        return written;
    }();
    return paths;
}

void ImportTable(benchmark::State &state, int rows, bool marked)
{
    const QString path = table(rows, marked);
    const QString out = inFolder(QStringLiteral("imported.kmd"));
    for (auto _ : state) {
        const auto outcome = Conversions::importTable(path, out, std::nullopt, 1);
        if (outcome.records != rows)
            state.SkipWithError("the table did not import whole");
    }
}

void ImportDistinct(benchmark::State &state, int rows)
{
    const QString path = distinctTable(rows);
    const QString out = inFolder(QStringLiteral("imported.kmd"));
    for (auto _ : state) {
        const auto outcome = Conversions::importTable(path, out, std::nullopt, 1);
        if (outcome.records != rows)
            state.SkipWithError("the table did not import whole");
    }
}

void ReadDistinct(benchmark::State &state, int rows)
{
    const QString path = distinctTable(rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(TableReader::read(WholeFile::read(path)).text.size());
}

void ReadTable(benchmark::State &state, int rows, bool marked)
{
    const QString path = table(rows, marked);
    for (auto _ : state)
        benchmark::DoNotOptimize(TableReader::read(WholeFile::read(path)).text.size());
}

void WriteWorksheet(benchmark::State &state)
{
    const QString problem = generatedProblemFile(worksheetRecords);
    const QString out = inFolder(QStringLiteral("worksheet.pdf"));
    for (auto _ : state)
        Worksheet::writeFile(problem, out, 1, true);
}

// The same file's Japanese and English lines drawn as plain lines, 50 to a page.
void DrawPlainLines(benchmark::State &state)
{
    StringList lines;
    lines.LoadFromFile(generatedProblemFile(worksheetRecords));
    QStringList texts;
    for (int record = 0; record < worksheetRecords; ++record)
        texts << decodeCp932(lines.at(1 + 11 * record)) << decodeCp932(lines.at(2 + 11 * record));
    const QString out = inFolder(QStringLiteral("plain.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(out);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPointSize(11);
        painter.setFont(font);
        const qreal step = QFontMetricsF(font, &writer).height();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (i > 0 && i % 50 == 0)
                writer.newPage();
            painter.drawText(QPointF(0, step * (1 + i % 50)), texts[i]);
        }
    }
}

void SummariseLogs(benchmark::State &state)
{
    for (auto _ : state) {
        QList<StudentLog> read;
        for (const QString &path : logs())
            read.append(ClassResults::readFile(path));
        benchmark::DoNotOptimize(ResultsReport::text(read, ClassResults::sentences(read)).size());
    }
}

void DecodeLogs(benchmark::State &state)
{
    for (auto _ : state)
        for (const QString &path : logs())
            benchmark::DoNotOptimize(
                decodeCp932(Cp932String::fromBytes(WholeFile::read(path).toStdString())).size());
}

} // namespace

// The dictionary is loaded once in the program's life, before the first row is cut.
BENCHMARK_CAPTURE(ImportTable, plain_300, 300, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadTable, plain_300, 300, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportTable, plain, tableRows, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadTable, plain, tableRows, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportTable, marked, tableRows, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadTable, marked, tableRows, true)->Unit(benchmark::kMillisecond);
// A minute a sample: three are enough to tell the median.
BENCHMARK_CAPTURE(ImportDistinct, plain_100000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(ReadDistinct, plain_100000, 100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPlainLines)->Unit(benchmark::kMillisecond);
BENCHMARK(SummariseLogs)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeLogs)->Unit(benchmark::kMillisecond);
