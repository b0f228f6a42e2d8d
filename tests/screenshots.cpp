// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Renders every window offscreen and writes one PNG per window into the folder given.
#include "about/unit1.h"
#include "app/programwindows.h"
#include "editor/kumedit.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/tapplication.h"
#include "platform/tfiledialog.h"
#include "problem/cp932codec.h"
#include "problem/records.h"
#include "quiz/kumiro22.h"
#include "results/unit2.h"
#include "study/historystore.h"
#include "study/progresswindow.h"
#include "study/reviewlist.h"
#include "study/studycommands.h"
#include "teacher/classsummary.h"
#include "teacher/teachercommands.h"
#include "teacher/teacherreport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// A dark high-contrast theme as a desktop gives it, for the picture of ハイコントラスト.
QPalette highContrastPalette()
{
    QPalette palette {QColor(Qt::black)};
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::yellow);
    palette.setColor(QPalette::Highlight, Qt::cyan);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x9a, 0x9a, 0x9a));
    return palette;
}

bool saveWidget(QWidget &window, const QDir &folder, const char *name)
{
    const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

bool save(TForm &form, const QDir &folder, const char *name)
{
    form.show();
    const bool saved = saveWidget(*form.window(), folder, name);
    form.hide();
    return saved;
}

// The editor with the first record of the sample file (the working directory is data/), then
// with that record's English line marked up in the split box and cut into its pieces.
bool saveEditor(const QDir &folder)
{
    {
        const SeamRestorer runner = TFileDialog::setRunner([](TFileDialog &dialog) {
            dialog.fileName = QFileInfo(QStringLiteral("sample.kmd")).absoluteFilePath();
            return true;
        });
        KumiEdit->BitBtn2Click();
    }
    bool ok = save(*KumiEdit, folder, "editor");

    // Shown while the tools run, as a teacher uses them: the focus stays in the split box.
    KumiEdit->show();
    {
        const SeamRestorer draws = setRandomSource([] { return 0; });
        KumiEdit->SpeedButton2Click();
        KumiEdit->Edit13.setText(cp932("I/ have/ a pen/.|"));
        KumiEdit->SpeedButton1Click();
    }
    ok = save(*KumiEdit, folder, "editor-split") && ok;

    // The panel below the boxes: a sentence cut into phrases, another order suggested, and an
    // accepted sentence that the groups cannot build, named by the check.
    KumiEdit->show();
    KumiEdit->Edit3.setText(cp932("I met Ken yesterday at the station with my sister."));
    KumiEdit->AutoSplitClick();
    KumiEdit->Panel.SentencesMemo.setText(cp932("I met Ken with my sister yesterday."));
    KumiEdit->checkTypedRecord();
    ok = save(*KumiEdit, folder, "editor-alternatives") && ok;
    return ok;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QByteArray logOf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += QByteArray::fromStdString(encodeCp932(line).bytes()) + "\r\n";
    return bytes;
}

// The class summary of three students, one log edited after its drill, and the teacher's report
// window with the errors of a
// table.
bool saveTeacherReports(const QDir &folder)
{
    const QTemporaryDir files;
    const QString right = QStringLiteral(" ○ ");
    const QString wrong = QStringLiteral(" X ");
    const QString pen = QStringLiteral("私はペンを持っています。");
    const QString fast = QStringLiteral("彼は速く走ります。");
    const QString book = QStringLiteral("これは私が昨日買った本です。");
    writeFile(files.filePath(QStringLiteral("tanaka.kek")),
        logOf({right + pen, "   I have a pen.", "", wrong + fast, wrong + "He fast runs.",
            "   He runs fast.", "", right + fast, "   He runs fast.", "", right + book,
            "   This is the book which I bought yesterday.", "",
            // Edited after the drill: its summary line counted one right answer less.
            "2026/12/16  9:10:00   正答数／出題数  2 / 4", ""}));
    writeFile(files.filePath(QStringLiteral("suzuki.kek")),
        logOf({wrong + pen, wrong + "I a pen have.", "   I have a pen.", "", wrong + fast,
            wrong + "He fast runs.", "   He runs fast.", "", right + pen, "   I have a pen.", "",
            wrong + book, wrong + "This is the book I bought which yesterday.",
            "   This is the book which I bought yesterday.", ""}));
    writeFile(files.filePath(QStringLiteral("sato.kek")),
        logOf({right + fast, "   He runs fast.", "", right + pen, "   I have a pen.", "",
            wrong + fast, wrong + "He runs fast fast.", "   He runs fast.", ""}));
    writeFile(files.filePath(QStringLiteral("table.csv")),
        "和文,英文,ヒント\r\n,I have a pen.,\r\n彼女は東京に住んでいる。,She / lives in "
        "Tokyo.|,\r\n");
    const SeamRestorer runner = TFileDialog::setRunner([&files](TFileDialog &dialog) {
        dialog.fileNames = {files.filePath(QStringLiteral("sato.kek")),
            files.filePath(QStringLiteral("suzuki.kek")),
            files.filePath(QStringLiteral("tanaka.kek"))};
        if (dialog.kind() != TFileDialog::Kind::OpenSeveral)
            dialog.fileNames = {files.filePath(
                dialog.kind() == TFileDialog::Kind::Open ? "table.csv" : "table.kmd")};
        dialog.fileName = dialog.fileNames.first();
        return true;
    });
    Form1->ClassResults1.click();
    bool ok = save(Form1->teacher().summary(), folder, "class-summary");
    Form1->ImportTable1.click();
    return save(Form1->teacher().report(), folder, "import-errors") && ok;
}

// The progress window of a new learner, before any answer.
bool saveEmptyProgress(const QDir &folder)
{
    QDir(QFileInfo(HistoryStore::defaultPath()).absolutePath()).removeRecursively();
    Form1->Progress1.click();
    const bool ok = save(Form1->study().progress(), folder, "progress-window-empty");
    Form1->study().progress().hide();
    return ok;
}

// 学校への報告 as a teacher leaves it, and the form that reads the class back from the store.
bool saveSchoolReport(const QDir &folder)
{
    Form1->SchoolReport1.click();
    bool ok = false;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("TReportWindow"))
            continue;
        const std::pair<const char *, const char *> fields[]
            = {{"EndpointEdit", "https://lrs.example.ed.jp/xAPI/"}, {"KeyEdit", "kumiro-class3"},
                {"HomePageEdit", "https://www.example.ed.jp/"}, {"StudentIdEdit", "s2026-0307"},
                {"StudentNameEdit", "山田 花子"}};
        for (const auto &[name, text] : fields)
            window->findChild<QLineEdit *>(QLatin1String(name))->setText(QString::fromUtf8(text));
        ok = saveWidget(*window, folder, "school-report");
        window->hide();
    }
    Form1->ClassResultsLrs1.click();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("TLrsClassForm")) {
            ok = saveWidget(*window, folder, "class-from-lrs") && ok;
            window->hide();
        }
    }
    return ok;
}

