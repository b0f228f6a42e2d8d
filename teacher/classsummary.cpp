// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "classsummary.h"

#include "check/resultsreport.h"
#include "platform/messagebox.h"
#include "problem/acceptedanswer.h"
#include "problem/alternatives.h"
#include "problem/wholefile.h"
#include "ui_classsummary.h"

#include <QHeaderView>
#include <QTableWidget>
#include <vector>

namespace {

// A number in a table: shown with its unit, sorted by its value.
class NumberItem : public QTableWidgetItem
{
public:
    // The cell shows the value with its unit, so 75 with "%" reads "75%", while the bare int
    // stored under Qt::UserRole is what sorting compares.
    explicit NumberItem(int value, const QString &unit = {})
        : QTableWidgetItem(QString::number(value) + unit)
    {
        setData(Qt::UserRole, value);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Comparing the stored ints puts 9 before 10, where comparing the text would put "10" first;
    // an item with nothing stored under Qt::UserRole counts as 0.
    bool operator<(const QTableWidgetItem &other) const override
    {
        return data(Qt::UserRole).toInt() < other.data(Qt::UserRole).toInt();
    }
};

// A text in a table, whole in its tooltip: a long sentence does not fit its column.
QTableWidgetItem *textItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setToolTip(text);
    return item;
}

// A long heading on a few short lines, broken where it reads naturally (最後に / 正解した / 生徒),
// so that the columns of numbers stay narrow and the sentences get the width.
QString brokenHeading(const QString &heading)
{
    // Each listed word gets a line break after its first occurrence, searched afresh in the
    // already broken text: "最後に正解した生徒" becomes "最後に\n正解した生徒", then "最後に\n正解した\n生徒".
    QString broken = heading;
    for (const QString &word :
        {QStringLiteral("最後に"), QStringLiteral("一度でも"), QStringLiteral("解答した"),
            QStringLiteral("正解した"), QStringLiteral("間違えた"), QStringLiteral("その")}) {
        const qsizetype at = broken.indexOf(word);
        // A word that ends the heading gets no break, so no heading ends on an empty line.
        if (at >= 0 && at + word.size() < broken.size())
            broken.insert(at + word.size(), QLatin1Char('\n'));
    }
    return broken;
}

void setHeadings(QTableWidget *table, const QStringList &headings, const QStringList &tips)
{
    // A heading without a tip gets an empty tooltip, because QStringList::value returns an empty
    // string past the end.
    table->setColumnCount(int(headings.size()));
    for (int column = 0; column < headings.size(); ++column) {
        auto *heading = new QTableWidgetItem(brokenHeading(headings[column]));
        heading->setToolTip(tips.value(column));
        table->setHorizontalHeaderItem(column, heading);
    }
    table->verticalHeader()->setVisible(false);
}

// Fills the rows with sorting off, as QTableWidget wants, then sorts by the first column:
// the student's name, or the sentence's rank in the hardest-first order.
template<class Fill> void fillSorted(QTableWidget *table, int rows, Fill fill)
{
    // With sorting on, setItem may move a row while it is half filled, so later cells of the same
    // row index would land in another row.
    table->setSortingEnabled(false);
    table->clearContents();
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        fill(row);
    table->setSortingEnabled(true);
    // Every fill ends sorted by column 0 ascending, whatever sort the teacher had picked; recount
    // puts theirs back.
    table->sortByColumn(0, Qt::AscendingOrder);
}

} // namespace

