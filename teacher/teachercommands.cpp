// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "teachercommands.h"

#include "check/classresults.h"
#include "classsummary.h"
#include "convert/conversions.h"
#include "convert/worksheet.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "problem/failures.h"
#include "teacherreport.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QProgressDialog>

namespace {

const QString tableFilter = QStringLiteral("表 (*.csv *.tsv *.txt)|*.csv;*.tsv;*.txt|すべて|*.*");
const QString problemFilter = QStringLiteral("問題ファイル(*.kmd)|*.kmd|すべて|*.*");

void tell(const QString &text)
{
    showMessageBox({QStringLiteral("ＫＵＭＩＲＯ"), text, MessageIcon::Information});
}

// The generator of the windows gives the seed, so a worksheet and an import differ each time
// as the editor's split tool does.
quint32 drawSeed()
{
    return static_cast<quint32>(drawRandom());
}

// Tables shorter than this are cut into phrases in well under a second.
constexpr qsizetype longTable = 200;

// The listed errors or notes of an import, one a line, and how many more there are.
QString listed(const QList<ImportError> &lines, int count, const QString &what)
{
    QString text;
    for (const ImportError &line : lines)
        text += line.message() + QLatin1Char('\n');
    if (count > lines.size())
        text += QStringLiteral("ほかに %1 件の%2があります\n").arg(count - lines.size()).arg(what);
    return text;
}

} // namespace

TeacherCommands::TeacherCommands(TForm &owner, TeacherHost &host)
    : TableDialog(TFileDialog::Kind::Open, owner)
    , ProblemDialog(TFileDialog::Kind::Open, owner)
    , SaveProblemDialog(TFileDialog::Kind::Save, owner)
    , SaveTableDialog(TFileDialog::Kind::Save, owner)
    , SavePdfDialog(TFileDialog::Kind::Save, owner)
    , LogsDialog(TFileDialog::Kind::OpenSeveral, owner)
    , m_owner(owner)
    , m_host(host)
{
    TableDialog.filter = tableFilter;
    ProblemDialog.filter = problemFilter;
    SaveProblemDialog.filter = problemFilter;
    SaveProblemDialog.defaultExt = QStringLiteral("kmd");
    SaveTableDialog.filter = QStringLiteral("CSV ファイル (*.csv)|*.csv|すべて|*.*");
    SaveTableDialog.defaultExt = QStringLiteral("csv");
    SavePdfDialog.filter = QStringLiteral("PDF ファイル (*.pdf)|*.pdf|すべて|*.*");
    SavePdfDialog.defaultExt = QStringLiteral("pdf");
    LogsDialog.filter = QStringLiteral("結果ファイル (*.kek)|*.kek|すべて|*.*");
    // The proposed names are the source's with another suffix, so an export could replace the
    // teacher's own spreadsheet: these dialogs ask first.
    for (TFileDialog *dialog : {&SaveProblemDialog, &SaveTableDialog, &SavePdfDialog})
        dialog->confirmOverwrite = true;
}

TeacherCommands::~TeacherCommands() = default;

TTeacherReport &TeacherCommands::report()
{
    if (!m_report)
        m_report = std::make_unique<TTeacherReport>();
    return *m_report;
}

TClassSummary &TeacherCommands::summary()
{
    if (!m_summary)
        m_summary = std::make_unique<TClassSummary>();
    return *m_summary;
}

void TeacherCommands::importTable()
{
    if (!TableDialog.execute())
        return;
    const QString table = TableDialog.fileName;
    SaveProblemDialog.fileName = Conversions::withSuffix(table, QStringLiteral("kmd"));
    if (!SaveProblemDialog.execute())
        return;
    const QString problem = SaveProblemDialog.fileName;
    std::unique_ptr<QProgressDialog> progress;
    const Conversions::ImportOutcome outcome = Conversions::importTable(table, problem,
        std::nullopt, drawSeed(), [this, &progress](qsizetype done, qsizetype total) {
            if (total < longTable)
                return;
            if (!progress) {
                progress
                    = std::make_unique<QProgressDialog>(QStringLiteral("英文を句に区切っています…"),
                        QString(), 0, int(total), m_owner.window());
                progress->setWindowTitle(QStringLiteral("ＫＵＭＩＲＯ"));
                // Shown at once and modal, so that the window, still drawn, takes no clicks.
                progress->setWindowModality(Qt::WindowModal);
                progress->setMinimumDuration(0);
            }
            progress->setValue(int(done));
        });
    progress.reset();
    if (!outcome.errors.isEmpty()) {
        report().showReport(
            QStringLiteral("%1 に誤りが %2 件あります。問題ファイルは作っていません。")
                .arg(QFileInfo(table).fileName(), QString::number(outcome.errorCount)),
            listed(outcome.errors, outcome.errorCount, QStringLiteral("誤り")));
        return;
    }
    if (!outcome.notes.isEmpty())
        report().showReport(
            QStringLiteral("%1 から問題ファイルを作りました。次の行を確かめてください。")
                .arg(QFileInfo(table).fileName()),
            listed(outcome.notes, outcome.noteCount, QStringLiteral("注意")));
    m_host.editProblemFile(problem);
}

void TeacherCommands::exportTable()
{
    if (!ProblemDialog.execute())
        return;
    const QString problem = ProblemDialog.fileName;
    SaveTableDialog.fileName = Conversions::withSuffix(problem, QStringLiteral("csv"));
    if (!SaveTableDialog.execute())
        return;
    const QList<TableExport::PlainRecord> plain
        = Conversions::exportTable(problem, SaveTableDialog.fileName);
    if (plain.isEmpty()) {
        tell(QStringLiteral("%1 に書き出しました。").arg(SaveTableDialog.fileName));
        return;
    }
    QString text;
    for (const TableExport::PlainRecord &record : plain)
        text += QStringLiteral("%1 問目: %2\n").arg(record.record).arg(record.reason);
    report().showReport(QStringLiteral("%1 に書き出しました。次の問題は区切らずに書き出しました。")
                            .arg(SaveTableDialog.fileName),
        text);
}

void TeacherCommands::makeWorksheet()
{
    if (!ProblemDialog.execute())
        return;
    const QString problem = ProblemDialog.fileName;
    SavePdfDialog.fileName = Conversions::withSuffix(problem, QStringLiteral("pdf"));
    if (!SavePdfDialog.execute())
        return;
    const int items = Worksheet::writeFile(problem, SavePdfDialog.fileName, drawSeed(), true);
    tell(QStringLiteral("%1 問のプリントを %2 に作りました。")
             .arg(items)
             .arg(SavePdfDialog.fileName));
}

void TeacherCommands::summariseClass()
{
    if (!LogsDialog.execute())
        return;
    QList<StudentLog> logs;
    QStringList names;
    QString unreadable;
    for (const QString &path : std::as_const(LogsDialog.fileNames)) {
        // One log that cannot be read (removed since it was picked, or too big) is listed, not
        // fatal.
        StudentLog log;
        try {
            log = ClassResults::readFile(path);
        } catch (const Failure &error) {
            unreadable += QString::fromUtf8(error.what()) + QLatin1Char('\n');
            continue;
        }
        if (names.contains(log.student))
            log.student = path;
        names << log.student;
        if (!log.unknownLines.isEmpty())
            unreadable += log.student + QStringLiteral(": ") + ClassResults::unknownLinesNote(log)
                + QLatin1Char('\n');
        logs.append(log);
    }
    summary().showSummary(QStringLiteral("%1 人の結果").arg(logs.size()), logs,
        ClassResults::sentences(logs), unreadable.trimmed());
}
