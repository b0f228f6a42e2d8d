// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tableimport.h"

#include "problem/choicesplit.h"
#include "problem/cp932codec.h"
#include "problem/sjis.h"
#include "tablereader.h"

#include <QHash>
#include <algorithm>
#include <chrono>

namespace {

// Characters that markUp strips from the sentence's end into the end group; a run of them, such as
// a period followed by a quote, all go together.
const QString closingPunctuation = QStringLiteral(".!?…\"')”’」』");

// Often enough for a window's progress bar and its cancel button.
constexpr auto progressInterval = std::chrono::milliseconds(100);

// Counts each single-byte occurrence of @p marker, found through Sjis::findSingleByte, scanning on
// from one past each hit.
int countMarkers(const Cp932String &text, char marker)
{
    int count = 0;
    for (std::size_t at = Sjis::findSingleByte(text, marker); at != Sjis::npos;
         at = Sjis::findSingleByte(text, marker, at + 1))
        ++count;
    return count;
}

Cp932String withoutMarkers(const Cp932String &marked)
{
    std::string bytes;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = Sjis::findSingleByte(marked, '/', from);
        const std::size_t bar = Sjis::findSingleByte(marked, '|', from);
        const std::size_t at = std::min(slash, bar);
        // With no marker left, the rest is copied whole; otherwise only the bytes up to the nearer
        // marker are copied.
        bytes += marked.bytes().substr(from, at == Sjis::npos ? std::string::npos : at - from);
        if (at == Sjis::npos)
            return Cp932String::fromBytes(bytes);
        from = at + 1;
    }
}

// The defaults are the columns of a table whose first row names none: Japanese in the first
// column, English in the second, hint in the third, and no 別解 columns.
struct Columns
{
    int japanese = 0;
    int english = 1;
    int hint = 2;
    QList<int> alternatives; // any number, all named 別解 or alternative
};

bool isBlank(const TableRow &row)
{
    return std::all_of(row.cells.cbegin(), row.cells.cend(),
        [](const QString &cell) { return cell.trimmed().isEmpty(); });
}

QString cellAt(const TableRow &row, int column)
{
    return column >= 0 && column < row.cells.size() ? row.cells[column] : QString();
}

// Columns named by a first row; nullopt when the row names none.
std::optional<Columns> namedColumns(const TableRow &row, QString *missing)
{
    // A value of -1 marks a column the header has not named yet; the hint may stay -1, and cellAt
    // then gives an empty cell.
    Columns columns {-1, -1, -1, {}};
    bool named = false;
    for (int i = 0; i < row.cells.size(); ++i) {
        // Trimmed and case-folded, so " English " and "ENGLISH" both name the English column.
        const QString name = row.cells[i].trimmed().toCaseFolded();
        if (name == QStringLiteral("別解") || name == QLatin1String("alternative")) {
            columns.alternatives.append(i);
            named = true;
            continue;
        }
        int *column = nullptr;
        if (name == QStringLiteral("和文") || name == QLatin1String("japanese"))
            column = &columns.japanese;
        else if (name == QStringLiteral("英文") || name == QLatin1String("english"))
            column = &columns.english;
        else if (name == QStringLiteral("ヒント") || name == QLatin1String("hint"))
            column = &columns.hint;
        // Only the first cell with a given name counts; a repeated name is ignored. Every 別解 or
        // alternative cell, by contrast, is kept.
        if (column && *column < 0) {
            *column = i;
            named = true;
        }
    }
    // A first row with no known name is not a header; the caller then treats it as data under the
    // default columns.
    if (!named)
        return std::nullopt;
    // Only 和文 and 英文 are required. The columns are still returned with the complaint, and the
    // caller refuses the table on it.
    if (columns.japanese < 0)
        *missing = QStringLiteral("見出しに「和文」の列がありません");
    else if (columns.english < 0)
        *missing = QStringLiteral("見出しに「英文」の列がありません");
    return columns;
}