TClassSummary::TClassSummary()
    : m_ui(buildDesign<Ui::TClassSummary>())
    , AcceptButton(m_ui->AcceptButton)
    , SaveButton(m_ui->SaveButton)
    , CloseButton(m_ui->CloseButton)
    , SaveDialog1(TFileDialog::Kind::Save, *this)
    , ProblemDialog1(TFileDialog::Kind::Open, *this)
{
    ProblemDialog1.filter
        = QStringLiteral("問題ファイル (*.kmd)|*.kmd|問題ファイル (*.dat)|*.dat|すべて|*.*");
    AcceptButton.onClick = [this] { AcceptButtonClick(); };
    // The accept button follows the selection, since it acts only on a picked sentence that has a
    // wrong answer.
    QObject::connect(m_ui->SentenceTable, &QTableWidget::itemSelectionChanged, m_ui->SentenceTable,
        [this] { updateAcceptButton(); });
    SaveDialog1.filter = QStringLiteral("CSV ファイル (*.csv)|*.csv|すべて|*.*");
    SaveDialog1.defaultExt = QStringLiteral("csv");
    SaveDialog1.confirmOverwrite = true;
    SaveButton.onClick = [this] { SaveButtonClick(); };
    // Hiding keeps the form and its tables, so the owner can show it again without rebuilding it.
    CloseButton.onClick = [this] { hide(); };
    // A screen reader names the tables and the notes as their headings do.
    m_ui->StudentTable->setAccessibleName(QStringLiteral("生徒ごとの結果"));
    m_ui->SentenceTable->setAccessibleName(QStringLiteral("問題ごとの結果"));
    m_ui->Memo1->setAccessibleName(QStringLiteral("集計の注記"));

    // The numbers take what their headings need; the texts share the rest, the sentences most.
    QTableWidget *students = m_ui->StudentTable;
    // The tips line up with StudentColumn; the name column has none.
    setHeadings(students, ResultsReport::studentColumns(),
        {QString(), QStringLiteral("答えた問題の数"), QStringLiteral("正解した問題の数"),
            QStringLiteral("正解数 ÷ 解答数（切り捨て）"),
            QStringLiteral(
                "結果ファイルの解答が、ドリルの終わりに書かれた集計行（正答数／出題数）と"
                "合わないとき：ドリルのあとで書きかえられています")});
    students->setColumnWidth(NameColumn, 200);
    for (const int column : {StudentAnsweredColumn, StudentCorrectColumn, PercentColumn})
        students->setColumnWidth(column, 64);
    students->horizontalHeader()->setSectionResizeMode(NoteColumn, QHeaderView::Stretch);

    QTableWidget *sentences = m_ui->SentenceTable;
    // Prepending 順 puts the report's first column at index 1; inserting 英文 at EnglishColumn (2)
    // then lines the headings up with SentenceColumn, as long as the report's columns follow that
    // enum from JapaneseColumn on.
    QStringList headings = ResultsReport::sentenceColumns();
    headings.prepend(QStringLiteral("順"));
    headings.insert(EnglishColumn, QStringLiteral("英文"));
    setHeadings(sentences, headings,
        {QStringLiteral("難しい順（一度でも間違えた生徒の割合が大きい順）"), QString(),
            QStringLiteral("正しい英文：間違えたときにドリルが見せた英文、なければ正解した答え"),
            QStringLiteral("この文に答えた生徒の人数"),
            QStringLiteral("最後の答えが正解だった生徒の人数"),
            QStringLiteral("一度でも間違えた生徒の人数（あとで正解した生徒も入ります）"),
            QStringLiteral("いちばん多かった誤答"),
            QStringLiteral("その誤答が出た回数（全員の合計）")});
    sentences->setColumnWidth(RankColumn, 44);
    sentences->setColumnWidth(JapaneseColumn, 220);
    sentences->setColumnWidth(EnglishColumn, 190);
    for (const int column : {AnsweredColumn, LastRightColumn, EverWrongColumn})
        sentences->setColumnWidth(column, 64);
    sentences->setColumnWidth(CommonWrongCountColumn, 44);
    sentences->horizontalHeader()->setSectionResizeMode(
        CommonWrongAnswerColumn, QHeaderView::Stretch);
}

TClassSummary::~TClassSummary() = default;

// The heading, logs and notes are kept so recount can rebuild everything after an accepted answer;
// the CSV is made from the same logs and sentences, so a save matches what is shown.
void TClassSummary::showSummary(const QString &heading, const QList<StudentLog> &logs,
    const QList<SentenceResult> &sentences, const QString &notes)
{
    m_heading = heading;
    m_logs = logs;
    m_notes = notes;
    m_ui->Label1->setText(heading);
    fillStudents(logs);
    fillSentences(sentences, logs);
    m_ui->Memo1->setPlainText(notes);
    // Without notes, the memo is hidden and the tables take its room.
    m_ui->Memo1->setVisible(!notes.isEmpty());
    m_csv = ResultsReport::csv(logs, sentences);
    // This runs after the tables are refilled, because it reads the current sentence row.
    updateAcceptButton();
    show();
}

void TClassSummary::updateAcceptButton()
{
    // A current row can outlive a cleared selection, so the selection is checked too; the button
    // is enabled only when that row's common wrong answer is not empty.
    const int row = m_ui->SentenceTable->currentRow();
    const QTableWidgetItem *wrong
        = row >= 0 && m_ui->SentenceTable->selectionModel()->hasSelection()
        ? m_ui->SentenceTable->item(row, CommonWrongAnswerColumn)
        : nullptr;
    AcceptButton.setEnabled(wrong && !wrong->text().isEmpty());
}

