// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Reads Google Benchmark's JSON results and tells each result against its goal: a ratio to the
// baseline measured in the same run, a size per byte, or a time per step at growing file sizes.
// Prints the table and writes it as Markdown.
//   kumiro-bench-report TABLE.md RESULT.json...
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

// Every run's value of each benchmark's fields (real_time in ms, counters as they are).
using Results = QMap<QString, QMap<QString, QList<double>>>;

// Converts Google Benchmark's time_unit to milliseconds: 2,500,000 with "ns" gives 2.5. Any other
// unit, "ms" among them, is returned unchanged.
double toMilliseconds(double time, const QString &unit)
{
    if (unit == QLatin1String("ns"))
        return time / 1e6;
    if (unit == QLatin1String("us"))
        return time / 1e3;
    if (unit == QLatin1String("s"))
        return time * 1e3;
    return time;
}

// "Startup/bare/iterations:5/manual_time" is "Startup/bare".
QString benchmarkName(const QString &runName)
{
    // Only these four option segments are removed; an argument segment such as "/10000" stays in
    // the name, which is how perSize finds "Question/10000".
    static const QRegularExpression options(
        QStringLiteral("/(iterations:\\d+|repeats:\\d+|manual_time|real_time)"));
    return QString(runName).remove(options);
}

// Medians when the run was repeated, the single run otherwise.
void read(const QString &path, Results &results)
{
    QFile file(path);
    // An unreadable results file ends the report at once through qFatal rather than leaving its
    // benchmarks out.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("report: cannot read %s", qPrintable(path));
    // Text that is not a JSON object gives an empty array here, so such a file adds no results at
    // all.
    const QJsonArray runs
        = QJsonDocument::fromJson(file.readAll()).object().value(u"benchmarks").toArray();
    for (const QJsonValue &value : runs) {
        const QJsonObject run = value.toObject();
        // Aggregate entries other than the median are dropped; entries whose run_type is not
        // "aggregate" are always kept.
        const bool repeated = run.value(u"run_type").toString() == QLatin1String("aggregate");
        if (repeated && run.value(u"aggregate_name").toString() != QLatin1String("median"))
            continue;
        // A run that carries an error_occurred field at all adds no fields, so its benchmark later
        // reads as absent and the table shows "no result".
        if (run.contains(u"error_occurred"))
            continue;
        // Runs that differ only in stripped options share one entry, so their values gather in the
        // same lists; operator[] creates the entry on first sight.
        auto &fields = results[benchmarkName(run.value(u"run_name").toString())];
        for (auto field = run.begin(); field != run.end(); ++field) {
            double number = field.value().toDouble();
            // Only real_time is normalised to milliseconds; counters are stored as the JSON gives
            // them, and only JSON numbers reach the lists.
            if (field.key() == QLatin1String("real_time"))
                number = toMilliseconds(number, run.value(u"time_unit").toString());
            if (field.value().isDouble())
                fields[field.key()].append(number);
        }
    }
}

// Sorts its own copy. With an even count the two middle values are averaged: {1, 3, 4, 10} gives
// (3 + 4) / 2 = 3.5. An empty list has no middle, so callers check has() before value().
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One line of the table, every column already formatted as text; print and writeMarkdown only lay
// these strings out.
struct Row
{
    QString what;
    QString measured;
    QString result;
    QString goal;
    QString verdict; // "met", "MISSED", or empty for a figure without a goal of its own
};

// Collects rows in the order its methods are called, which is the order both outputs use; it reads
// the results and never changes them.
class Report
{
public:
    explicit Report(const Results &results)
        : m_results(results)
    {
    }

    // subject / baseline, both in ms.
    void ratio(const QString &what, const QString &subject, const QString &baseline, double goal)
    {
        // A missing subject or baseline still gives a row, so the table keeps the same lines from
        // run to run.
        if (!has(subject, u"real_time") || !has(baseline, u"real_time")) {
            addMissing(what, goalText(goal, u" ×"));
            return;
        }
        const double a = value(subject, u"real_time");
        const double b = value(baseline, u"real_time");
        // Example: 15 ms against 10 ms gives "1.50 ×", met for a goal of 1.5 since equal counts as
        // met; with a goal of 0 the row has no goal and no verdict.
        m_rows.append({what, QStringLiteral("%1 ms / %2 ms").arg(a, 0, 'f', 2).arg(b, 0, 'f', 2),
            QStringLiteral("%1 ×").arg(a / b, 0, 'f', 2), goalText(goal, u" ×"),
            verdict(a / b, goal)});
    }