// Two rows of the same record accept the sentences of both.
void addAlternatives(Alternatives &alternatives, const ImportedRecord &record,
    const std::vector<Cp932String> &sentences)
{
    // Skipping an empty list avoids setting an entry for a record that accepts nothing more.
    if (sentences.empty())
        return;
    // Appends to what earlier rows with the same Japanese and English lines gave, so their
    // sentences add up instead of replacing each other.
    std::vector<Cp932String> all = alternatives.of(record.japanese, record.answer.english);
    all.insert(all.end(), sentences.cbegin(), sentences.cend());
    alternatives.set(record.japanese, record.answer.english, std::move(all));
}

// The header's complaint when it names the columns but not 和文 or 英文.
QString headerProblem(const TableRow &row)
{
    // Asks namedColumns again, because forEachDataRow passes a refused header with no columns and
    // no message.
    QString missing;
    namedColumns(row, &missing);
    return missing;
}

// Calls @p visit with each row that holds a record (or an unclosed quote), after the header, with
// the table's columns; when the header names too few, with the header and no columns, and then
// no more.
void forEachDataRow(
    const Table &table, const std::function<void(const TableRow &, const Columns *)> &visit)
{
    std::optional<Columns> columns; // known once the first row that is not blank is seen
    // Once a header is refused, every later row is skipped, so visit sees the header alone.
    bool refused = false;
    table.forEachRow([&](const TableRow &row) {
        if (refused)
            return;
        if (!columns) {
            if (isBlank(row))
                return;
            QString missing;
            if (const std::optional<Columns> named = namedColumns(row, &missing)) {
                refused = !missing.isEmpty();
                if (refused)
                    visit(row, nullptr);
                else
                    columns = *named;
                return;
            }
            // The first non-blank row named nothing, so it falls through below and is visited as
            // data under the default columns.
            columns = Columns();
        }
        // A row with an unclosed quote is visited even when blank, so that its error is reported.
        if (row.unclosedQuote || !isBlank(row))
            visit(row, &*columns);
    });
}

QStringList cellsAt(const TableRow &row, const QList<int> &columns)
{
    QStringList cells;
    for (const int column : columns)
        cells << cellAt(row, column);
    return cells;
}

} // namespace

QString ImportError::message() const
{
    // Row 0 stands for the whole table, so its message has no row prefix.
    return row > 0 ? QStringLiteral("%1 行目: %2").arg(row).arg(reason) : reason;
}

