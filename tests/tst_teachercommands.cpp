// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The teacher's commands in the main window's File menu, driven through the menu with the
// dialogs answered by a script.
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "programfixture.h"
#include "teacher/teachercommands.h"
#include "teacher/teacherreport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTeacherCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void importOpensTheEditor();
    void importErrorsListedWithRows();
    void exportAndWorksheet();
    void classSummarySavedAsCsv();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramFixture> m_program;
};

void TestTeacherCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_program = std::make_unique<ProgramFixture>();
}

void TestTeacherCommands::cleanup()
{
    m_program.reset();
    m_dir.reset();
}

void TestTeacherCommands::importOpensTheEditor()
{
    ProblemFiles::write(
        path("class.csv"), "和文,英文,ヒント\r\n彼は速く走ります。,He runs fast.,副詞\r\n");
    m_program->dialogAnswers = {path("class.csv"), path("made.kmd")};
    Form1->ImportTable1.click();
    QCOMPARE(m_program->proposedNames.value(1), path("class.kmd"));
    QVERIFY(QFile::exists(path("made.kmd")));
    QVERIFY(KumiEdit->visible());
    QCOMPARE(KumiEdit->Edit1.text(), Cp932String::fromAscii("class"));
    QCOMPARE(KumiEdit->Edit3.text(), Cp932String::fromAscii("He runs fast."));
    QCOMPARE(KumiEdit->Edit12.text(), Cp932String::fromAscii("He"));
}

void TestTeacherCommands::importErrorsListedWithRows()
{
    ProblemFiles::write(path("bad.csv"), "和文,英文\r\n,x.\r\nはい,\r\n");
    m_program->dialogAnswers = {path("bad.csv"), path("bad.kmd")};
    Form1->ImportTable1.click();
    QVERIFY(!QFile::exists(path("bad.kmd")));
    QVERIFY(!KumiEdit->visible());
    TTeacherReport &report = Form1->teacher().report();
    QVERIFY(report.visible());
    QVERIFY(report.text().contains(QStringLiteral("2 行目: 和文が空です")));
    QVERIFY(report.text().contains(QStringLiteral("3 行目: 英文が空です")));
}

void TestTeacherCommands::exportAndWorksheet()
{
    ProblemFiles::write(path("set.kmd"), ProblemFiles::answerable(2));
    m_program->dialogAnswers = {path("set.kmd"), path("set.csv")};
    Form1->ExportTable1.click();
    QVERIFY(ProblemFiles::read(path("set.csv")).startsWith("\xEF\xBB\xBF"));
    QCOMPARE(m_program->messages.size(), 1);

    m_program->dialogAnswers = {path("set.kmd"), path("set.pdf")};
    Form1->Worksheet1.click();
    QVERIFY(ProblemFiles::read(path("set.pdf")).startsWith("%PDF"));
    QCOMPARE(m_program->messages.size(), 2);
    QVERIFY(m_program->messages.last().text.contains(QStringLiteral("2 問")));
}

void TestTeacherCommands::classSummarySavedAsCsv()
{
    const QByteArray log = ProblemFiles::read(QFINDTESTDATA("data/short-drill.log"));
    ProblemFiles::write(path("taro.kek"), log);
    ProblemFiles::write(path("hanako.kek"), log + "memo\r\n");
    // Several files from one dialog: this runner fills the list, as Qt's dialog does. One of
    // them is gone by the time the summary reads it.
    bool asksBeforeReplacing = false;
    const SeamRestorer runner = TFileDialog::setRunner([&](TFileDialog &dialog) {
        if (dialog.kind() == TFileDialog::Kind::OpenSeveral) {
            dialog.fileNames = {path("taro.kek"), path("gone.kek"), path("hanako.kek")};
        } else {
            asksBeforeReplacing = dialog.confirmOverwrite;
            dialog.fileNames = {path("class.csv")};
        }
        dialog.fileName = dialog.fileNames.first();
        return true;
    });
    Form1->ClassResults1.click();
    TTeacherReport &report = Form1->teacher().report();
    QVERIFY(report.visible());
    QVERIFY(report.text().contains(QStringLiteral("50%  taro")));
    QVERIFY(report.text().contains(QStringLiteral("hanako: 読めない行が 1 行あります")));
    QVERIFY(report.text().contains(QStringLiteral("gone.kek")));
    report.SaveButton.click();
    QVERIFY(asksBeforeReplacing);
    QVERIFY(ProblemFiles::read(path("class.csv")).startsWith("\xEF\xBB\xBF生徒,解答数"));
}

QTEST_MAIN(TestTeacherCommands)
#include "tst_teachercommands.moc"