    // An absolute goal in ms, with the baseline of the same run beside it.
    void time(const QString &what, const QString &subject, const QString &baseline, double goalMs)
    {
        // A time goal is always set, so a missing benchmark here is always marked MISSED.
        const QString goal = QStringLiteral("≤ %1 ms").arg(goalMs);
        if (!has(subject, u"real_time") || !has(baseline, u"real_time")) {
            addMissing(what, goal);
            return;
        }
        const double a = value(subject, u"real_time");
        const double b = value(baseline, u"real_time");
        // The verdict compares the subject's own time with the absolute goal; the baseline and the
        // ratio are only shown beside it.
        m_rows.append({what,
            QStringLiteral("%1 ms / %2 ms baseline (%3 ×)")
                .arg(a, 0, 'f', 2)
                .arg(b, 0, 'f', 2)
                .arg(a / b, 0, 'f', 2),
            QStringLiteral("%1 ms").arg(a, 0, 'f', 1), goal, verdict(a, goalMs)});
    }

    // Checks a counter the benchmark itself computed, such as peak bytes per file byte, against a
    // bound in the same unit.
    void counter(const QString &what, const QString &benchmark, const QString &field, double goal)
    {
        if (!has(benchmark, field)) {
            addMissing(what, goalText(goal, u" B/B"));
            return;
        }
        const double v = value(benchmark, field);
        // The measured column is filled only when the benchmark also reported a file_MB counter;
        // otherwise it stays empty.
        const QString file = has(benchmark, u"file_MB")
            ? QStringLiteral("file of %1 MB").arg(value(benchmark, u"file_MB"), 0, 'f', 2)
            : QString();
        m_rows.append({what, file, QStringLiteral("%1 B/B").arg(v, 0, 'f', 2),
            goalText(goal, u" B/B"), verdict(v, goal)});
    }

    // One step at each size; the goal holds at the largest. The growth from the smallest to the
    // largest tells how the cost follows the record count.
    void perSize(
        const QString &what, const QString &benchmark, const QList<int> &sizes, double goalMs)
    {
        QStringList counts;
        for (int size : sizes)
            counts << QLocale(QLocale::English).toString(size);
        // The goal text names the last size, so sizes must not be empty.
        const QString goal = QStringLiteral("≤ %1 ms at %2").arg(goalMs).arg(counts.last());
        QStringList times;
        // Every size must have a result; one missing size turns the whole row into "no result"
        // rather than a row with gaps.
        for (int size : sizes) {
            const QString name = QStringLiteral("%1/%2").arg(benchmark).arg(size);
            if (!has(name, u"real_time")) {
                addMissing(what, goal);
                return;
            }
            times << QStringLiteral("%1").arg(value(name, u"real_time"), 0, 'f', 3);
        }
        // Growth from the smallest to the largest size: 0.05 ms at 100 and 0.50 ms at 100,000 read
        // as "×10.0 from 100 to 100,000".
        const double first
            = value(QStringLiteral("%1/%2").arg(benchmark).arg(sizes.first()), u"real_time");
        const double last
            = value(QStringLiteral("%1/%2").arg(benchmark).arg(sizes.last()), u"real_time");
        m_rows.append({what,
            times.join(u" / ") + QStringLiteral(" ms at ") + counts.join(u" / ")
                + QStringLiteral(" records"),
            QStringLiteral("%1 ms; ×%2 from %3 to %4")
                .arg(last, 0, 'f', 2)
                .arg(last / first, 0, 'f', 1)
                .arg(counts.first(), counts.last()),
            goal, verdict(last, goalMs)});
    }

    // Writes one line per row to stdout; the verdict is padded to ten columns so the names line
    // up, and a row without a goal shows "none".
    void print() const
    {
        QTextStream out(stdout);
        for (const Row &row : m_rows)
            out << qSetFieldWidth(10) << Qt::left
                << (row.verdict.isEmpty() ? QStringLiteral("  ") : row.verdict) << qSetFieldWidth(0)
                << row.what << ": " << row.result << "  (goal "
                << (row.goal.isEmpty() ? QStringLiteral("none") : row.goal) << "; " << row.measured
                << ")\n";
    }

