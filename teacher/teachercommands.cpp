// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "teachercommands.h"

#include "check/classresults.h"
#include "classsummary.h"
#include "convert/conversions.h"
#include "convert/importestimate.h"
#include "convert/worksheet.h"
#include "lrsclassform.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "teacherreport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QProgressDialog>
#include <optional>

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

// A file picked in @p open and where what is made from it goes, picked in @p save, which proposes
// the first's name with @p suffix; nothing when either dialog is cancelled.
struct SourceAndTarget
{
    QString source;
    QString target;
};
std::optional<SourceAndTarget> pickSourceAndTarget(
    TFileDialog &open, TFileDialog &save, const QString &suffix)
{
    if (!open.execute())
        return std::nullopt;
    save.fileName = Conversions::withSuffix(open.fileName, suffix);
    if (!save.execute())
        return std::nullopt;
    return SourceAndTarget {open.fileName, save.fileName};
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
    const auto files = pickSourceAndTarget(TableDialog, SaveProblemDialog, QStringLiteral("kmd"));
    if (!files)
        return;
    const QString &table = files->source;
    const QString &problem = files->target;
    std::unique_ptr<QProgressDialog> progress;
    const ImportEstimate estimate;
    Conversions::ImportOutcome outcome;
    try {
        outcome = Conversions::importTable(table, problem, std::nullopt, drawSeed(),
            [this, &progress, &estimate](qsizetype done, qsizetype total) {
                if (total < longTable)
                    return;
                if (!progress) {
                    progress = std::make_unique<QProgressDialog>(
                        QString(), QStringLiteral("中止"), 0, int(total), m_owner.window());
                    progress->setWindowTitle(QStringLiteral("ＫＵＭＩＲＯ"));
                    // Shown at once and modal, so that the window, still drawn, takes no clicks.
                    progress->setWindowModality(Qt::WindowModal);
                    progress->setMinimumDuration(0);
                    progress->setMinimumWidth(360);
                }
                if (progress->wasCanceled())
                    throw TableImport::ImportCancelled();
                progress->setLabelText(QStringLiteral("表から問題ファイルを作っています…\n%1")
                                           .arg(estimate.text(done, total)));
                // Waiting for one long parse, the bar stands still but the button still works.
                if (progress->value() == int(done))
                    QCoreApplication::processEvents();
                else
                    progress->setValue(int(done));
            });
    } catch (const TableImport::ImportCancelled &) {
        return; // nothing was written and the editor was not touched
    }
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
    const auto files = pickSourceAndTarget(ProblemDialog, SaveTableDialog, QStringLiteral("csv"));
    if (!files)
        return;
    const QList<TableExport::PlainRecord> plain
        = Conversions::exportTable(files->source, files->target);
    if (plain.isEmpty()) {
        tell(QStringLiteral("%1 に書き出しました。").arg(files->target));
        return;
    }
    QString text;
    for (const TableExport::PlainRecord &record : plain)
        text += QStringLiteral("%1 問目: %2\n").arg(record.record).arg(record.reason);
    report().showReport(QStringLiteral("%1 に書き出しました。次の問題は区切らずに書き出しました。")
                            .arg(files->target),
        text);
}

void TeacherCommands::makeWorksheet()
{
    const auto files = pickSourceAndTarget(ProblemDialog, SavePdfDialog, QStringLiteral("pdf"));
    if (!files)
        return;
    const int items = Worksheet::writeFile(files->source, files->target, drawSeed(), true);
    tell(QStringLiteral("%1 問のプリントを %2 に作りました。").arg(items).arg(files->target));
}

TLrsClassForm &TeacherCommands::lrsForm()
{
    if (!m_lrsForm) {
        m_lrsForm = std::make_unique<TLrsClassForm>();
        m_lrsForm->onRead = [this](const LrsClassSource &source) {
            const ClassLogs read = readClassFromLrs(source);
            // What was left out: another school's accounts, times in the future.
            QStringList notes;
            for (const LogTrouble &trouble : read.troubles)
                notes << trouble.message;
            const QList<StudentLog> &logs = read.logs;
            summary().showSummary(
                QStringLiteral("%1 人の結果（%2）").arg(logs.size()).arg(source.url), logs,
                ClassResults::sentences(logs), notes.join(QLatin1Char('\n')));
        };
    }
    return *m_lrsForm;
}

void TeacherCommands::summariseClassFromLrs()
{
    lrsForm().showForm();
}

void TeacherCommands::summariseClass()
{
    if (!LogsDialog.execute())
        return;
    const ClassLogs read = ClassResults::readFiles(LogsDialog.fileNames);
    QString unreadable;
    for (const LogTrouble &trouble : read.troubles)
        unreadable += (trouble.read ? trouble.student + QStringLiteral(": ") : QString())
            + trouble.message + QLatin1Char('\n');
    const QList<StudentLog> &logs = read.logs;
    summary().showSummary(QStringLiteral("%1 人の結果").arg(logs.size()), logs,
        ClassResults::sentences(logs), unreadable.trimmed());
}