void TClassSummary::AcceptButtonClick()
{
    const int row = m_ui->SentenceTable->currentRow();
    if (row < 0)
        return;
    // currentRow is the displayed row, so these cells belong to the sentence the teacher sees
    // picked, whatever the sort.
    const QString japanese = m_ui->SentenceTable->item(row, JapaneseColumn)->text();
    const QString answer = m_ui->SentenceTable->item(row, CommonWrongAnswerColumn)->text();
    // A row with no wrong answer returns before any dialog; cancelling the file dialog also
    // changes nothing.
    if (answer.isEmpty() || !ProblemDialog1.execute())
        return;
    const QString problem = ProblemDialog1.fileName;
    // The message shows the trimmed answer, but the answer written to the problem file is the
    // cell's text as it stands.
    if (showMessageBox({QStringLiteral("クラスの結果"),
            QStringLiteral("「%1」を、問題ファイル %2 の「%3」の別解にしますか？\n"
                           "別解は %4 に書き込まれ、これからのドリルではこの答えも正解になります。"
                           "この画面の結果も数え直します。")
                .arg(answer.trimmed(), problem, japanese, Alternatives::companionPath(problem)),
            MessageIcon::Question, MessageButtons::OkCancel})
        != MessageAnswer::Ok)
        return;
    // The problem file is written first, then the in-memory logs are marked, and only then are the
    // tables counted again from those logs.
    AcceptedAnswer::addToProblemFile(problem, japanese, answer);
    ClassResults::acceptAnswer(m_logs, japanese, answer);
    recount();
}

// showSummary refills and re-sorts both tables by column 0, so each table's sort indicator is
// saved first and the picked sentence is remembered by its Japanese text, because its row number
// will change.
void TClassSummary::recount()
{
    struct Sort
    {
        QTableWidget *table;
        int column;
        Qt::SortOrder order;
    };
    std::vector<Sort> sorts;
    for (QTableWidget *table : {m_ui->StudentTable, m_ui->SentenceTable})
        sorts.push_back({table, table->horizontalHeader()->sortIndicatorSection(),
            table->horizontalHeader()->sortIndicatorOrder()});
    const int picked = m_ui->SentenceTable->currentRow();
    const QString pickedJapanese
        = picked >= 0 ? m_ui->SentenceTable->item(picked, JapaneseColumn)->text() : QString();
    // showSummary is handed this local copy, not m_logs itself, which it overwrites.
    const QList<StudentLog> logs = m_logs;
    showSummary(m_heading, logs, ClassResults::sentences(logs), m_notes);
    for (const Sort &sort : sorts)
        sort.table->sortByColumn(sort.column, sort.order);
    // Rows are matched by Japanese text after the re-sort; when nothing was picked, nothing is
    // selected.
    for (int row = 0; row < m_ui->SentenceTable->rowCount(); ++row)
        if (!pickedJapanese.isEmpty()
            && m_ui->SentenceTable->item(row, JapaneseColumn)->text() == pickedJapanese)
            m_ui->SentenceTable->selectRow(row);
}

// One row per log, in the given order until fillSorted sorts them by name.
void TClassSummary::fillStudents(const QList<StudentLog> &logs)
{
    QTableWidget *table = m_ui->StudentTable;
    fillSorted(table, int(logs.size()), [&](int row) {
        const StudentLog &log = logs[row];
        const int answered = int(log.answers.size());
        table->setItem(row, NameColumn, textItem(log.student));
        table->setItem(row, StudentAnsweredColumn, new NumberItem(answered));
        table->setItem(row, StudentCorrectColumn, new NumberItem(log.correct()));
        // The percentage comes from the log's correct count over its number of answers, both shown
        // in the row beside it.
        table->setItem(row, PercentColumn,
            new NumberItem(ClassResults::percent(log.correct(), answered), QStringLiteral("%")));
        table->setItem(row, NoteColumn, textItem(ClassResults::summaryMismatchNote(log)));
    });
}

// The English comes from the logs and is keyed by the Japanese sentence, so a sentence with none
// found shows an empty cell.
void TClassSummary::fillSentences(
    const QList<SentenceResult> &sentences, const QList<StudentLog> &logs)
{
    QTableWidget *table = m_ui->SentenceTable;
    const QHash<QString, QString> english = ClassResults::correctEnglish(logs);
    fillSorted(table, int(sentences.size()), [&](int row) {
        const SentenceResult &sentence = sentences[row];
        // The rank is the sentence's position in the given list, hardest first, so sorting by
        // column 0 brings that order back.
        table->setItem(row, RankColumn, new NumberItem(row + 1));
        table->setItem(row, JapaneseColumn, textItem(sentence.japanese));
        table->setItem(row, EnglishColumn, textItem(english.value(sentence.japanese)));
        table->setItem(row, AnsweredColumn, new NumberItem(sentence.answered));
        table->setItem(row, LastRightColumn, new NumberItem(sentence.lastRight));
        table->setItem(row, EverWrongColumn, new NumberItem(sentence.everWrong));
        table->setItem(row, CommonWrongAnswerColumn, textItem(sentence.commonWrongAnswer));
        table->setItem(row, CommonWrongCountColumn, new NumberItem(sentence.commonWrongCount));
    });
}

// The text comes from the memo as it is now, not from m_notes.
QString TClassSummary::notes() const
{
    return m_ui->Memo1->toPlainText();
}

void TClassSummary::SaveButtonClick()
{
    if (!SaveDialog1.execute())
        return;
    // The bytes written are the CSV made at the last showSummary, so after an accepted answer the
    // file has the recounted results.
    WholeFile::write(SaveDialog1.fileName, m_csv.toStdString());
}