    // Writes the same rows as a Markdown table, replacing the file; failing to open it ends the
    // program through qFatal.
    void writeMarkdown(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            qFatal("report: cannot write %s", qPrintable(path));
        QTextStream out(&file);
        out << "| Benchmark | Result | Goal | Met | Measured |\n|---|---|---|---|---|\n";
        for (const Row &row : m_rows)
            out << "| " << row.what << " | " << row.result << " | " << row.goal << " | "
                << row.verdict << " | " << row.measured << " |\n";
    }

private:
    // A benchmark that failed or did not run must not vanish from the table.
    void addMissing(const QString &what, const QString &goal)
    {
        // A missing result fails its goal; where there is no goal the row carries no verdict,
        // since nothing was promised.
        m_rows.append({what, QString(), QStringLiteral("no result"), goal,
            goal.isEmpty() ? QString() : QStringLiteral("MISSED")});
    }
    bool has(const QString &benchmark, QStringView field) const
    {
        // QMap::value on a const map returns an empty map or list for an absent key and inserts
        // nothing, so an unknown benchmark and an unknown field both read as absent.
        return !m_results.value(benchmark).value(field.toString()).isEmpty();
    }
    double value(const QString &benchmark, QStringView field) const
    {
        return median(m_results.value(benchmark).value(field.toString()));
    }
    static QString goalText(double goal, QStringView unit)
    {
        // A goal of zero or less means none and gives empty text; 1.5 with " ×" reads "≤ 1.5 ×".
        return goal > 0 ? QStringLiteral("≤ %1%2").arg(goal).arg(unit) : QString();
    }
    static QString verdict(double value, double goal)
    {
        if (goal <= 0)
            return {};
        // Equal to the goal counts as met; every goal here is an upper bound.
        return value <= goal ? QStringLiteral("met") : QStringLiteral("MISSED");
    }

    // Held by reference, so the Results must outlive the Report, as they do in main.
    const Results &m_results;
    QList<Row> m_rows;
};

} // namespace