// The progress window after a month of drills of the open file: more answers and fewer
// mistakes as the weeks go by, one sentence that keeps going wrong.
bool saveProgress(const QDir &folder)
{
    const QDateTime now = QDateTime::currentDateTime();
    HistoryStore &store = Form1->study().recorder().store();
    const StringList &lines = Form1->drill()->lines();
    const QStringList items = ReviewList::recordItems(lines);
    for (int day = 29; day >= 0; --day) {
        if (day % 7 == 3)
            continue; // a day off every week
        const int answers = 6 + (29 - day) / 3;
        for (int n = 0; n < answers; ++n) {
            const int record = (day * 7 + n) % int(items.size());
            const int line = Records::firstLine(record);
            HistoryAnswer answer;
            answer.answeredAt = answer.drillStarted
                = now.toUTC().addDays(-day).addSecs(-3600 * 2 + n * 40);
            answer.filePath = Form1->drill()->fileName();
            answer.title = decodeCp932(lines.at(0));
            answer.item = items[record];
            answer.japanese = decodeCp932(lines.at(line + Records::Japanese));
            answer.english = decodeCp932(lines.at(line + Records::English));
            // The hardest record goes wrong often; the others less as the weeks go by.
            answer.right = record > 0 ? (n + day) % (2 + (29 - day) / 6) != 0 : n % 3 == 2;
            answer.answer = answer.right ? answer.english
                                         : answer.english.section(' ', 1) + QLatin1Char(' ')
                    + answer.english.section(' ', 0, 0);
            answer.seconds = 5 + n % 7;
            store.record(answer);
        }
    }
    Form1->Progress1.click();
    bool ok = save(Form1->study().progress(), folder, "progress-window");
    Form1->study().progress().hide();
    // A review drill of two records, named in the title label while it runs.
    Form1->openDrillList(
        Form1->drill()->fileName(), ReviewList::build(lines, {0, 2}), QStringLiteral("復習ドリル"));
    Form1->NEXT.click();
    ok = save(*Form1, folder, "main-window-review") && ok;
    return ok;
}

// Groups too long for their buttons, drawn smaller; then an empty group in a wrong answer,
// marked with a blank sign.
bool saveLongGroups(const QDir &folder)
{
    const QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("long.kmd"));
    QByteArray record;
    for (const char *line : {"長い語句", "駅まで歩いて約15分かかります。/「約15分」",
             "It takes about fifteen minutes to walk to the station near my grandmother's house.",
             "takes", "about fifteen minutes", "to walk",
             "to the station near my grandmother's house", "", "", "", ".", "It"})
        record += QByteArray::fromStdString(cp932(line).bytes()) + "\r\n";
    writeFile(path, record);
    const SeamRestorer runner = TFileDialog::setRunner([&path](TFileDialog &dialog) {
        dialog.fileName = path;
        return true;
    });
    const SeamRestorer draws = setRandomSource([] { return 0; });
    Form1->BitBtn1.click();
    Form1->NEXT.click();
    bool ok = save(*Form1, folder, "main-window-long-groups");
    Form1->Btn1.click(); // takes
    Form1->Btn5.click(); // an empty group
    Form1->Btn2.click(); // about fifteen minutes
    Form1->Btn7.click();
    return save(*Form1, folder, "main-window-empty-group-marked") && ok;
}

} // namespace

