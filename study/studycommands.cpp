// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "studycommands.h"

#include "platform/messagebox.h"
#include "platform/services.h"
#include "problem/cp932codec.h"
#include "problem/wholefile.h"
#include "study/historycsv.h"
#include "study/learningday.h"
#include "study/progresswindow.h"
#include "study/reviewlist.h"

namespace {
// The caption of every message box these commands show.
const QString kCaption = QStringLiteral("学習記録");

// A later day as the learner says it: 明日 or its date. (What is due today is never next: the
// review drill takes it.)
QString dueDayName(const QDate &day, const QDate &today)
{
    // The day after today is 明日; any other day is shown as its year/month/day date.
    if (day == today.addDays(1))
        return QStringLiteral("明日");
    return day.toString(QStringLiteral("yyyy/MM/dd"));
}
} // namespace

// The members are built in their declared order. The statements read the recorder, and the school
// report reads both, so that order must stay.
StudyCommands::StudyCommands(TForm &owner, StudyHost &host)
    : ExportDialog(TFileDialog::Kind::Save, owner)
    , m_host(host)
    , m_recorder(HistoryStore::defaultPath(), [] { return currentDateTime(); })
    , m_statements(m_recorder, [] { return currentDateTime(); })
    , m_schoolReport(m_recorder, m_statements)
{
    ExportDialog.filter = QStringLiteral("CSV ファイル (*.csv)|*.csv|すべて|*.*");
    ExportDialog.defaultExt = QStringLiteral("csv");
    // A history failure is kept rather than shown at once; tellPendingFault shows it after the
    // score.
    m_recorder.onFault = [this](const QString &text) { m_pendingFault = text; };
    // What waits from an earlier run goes now, in the background.
    m_schoolReport.start();
}

StudyCommands::~StudyCommands() = default;

void StudyCommands::tellPendingFault()
{
    if (m_pendingFault.isEmpty())
        return;
    // exchange empties the kept text, so each failure is shown once.
    const QString text = std::exchange(m_pendingFault, QString());
    showMessageBox({kCaption, text, MessageIcon::Warning});
}

void StudyCommands::tell(const QString &text)
{
    showMessageBox({kCaption, text, MessageIcon::Information});
}

StringList StudyCommands::fileLines() const
{
    StringList lines;
    // Read from the file on each call, so a command sees the file as it is saved now.
    lines.LoadFromFile(m_host.openFileName());
    return lines;
}

void StudyCommands::startDrill(
    const StringList &lines, const std::vector<int> &records, const QString &name)
{
    // The list keeps the file's path, so its answers count for the file's records.
    m_host.openDrillList(m_host.openFileName(), ReviewList::build(lines, records), name);
}

void StudyCommands::reviewDue()
{
    const StringList lines = fileLines();
    HistoryStore &store = m_recorder.store();
    const auto schedules = store.schedules(ReviewList::recordItems(lines));
    // Due goes by the learning day of the store's day start hour, the same rule the progress
    // window counts by.
    const QDate today = LearningDay::of(currentDateTime(), store.dayStartHour());
    // The drill takes at most the learner's drill size, most overdue first; a size below 1 takes
    // every due record.
    const int limit = m_host.drillSize();
    const std::vector<int> due = ReviewList::dueRecords(lines, schedules, today, limit);
    if (due.empty()) {
        // When nothing is due, the message names the next due day. When no record of the file is
        // scheduled later either, it says none is waiting yet.
        const QDate next = ReviewList::nextDue(lines, schedules, today);
        tell(next.isValid()
                ? QStringLiteral("いま復習する問題はありません。次の復習は%1です。")
                      .arg(dueDayName(next, today))
                : QStringLiteral("このファイルにはまだ復習する問題がありません。"
                                 "ドリルで答えた問題が、忘れかけるころに復習に出ます。"));
        return;
    }
    startDrill(lines, due, QStringLiteral("復習ドリル"));
}

void StudyCommands::reviewWrong()
{
    const StringList lines = fileLines();
    const QStringList wrong = m_recorder.store().wrongInLastDrill(m_host.openFileName());
    // Only the wrong items still in the file are taken, in the file's order.
    const std::vector<int> records = ReviewList::recordsOf(lines, wrong);
    if (records.empty()) {
        tell(QStringLiteral("このファイルの前回のドリルで間違えた問題はありません。"));
        return;
    }
    startDrill(lines, records, QStringLiteral("間違えた問題"));
}

TProgressWindow &StudyCommands::progress()
{
    // Made on the first call and kept, so later calls reuse the same window.
    if (!m_progress)
        m_progress = std::make_unique<TProgressWindow>();
    return *m_progress;
}

void StudyCommands::showProgress()
{
    StringList lines;
    // Without an open file the lines stay empty, and the window shows its message in place of the
    // file's counts.
    if (!m_host.openFileName().isEmpty())
        lines = fileLines();
    // The store goes by reference, and the window keeps it for later changes of period.
    progress().showFigures(m_recorder.store(), lines, currentDateTime().toUTC());
    progress().show();
}

void StudyCommands::exportHistory()
{
    ExportDialog.fileName = QStringLiteral("kumiro-history.csv");
    // A cancelled dialog writes nothing.
    if (!ExportDialog.execute())
        return;
    // The history's answers as CSV bytes, written whole to the chosen file.
    const QByteArray bytes = historyCsv(m_recorder.store().answers());
    WholeFile::write(ExportDialog.fileName, std::string_view(bytes.constData(), bytes.size()));
    tell(QStringLiteral("%1 に書き出しました。").arg(ExportDialog.fileName));
}