namespace TableImport {

QString markUp(const QString &plainEnglish)
{
    // simplified() trims the text and turns each run of whitespace into one space, so words split
    // cleanly on single spaces.
    const QString sentence = plainEnglish.simplified();
    qsizetype cut = sentence.size();
    while (cut > 0 && closingPunctuation.contains(sentence[cut - 1]))
        --cut;
    // A space before the punctuation, as in "word ?", moves into the end group as " ?", so the
    // English line keeps its spacing.
    if (cut > 0 && sentence[cut - 1] == QLatin1Char(' '))
        --cut;
    QString end = sentence.mid(cut);
    QStringList words = sentence.left(cut).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Without closing punctuation the last word ends the sentence, so that the student submits
    // with a button that says something rather than a blank one.
    if (end.isEmpty() && words.size() >= 2)
        end = QLatin1Char(' ') + words.takeLast();
    // A lone word is all end group: a "|" right after the head's "/" would be no marker.
    if (end.isEmpty() && words.size() == 1)
        return words.first() + QLatin1Char('|');
    // Only punctuation is left, such as "?", which gives "?|".
    if (words.isEmpty())
        return end + QLatin1Char('|');

    QString marked = words.takeFirst() + QLatin1Char('/');
    // At most seven groups and never more than the words left. When no words are left, groups is 0
    // and the loop is skipped, so the division below never meets zero.
    const qsizetype groups = std::min<qsizetype>(Records::choiceCount, words.size());
    qsizetype next = 0;
    for (qsizetype g = 0; g < groups; ++g) {
        // The first words.size() % groups groups get one extra word. For example, ten words in
        // seven groups gives sizes 2, 2, 2, 1, 1, 1, 1.
        const qsizetype size = words.size() / groups + (g < words.size() % groups ? 1 : 0);
        marked
            += QLatin1Char(' ') + words.mid(next, size).join(QLatin1Char(' ')) + QLatin1Char('/');
        next += size;
    }
    return marked + end + QLatin1Char('|');
}

std::optional<ImportedRecord> buildRecord(const QString &japanese, const QString &hint,
    const QString &english, const std::function<int()> &draw, QString *reason)
{
    // Stores the message in @p reason and yields an empty optional, so each check can return it
    // directly.
    const auto fail = [reason](const QString &text) {
        *reason = text;
        return std::nullopt;
    };
    const QString japaneseText = japanese.trimmed();
    const QString hintText = hint.trimmed();
    const QString englishText = english.trimmed();
    // Each trimmed cell is checked for line breaks, control characters and CP932 first, and the
    // message names its column.
    for (const auto &[cell, column] : {std::pair {&japaneseText, QStringLiteral("和文")},
             std::pair {&hintText, QStringLiteral("ヒント")},
             std::pair {&englishText, QStringLiteral("英文")}}) {
        const QString problem = textProblem(*cell, column);
        if (!problem.isEmpty())
            return fail(problem);
    }
    if (japaneseText.isEmpty())
        return fail(QStringLiteral("和文が空です"));
    if (englishText.isEmpty())
        return fail(QStringLiteral("英文が空です"));
    // The file line joins the hint after a "/" (see below), so a slash inside the Japanese would
    // move part of it into the hint.
    if (japaneseText.contains(QLatin1Char('/')))
        return fail(QStringLiteral("和文に半角の「/」があります（ヒントとの区切りになります）"));

    const bool markedUp
        = englishText.contains(QLatin1Char('/')) || englishText.contains(QLatin1Char('|'));
    // Any "/" or "|" means the cell is already marked up and is taken as written. Otherwise markUp
    // cuts it by word count.
    const Cp932String marked = encodeCp932(markedUp ? englishText : markUp(englishText));
    // Markers alone leave no English line: the record could never be asked.
    if (decodeCp932(withoutMarkers(marked)).trimmed().isEmpty())
        return fail(QStringLiteral("英文が空です（「/」と「|」のほかに文字がありません）"));
    // The first "/" ends the head, so each further slash closes a group. A line with no slash
    // gives -1, which is clamped to 0 when compared below.
    const int groups = countMarkers(marked, '/') - 1;
    if (groups > Records::choiceCount)
        return fail(QStringLiteral("語群が %1 個あります（7 個まで）").arg(groups));
    if (countMarkers(marked, '|') == 0)
        return fail(QStringLiteral("英文の最後に文末を閉じる「|」がありません"));

    StringList scratch;
    const ChoiceSplit split = splitChoices(marked, scratch, draw);
    ImportedRecord record;
    // The Japanese line and hint share one file line, split again at the first "/" by the table
    // export.
    record.japanese = encodeCp932(
        hintText.isEmpty() ? japaneseText : japaneseText + QLatin1Char('/') + hintText);
    record.answer.english = withoutMarkers(marked);
    record.answer.choices = split.choices;
    record.answer.end = split.end.value_or(Cp932String());
    record.answer.head = split.head;

    // A space next to a marker would leave a doubled or stray space in the English line.
    const auto spaced = [](const Cp932String &piece) {
        const QString text = decodeCp932(piece);
        return text != text.trimmed();
    };
    const QString englishLine = decodeCp932(record.answer.english);
    // A piece with leading or trailing whitespace, or a doubled space in the joined line, is
    // rejected. For example, "I /like/.|" leaves a head ending in a space.
    const bool straySpace = englishLine.isEmpty() || englishLine.contains(QLatin1String("  "))
        || spaced(record.answer.head) || spaced(record.answer.english)
        || std::any_of(split.choices.cbegin(), split.choices.cend(), spaced);
    const auto filled = std::count_if(split.choices.cbegin(), split.choices.cend(),
        [](const Cp932String &choice) { return !choice.empty(); });
    const AnswerSearch::Result found = AnswerSearch::search(record.answer);
    // Every group the markers made must be filled. The search must then build the English line
    // from all of them, with no empty choice; an empty group such as "I//x/.|" fails here.
    if (straySpace || filled != std::max(groups, 0)
        || found.verdict != AnswerSearch::Verdict::Answerable || found.needsEmptyChoice
        || std::ssize(found.order) != filled)
        return fail(QStringLiteral("区切りのとおりに組み立てても英文「%1」になりません"
                                   "（「/」の前後の空白を確かめてください）")
                        .arg(englishLine));
    return record;
}

Result importTable(const Table &table, const Cp932String &title, const std::function<int()> &draw,
    const PlainCutter &cut, const Progress &progress)
{
    Result result;
    result.lines.add(title);
    // Only cells that buildRecord would otherwise mark up by word count go to the cutter:
    // non-empty, without markers, and free of text problems. Every other cell reaches buildRecord
    // as written, which reports its problem.
    const auto plainEnglish = [&cut](const QString &cell) {
        const QString english = cell.trimmed();
        return cut && !english.isEmpty() && !english.contains(QLatin1Char('/'))
            && !english.contains(QLatin1Char('|'))
            && textProblem(english, QStringLiteral("英文")).isEmpty();
    };

    // The first pass finds every distinct plain English line, so that each is cut once however
    // many rows repeat it, and all of them on every core while the second pass builds the rows
    // in order. A cut is kept only until the last row that repeats it is built.
    std::vector<qint32> rowLine; // for each row to build, its line, or -1
    std::vector<qint32> uses; // for each line, the rows still to build with it
    QStringList lines;
    {
        QHash<QString, qint32> known;
        // The first pass pushes one rowLine entry for each row the second pass will visit with
        // columns, including rows with unclosed quotes. This keeps the indices of the two passes
        // in step.
        forEachDataRow(table, [&](const TableRow &row, const Columns *columns) {
            qint32 line = -1;
            if (columns && !row.unclosedQuote && plainEnglish(cellAt(row, columns->english))) {
                const QString english = cellAt(row, columns->english).simplified();
                // A line not yet known gets the next index; the check below then sees it as new
                // and records it.
                line = known.value(english, qint32(lines.size()));
                if (line == lines.size()) {
                    known.insert(english, line);
                    lines.append(english);
                    uses.push_back(0);
                }
                ++uses[std::size_t(line)];
            }
            if (columns)
                rowLine.push_back(line);
        });
    }
    // The cutter starts only when there are lines to cut. With none, every rowLine entry is -1 and
    // take is never called.
    const CutTaker take = lines.isEmpty() ? CutTaker() : cut(lines);
    lines.clear();
    QHash<qint32, PhraseChunker::Cut> repeated;

    const qsizetype total = qsizetype(rowLine.size());
    qsizetype done = 0;
    qsizetype next = 0;
    auto lastTold = std::chrono::steady_clock::now();
    // Reports at most once per progressInterval unless @p now is set; a progress callback that
    // throws ImportCancelled leaves importTable from here.
    const auto tell = [&](bool now) {
        const auto time = std::chrono::steady_clock::now();
        if (progress && (now || time - lastTold >= progressInterval)) {
            lastTold = time;
            progress(done, total);
        }
    };
    // Each line is taken from the cutter once. For example, a line used by three rows is taken and
    // cached on the first, read from the cache on the second, and removed from it on the third.
    const auto cutOf = [&](qint32 line) {
        const bool last = --uses[std::size_t(line)] == 0;
        if (repeated.contains(line))
            return last ? repeated.take(line) : repeated.value(line);
        PhraseChunker::Cut got = take(line, [&] { tell(true); });
        if (!last)
            repeated.insert(line, got);
        return got;
    };

    tell(true);
    forEachDataRow(table, [&](const TableRow &row, const Columns *columns) {
        if (!columns) {
            // The header named too few columns; forEachDataRow visits no more rows after this.
            addError(result, {row.number, headerProblem(row)});
            return;
        }
        // next indexes rowLine in the same order as the first pass, and done counts the rows
        // already finished for progress.
        done = next++; // the rows before this one
        const qint32 line = rowLine[std::size_t(done)];
        tell(false);
        if (row.unclosedQuote) {
            addError(result, {row.number, QStringLiteral("引用符「\"」が閉じられていません")});
            return;
        }
        PhraseChunker::Cut rowCut;
        QString english = cellAt(row, columns->english);
        // The cut's markup replaces the cell, so buildRecord takes it as marked up and does not
        // cut it again by markUp.
        if (line >= 0) {
            rowCut = cutOf(line);
            english = rowCut.marked;
        }
        QString reason;
        const std::optional<ImportedRecord> record = buildRecord(
            cellAt(row, columns->japanese), cellAt(row, columns->hint), english, draw, &reason);
        if (!record) {
            addError(result, {row.number, reason});
            return;
        }
        const std::optional<std::vector<Cp932String>> sentences
            = acceptedSentences(*record, cellsAt(row, columns->alternatives), &reason);
        if (!sentences) {
            addError(result, {row.number, reason});
            return;
        }
        if (!rowCut.marked.isEmpty() && !rowCut.parsed)
            addNote(result,
                {row.number,
                    QStringLiteral("構文解析で句に分けられなかったので、語の数で区切りました")});
        if (!rowCut.suggestions.isEmpty())
            addNote(result,
                {row.number,
                    QStringLiteral("別解の候補: 「%1」")
                        .arg(rowCut.suggestions.join(QStringLiteral("」「")))});
        // Once a row has failed no file is written, so the lines need not grow.
        if (result.errorCount == 0) {
            addAlternatives(result.alternatives, *record, *sentences);
            result.lines.add(record->japanese);
            result.lines.add(record->answer.english);
            for (const Cp932String &choice : record->answer.choices)
                result.lines.add(choice);
            result.lines.add(record->answer.end);
            result.lines.add(record->answer.head);
        }
        // Counted even after an earlier failure, so a table whose only rows fail still does not
        // get the empty-table error.
        ++result.records;
    });
    done = total;
    tell(true);

    // An empty table with no rows and no errors is reported as a table-wide error (row 0).
    if (result.records == 0 && result.errorCount == 0)
        addError(result, {0, QStringLiteral("表に問題の行がありません")});
    return result;
}

std::optional<std::vector<Cp932String>> acceptedSentences(
    const ImportedRecord &record, const QStringList &cells, QString *reason)
{
    std::vector<Cp932String> sentences;
    for (const QString &cell : cells) {
        const QString sentence = cell.trimmed();
        if (sentence.isEmpty())
            continue;
        *reason = textProblem(sentence, QStringLiteral("別解"));
        if (!reason->isEmpty())
            return std::nullopt;
        // Each sentence is tried as the English line against the record's own head, groups and
        // end, so it is accepted only if those pieces can build it.
        AnswerLines answer = record.answer;
        answer.english = encodeCp932(sentence);
        const AnswerSearch::Result found = AnswerSearch::search(answer);
        // As for the English line, an answer that needs a lone space is a typing slip.
        if (found.verdict != AnswerSearch::Verdict::Answerable || found.needsEmptyChoice) {
            *reason = QStringLiteral("別解「%1」は文頭、語群、文末をどう選んでも組み立てられません")
                          .arg(sentence);
            return std::nullopt;
        }
        sentences.push_back(answer.english);
    }
    return sentences;
}

void addError(Result &result, const ImportError &error)
{
    // Only the first listedErrors are kept as messages, but errorCount counts every error.
    if (result.errors.size() < listedErrors)
        result.errors.append(error);
    ++result.errorCount;
}

void addNote(Result &result, const ImportError &note)
{
    if (result.notes.size() < listedErrors)
        result.notes.append(note);
    ++result.noteCount;
}

QString textProblem(const QString &text, const QString &what)
{
    for (const QChar c : text) {
        // Line breaks are checked before the other control characters so their message can name
        // them.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return QStringLiteral("%1に改行があります").arg(what);
        // Any character below 0x20, or 0x7F, counts as a control character. Tab is one of them.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("%1に制御文字があります").arg(what);
        if (c == QChar::ReplacementCharacter)
            return QStringLiteral("%1に文字コードを読めない文字があります").arg(what);
    }
    // Encoding is attempted only to find a character CP932 lacks; the exception names it, and the
    // encoded result is discarded.
    try {
        encodeCp932(text);
    } catch (const Cp932EncodeError &error) {
        return QStringLiteral("%1の「%2」は CP932 で表せません")
            .arg(what, characterText(error.offendingCharacter()));
    }
    return {};
}

} // namespace TableImport