// A question of the sample set with its first group added, silent and in a fixed order while
// the returned restorers live.
std::vector<SeamRestorer> showSampleQuestion()
{
    std::vector<SeamRestorer> seams;
    seams.push_back(TFileDialog::setRunner([](TFileDialog &dialog) {
        dialog.fileName = QStringLiteral("sample.kmd");
        return true;
    }));
    seams.push_back(setSoundPlayer([](const QString &) {}));
    seams.push_back(setRandomSource([] { return 1; }));
    Form1->BitBtn1.click();
    Form1->NEXT.click();
    Form1->Btn1.click();
    return seams;
}

// A question on a desktop with a dark high-contrast theme: the design's colours over it, then
// ハイコントラスト.
bool saveOnDarkDesktop(const QDir &folder)
{
    const std::vector<SeamRestorer> seams = showSampleQuestion();
    bool ok = save(*Form1, folder, "main-window-dark-desktop");
    Form1->HighContrast1.click();
    ok = save(*Form1, folder, "main-window-high-contrast") && ok;
    Form1->HighContrast1.click();
    return ok;
}

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    // The learning history of the pictures is the program's own, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    const bool darkDesktop = argc == 3 && qstrcmp(argv[2], "--dark-desktop") == 0;
    if (argc != 2 && !darkDesktop) {
        std::fprintf(stderr, "usage: kumiro-screenshots FOLDER [--dark-desktop]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The windows as a first run shows them, whatever an earlier run of this program chose.
    Settings::clear();
    // The desktop's theme is there before the program starts.
    if (darkDesktop)
        QApplication::setPalette(highContrastPalette());
    createProgramWindows(application);
    // A message box would wait for a click that never comes: each is answered at once.
    const SeamRestorer boxes = setMessageBoxHandler([](const MessageRequest &request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return MessageAnswer::Ok;
    });

    // The results window as a drill leaves it: the clock has ticked and the log has lines.
    Form2->Timer1Timer();
    for (const char *line :
        {"2026/12/16  9:05:07", "", " ○ 私はペンを持っています。", "   I have a pen.", ""})
        Form2->Memo1.addLine(cp932(line));

    if (darkDesktop)
        return saveOnDarkDesktop(folder) ? 0 : 1;

    bool ok = saveEmptyProgress(folder);
    ok = save(*Form1, folder, "main-window") && ok;
    const std::vector<SeamRestorer> seams = showSampleQuestion();
    ok = save(*Form1, folder, "main-window-question") && ok;
    Form1->Btn7.click();
    ok = save(*Form1, folder, "main-window-answered") && ok;
    // A wrong answer: the first group that departs from the model answer and all after it
    // are marked.
    Form1->NEXT.click();
    Form1->Btn3.click();
    Form1->Btn1.click();
    Form1->Btn2.click();
    Form1->Btn7.click();
    ok = save(*Form1, folder, "main-window-wrong-marked") && ok;
    // Typing mode, part of the sentence typed.
    Form1->TypeAnswer1.click();
    Form1->NEXT.click();
    ok = save(*Form1, folder, "main-window-typing-empty") && ok; // what the box asks for
    if (auto *line = Form1->window()->findChild<QLineEdit *>(QStringLiteral("TypeEdit1")))
        line->setText(QStringLiteral("have a pen"));
    ok = save(*Form1, folder, "main-window-typing") && ok;
    Form1->TypeAnswer1.click();
    ok = save(*AboutBox, folder, "about-box") && ok;
    ok = save(*Form2, folder, "results-window") && ok;
    ok = saveEditor(folder) && ok;

    ok = saveTeacherReports(folder) && ok;
    ok = saveSchoolReport(folder) && ok;
    // The learner's first day: the two answers above.
    Form1->Progress1.click();
    ok = save(Form1->study().progress(), folder, "progress-window-first-day") && ok;
    Form1->study().progress().hide();
    ok = saveProgress(folder) && ok;
    ok = saveLongGroups(folder) && ok; // last: the file it opens is gone once it is done

    application.setHelpFile(Cp932String::fromAscii("Kumihelp.hlp"));
    application.helpContents();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->inherits("QTextBrowser"))
            ok = saveWidget(*window, folder, "help-window") && ok;
    }
    return ok ? 0 : 1;
}