int main(int argc, char **argv)
{
    // Without at least one results file after the table path it exits with status 2 and writes
    // nothing.
    if (argc < 3) {
        std::fprintf(stderr, "usage: kumiro-bench-report TABLE.md RESULT.json...\n");
        return 2;
    }
    Results results;
    // All files are read into one map: a benchmark present in several files gathers values from
    // each, and its median spans them all.
    for (int i = 2; i < argc; ++i)
        read(QString::fromLocal8Bit(argv[i]), results);

    // A goal of zero turns off both the goal text and the verdict, leaving a row that is a figure
    // only.
    constexpr double none = 0;
    // These sizes must match the arguments the per-size benchmarks ran with, since rows look up
    // names such as "EditorAdd/100".
    const QList<int> sizes = {100, 10'000, 100'000};
    Report report(results);
    report.ratio(QStringLiteral("LoadFromFile, 100,000 records, against read + memchr"),
        QStringLiteral("LoadFromFile"), QStringLiteral("LoadFloor"), 1.5);
    report.ratio(QStringLiteral("SaveToFile, 100,000 records, against one write"),
        QStringLiteral("SaveToFile"), QStringLiteral("SaveFloor"), 1.5);
    report.ratio(QStringLiteral("SaveToFile against one atomic, durable write"),
        QStringLiteral("SaveToFile"), QStringLiteral("SaveFloorDurable"), none);
    report.counter(QStringLiteral("Peak memory, quiz and editor holding the file"),
        QStringLiteral("QuizAndEditorHoldTheFile"), QStringLiteral("peak_per_file_byte"), 3);
    report.counter(QStringLiteral("Peak memory after an Add in the editor"),
        QStringLiteral("QuizAndEditorHoldTheFile"), QStringLiteral("edited_peak_per_file_byte"), 3);
    report.counter(QStringLiteral("Peak memory, importing a teacher's table of 30 MB"),
        QStringLiteral("ImportTable/lesson"), QStringLiteral("peak_per_table_byte"), 6);
    report.counter(QStringLiteral("Peak memory, a table of 30 MB whose rows all fail"),
        QStringLiteral("ImportTable/failing_rows"), QStringLiteral("peak_per_table_byte"), 6);
    report.counter(QStringLiteral("Peak memory, refusing a 30 MB table of one long cell"),
        QStringLiteral("ImportTable/one_long_cell"), QStringLiteral("peak_per_table_byte"), 6);
    report.counter(QStringLiteral("Peak memory, 30 MB of five-byte records (the worst case)"),
        QStringLiteral("ImportTable/tiny_records"), QStringLiteral("peak_per_table_byte"), 32);
    // A log at the size limit in the shapes that cost the most per byte; the goal bounds what
    // one log may take, under 170 MB at 8 MB.
    report.counter(QStringLiteral("Peak memory, a log at the 8 MB limit: lines that fit no shape"),
        QStringLiteral("UnreadableLines"), QStringLiteral("peak_per_log_byte"), 20);
    report.counter(QStringLiteral("Peak memory, a log at the 8 MB limit: the shortest answers"),
        QStringLiteral("ShortestAnswers"), QStringLiteral("peak_per_log_byte"), 20);
    report.counter(QStringLiteral("Peak memory, a log at the 8 MB limit: every sentence different"),
        QStringLiteral("DistinctSentences"), QStringLiteral("peak_per_log_byte"), 20);
    // Of the start-up rows only the program against Japanese text has a goal; the others split the
    // start's cost between Qt, the design and the program.
    report.ratio(QStringLiteral("Start-up to first paint, against a window of Japanese text"),
        QStringLiteral("Startup/program"), QStringLiteral("Startup/text"), 1.3);
    report.ratio(
        QStringLiteral("Start-up to first paint, against the main window's design in Qt alone"),
        QStringLiteral("Startup/program"), QStringLiteral("Startup/design"), none);
    report.ratio(
        QStringLiteral("Qt alone: the main window's design, against a window of Japanese text"),
        QStringLiteral("Startup/design"), QStringLiteral("Startup/text"), none);
    report.ratio(QStringLiteral("Start-up to first paint, against a bare QWidget"),
        QStringLiteral("Startup/program"), QStringLiteral("Startup/bare"), none);
    report.ratio(QStringLiteral("Qt alone: a window of Japanese text, against a bare QWidget"),
        QStringLiteral("Startup/text"), QStringLiteral("Startup/bare"), none);
    report.ratio(
        QStringLiteral("Qt alone: the same linked to Qt Multimedia, against a bare QWidget"),
        QStringLiteral("Startup/text_sound"), QStringLiteral("Startup/bare"), none);
    report.perSize(
        QStringLiteral("One question (NEXT until painted)"), QStringLiteral("Question"), sizes, 16);
    report.perSize(QStringLiteral("Editor: Add"), QStringLiteral("EditorAdd"), sizes, 16);
    report.perSize(
        QStringLiteral("Editor: Move to end"), QStringLiteral("EditorMoveToEnd"), sizes, 16);
    report.perSize(
        QStringLiteral("Editor: ShowRecord"), QStringLiteral("EditorShowRecord"), sizes, 16);
    // In these rows the goal is absolute and the reading baseline is only context; the verdict
    // never looks at it.
    report.time(QStringLiteral("Import of 300 rows of plain English, against reading the table"),
        QStringLiteral("ImportTable/plain_300"), QStringLiteral("ReadTable/plain_300"), 1000);
    report.time(QStringLiteral("Import of 10,000 rows of plain English, against reading the table"),
        QStringLiteral("ImportTable/plain"), QStringLiteral("ReadTable/plain"), 15000);
    report.time(QStringLiteral("Import of 100,000 rows of plain English, every sentence different, "
                               "against reading the table"),
        QStringLiteral("ImportDistinct/plain_100000"), QStringLiteral("ReadDistinct/plain_100000"),
        60000);
    report.time(QStringLiteral("Import of 10,000 marked-up rows, against reading the table"),
        QStringLiteral("ImportTable/marked"), QStringLiteral("ReadTable/marked"), 1000);
    report.time(QStringLiteral("Worksheet of 300 records, against plain lines of the same text"),
        QStringLiteral("WriteWorksheet"), QStringLiteral("DrawPlainLines"), 3000);
    report.time(QStringLiteral("Class summary of 40 logs of 100 answers, against decoding them"),
        QStringLiteral("SummariseLogs"), QStringLiteral("DecodeLogs"), 1000);
    report.time(
        QStringLiteral("Recording one answer, 100,000 in the history, against one bare insert"),
        QStringLiteral("RecordAnswer"), QStringLiteral("RecordFloor"), 2);
    report.time(QStringLiteral("Queuing one answer's statement, 100,000 waiting, against one bare"
                               " insert"),
        QStringLiteral("QueueAnswer"), QStringLiteral("QueueFloor"), 2);
    report.time(QStringLiteral("Class view of 40 students × 200 answers from the LRS on loopback"
                               " (TLS), against summing up the same statements in memory"),
        QStringLiteral("ClassFromLrs"), QStringLiteral("ClassFromStatements"), 2000);
    report.time(
        QStringLiteral("Progress window at 100,000 answers, against a window with an empty chart"),
        QStringLiteral("OpenProgressWindow"), QStringLiteral("OpenChartWindow"), 200);
    report.time(QStringLiteral("Bringing a store of 100,000 answers over to learning days, against"
                               " reading its answers"),
        QStringLiteral("BringOverOldStore"), QStringLiteral("ReadAnswers"), 2000);
    // The table is printed before the Markdown is written, so it is shown even if writing then
    // fails; the exit status is 0 whether goals were met or missed.
    report.print();
    report.writeMarkdown(QString::fromLocal8Bit(argv[1]));
    return 0;
}
