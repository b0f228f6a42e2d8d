// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Where every save dialog starts: never in the program's own folder, which its uninstaller
// removes and which the start menu's shortcut makes the working folder, but in Documents or in
// the last folder the learner saved to elsewhere.
#include "platform/programplace.h"
#include "platform/savefolder.h"
#include "problemfiles.h"
#include "teacher/classsummary.h"
#include "teacher/teachercommands.h"
#include "tests/support/programfixture.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {

// One value per save dialog of the program; save() turns each into the clicks that open it.
enum class Save {
    ResultsLog,
    NewProblem,
    BundledSample,
    Import,
    Export,
    Worksheet,
    History,
    Class
};

// Folders are compared after resolving links and the trailing slash of mine(""); canonicalFilePath
// is empty for a path that does not exist, and then the path is given back as written, as for a
// removed folder.
QString canonical(const QString &folder)
{
    const QString path = QFileInfo(folder).canonicalFilePath();
    return path.isEmpty() ? folder : path;
}

} // namespace
// Registers Save with Qt's meta types, which QTest needs to hold it in a data column.
Q_DECLARE_METATYPE(Save)

class TestSaveFolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveDialogsStartOutsideTheProgram_data();
    void saveDialogsStartOutsideTheProgram();
    void fileFromAUserFolderSavesBesideIt_data();
    void fileFromAUserFolderSavesBesideIt();
    void oneLastFolderForEveryWindow();
    void realDialogStartsThere();
    void rule_data();
    void rule();

private:
    // Path inside the temporary folder that plays the program's install folder.
    QString program(const char *name) const
    {
        return m_root.filePath(QStringLiteral("program/") + QLatin1String(name));
    }
    // Path inside the learner's own folder; mine("") is the folder itself, with a trailing slash.
    QString mine(const char *name) const
    {
        return m_root.filePath(QStringLiteral("mine/") + QLatin1String(name));
    }
    void save(Save which);

    // The throw-away home set as HOME on Linux, so that Documents lies inside it.
    QTemporaryDir m_home;
    // Where a save dialog is expected to start when no usable last folder is known.
    QString m_documents;
    // The working folder at the start of the run, set back in cleanup because init moves into the
    // program folder.
    QString m_workingFolder;
    // Holds program/ and mine/, emptied after each test.
    QTemporaryDir m_root;
    // Keeps the program-place override in force until it is reset in cleanup; optional so init can
    // emplace it afresh for each test.
    std::optional<SeamRestorer> m_place;
    // A new program per test, dropped in cleanup before the override it was started under.
    std::unique_ptr<ProgramFixture> m_program;
};

void TestSaveFolder::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
#ifdef KUMIRO_LINUX_CASES
    // Documents comes from the home folder here: a throw-away one, never the user's. (Windows
    // keeps it elsewhere; under Wine it is the throw-away HOME of the test run.)
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // The Documents location must lie inside the throw-away home, and is made there since a fresh
    // home has none.
    m_documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(m_documents.startsWith(m_home.path()));
    QVERIFY(QDir().mkpath(m_documents));
#else
    m_documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#endif
    // Both branches need Documents to exist, as the dialogs are expected to start there.
    QVERIFY(QFileInfo(m_documents).isDir());
    m_workingFolder = QDir::currentPath();
}

// The program installed in a folder of its own with its samples, and started there, as the
// start menu's shortcut starts it.
void TestSaveFolder::init()
{
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("program")));
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("mine")));
    // A problem file of two records, opened as the bundled sample or through an open dialog.
    ProblemFiles::write(program("sample.kmd"), ProblemFiles::records(2));
    // A table of a header and one row, the source of the Import case.
    ProblemFiles::write(
        program("table.csv"), "和文,英文,ヒント\r\n彼は速く走ります。,He runs fast.,副詞\r\n");
    // An empty file, picked in the Class case's open dialog.
    ProblemFiles::write(program("taro.kek"), QByteArray());
    const QString folder = m_root.filePath(QStringLiteral("program"));
    // The program's place is the temporary program folder from here until m_place is reset.
    m_place.emplace(setProgramPlace([folder] { return ProgramPlace {folder, folder, false}; }));
    // The working folder is the program folder, so a dialog that fell back to the working folder
    // would start inside the program.
    QVERIFY(QDir::setCurrent(folder));
    // Made last, so the program starts with the place and the working folder above already set.
    m_program = std::make_unique<ProgramFixture>();
}

void TestSaveFolder::cleanup()
{
    m_program.reset();
    m_place.reset();
    // The working folder is inside m_root, and on Windows a process's working folder cannot be
    // removed, so it is left first.
    QDir::setCurrent(m_workingFolder);
    QDir(m_root.path()).removeRecursively();
}

// Runs one save dialog of the program, after the open dialog that picks its source in the
// program's folder (the bundled samples).
void TestSaveFolder::save(Save which)
{
    // Where a source is opened through a dialog, its path is prepended to dialogAnswers, so the
    // open dialog takes it before the save-dialog answer the caller queued.
    switch (which) {
    case Save::ResultsLog:
        Form2->BitBtn2.click();
        break;
    case Save::NewProblem:
        // No file is opened first; the data expects an empty proposed name for this case.
        KumiEdit->FormCreate();
        KumiEdit->BitBtn3.click();
        break;
    case Save::BundledSample:
        // openFile takes the path directly, with no open dialog, so the only answer used is the
        // save's.
        KumiEdit->openFile(program("sample.kmd"));
        KumiEdit->BitBtn3.click();
        break;
    case Save::Import:
        m_program->dialogAnswers.prepend(program("table.csv"));
        Form1->ImportTable1.click();
        break;
    case Save::Export:
        m_program->dialogAnswers.prepend(program("sample.kmd"));
        Form1->ExportTable1.click();
        break;
    case Save::Worksheet:
        m_program->dialogAnswers.prepend(program("sample.kmd"));
        Form1->Worksheet1.click();
        break;
    case Save::History:
        // Like ResultsLog, this opens no source: only its save dialog runs.
        Form1->ExportHistory1.click();
        break;
    case Save::Class:
        m_program->dialogAnswers.prepend(program("taro.kek"));
        Form1->ClassResults1.click();
        // The save dialog here is the class summary's, reached once the results file is read.
        Form1->teacher().summary().SaveButton.click();
        break;
    }
}

void TestSaveFolder::saveDialogsStartOutsideTheProgram_data()
{
    QTest::addColumn<Save>("which");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("saved");
    // proposed is the name the dialog offers, never with a folder, and saved the file name the
    // learner answers with; import and export keep the source's base name and change its
    // extension.
    QTest::addRow("results log") << Save::ResultsLog << "kek.kek"
                                 << "log.kek";
    QTest::addRow("new problem file") << Save::NewProblem << ""
                                      << "lesson1.kmd";
    QTest::addRow("bundled sample saved as") << Save::BundledSample << "sample.kmd"
                                             << "lesson1.kmd";
    QTest::addRow("import") << Save::Import << "table.kmd"
                            << "lesson1.kmd";
    QTest::addRow("export") << Save::Export << "sample.csv"
                            << "lesson1.csv";
    QTest::addRow("worksheet") << Save::Worksheet << "sample.pdf"
                               << "lesson1.pdf";
    QTest::addRow("history export") << Save::History << "kumiro-history.csv"
                                    << "history.csv";
    QTest::addRow("class summary") << Save::Class << ""
                                   << "class.csv";
}

// The program runs in its own folder throughout, and the name proposed is kept.
void TestSaveFolder::saveDialogsStartOutsideTheProgram()
{
    QFETCH(Save, which);
    QFETCH(QString, proposed);
    QFETCH(QString, saved);
    // Each dialog adds its start folder to startFolders, so the last entry is the dialog just run.
    const auto startedIn = [&] { return canonical(m_program->startFolders.constLast()); };

    // The first time: Documents. The learner saves into the program's folder anyway.
    m_program->dialogAnswers << program(qPrintable(saved));
    save(which);
    QCOMPARE(m_program->proposedNames.constLast(), proposed);
    QCOMPARE(startedIn(), canonical(m_documents));
    QVERIFY(QFile::exists(program(qPrintable(saved))));

    // That folder is not where the next dialog starts; a folder of the learner's is.
    m_program->dialogAnswers << mine(qPrintable(saved));
    save(which);
    // The save into the program's folder was not kept as the last folder.
    QCOMPARE(startedIn(), canonical(m_documents));
    QVERIFY(QFile::exists(mine(qPrintable(saved))));

    // Saving into the program's folder again leaves the last folder at mine/, where this dialog
    // starts.
    m_program->dialogAnswers << program(qPrintable(saved));
    save(which);
    QCOMPARE(startedIn(), canonical(mine("")));

    // Kept over a restart; a folder since removed gives Documents again.
    m_program.reset();
    m_program = std::make_unique<ProgramFixture>(ProgramFixture::Run::Again);
    // The answer is empty: only where the dialog starts is checked.
    m_program->dialogAnswers << QString();
    save(which);
    QCOMPARE(startedIn(), canonical(mine("")));
    QVERIFY(QDir(mine("")).removeRecursively());
    m_program->dialogAnswers << QString();
    save(which);
    // With mine/ removed, the kept folder no longer exists and the dialog falls back to Documents.
    QCOMPARE(startedIn(), canonical(m_documents));
}

void TestSaveFolder::fileFromAUserFolderSavesBesideIt_data()
{
    QTest::addColumn<Save>("which");
    QTest::addRow("problem file") << Save::BundledSample;
    QTest::addRow("import") << Save::Import;
}

// A file opened from the learner's own folder proposes its own place, as before.
void TestSaveFolder::fileFromAUserFolderSavesBesideIt()
{
    QFETCH(Save, which);
    const QString other = m_root.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    QVERIFY(QFile::copy(program("sample.kmd"), mine("lesson1.kmd")));
    QVERIFY(QFile::copy(program("table.csv"), mine("table.csv")));
    // A results log saved into other/ makes other/ the last folder, so the check below shows a
    // file's own folder winning over it.
    m_program->dialogAnswers << other + QStringLiteral("/saved.kmd");
    save(Save::ResultsLog);

    // The save dialog's answer, queued before the open dialog's path is prepended ahead of it.
    m_program->dialogAnswers << QString();
    if (which == Save::Import) {
        m_program->dialogAnswers.prepend(mine("table.csv"));
        Form1->ImportTable1.click();
        // The proposal is the full path beside the source in mine/, with the extension changed to
        // .kmd.
        QCOMPARE(m_program->proposedNames.constLast(), mine("table.kmd"));
    } else {
        KumiEdit->openFile(mine("lesson1.kmd"));
        KumiEdit->BitBtn3.click();
        QCOMPARE(m_program->proposedNames.constLast(), mine("lesson1.kmd"));
    }
    // The dialog starts in mine/, not in other/.
    QCOMPARE(canonical(m_program->startFolders.constLast()), canonical(mine("")));
}

// The folder saved to last in one window is where the save dialogs of the others start.
void TestSaveFolder::oneLastFolderForEveryWindow()
{
    m_program->dialogAnswers << mine("log.kek");
    save(Save::ResultsLog);
    // A save in the results window sets the start of the problem editor's and the history export's
    // dialogs alike.
    for (Save other : {Save::NewProblem, Save::History}) {
        m_program->dialogAnswers << QString();
        save(other);
        QCOMPARE(canonical(m_program->startFolders.constLast()), canonical(mine("")));
    }
}

// Qt's own dialog, as the learner meets it: it starts in Documents, not in the working folder
// where the program was started, and not where it was left the time before.
void TestSaveFolder::realDialogStartsThere()
{
    // The fixture's dialog runner is replaced by an empty one for this test, and set back when
    // realDialog is destroyed.
    const SeamRestorer realDialog = TFileDialog::setRunner({});
    QString folder, name;
    const auto look = [&](const QString &leaveIn) {
        // A zero-time timer fires once the modal dialog's own event loop runs; it reads the folder
        // and the proposed name, then moves the dialog into the program folder before rejecting
        // it, so a dialog that remembered where it was left would start there next time.
        QTimer::singleShot(0, [&, leaveIn] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // With no modal file dialog nothing is read and folder stays empty, which fails the
            // compare below.
            if (!dialog)
                return;
            folder = dialog->directory().absolutePath();
            // fileNameEdit is the name box of Qt's widget-based file dialog, found by its object
            // name.
            name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            dialog->setDirectory(leaveIn);
            dialog->reject();
        });
    };
    look(m_root.filePath(QStringLiteral("program")));
    Form2->BitBtn2.click();
    QCOMPARE(canonical(folder), canonical(m_documents));
    QCOMPARE(name, QStringLiteral("kek.kek"));

    // Cleared so the second compare cannot pass on the first dialog's folder.
    folder.clear();
    look(m_root.filePath(QStringLiteral("program")));
    Form2->BitBtn2.click();
    // The folder the first dialog was left in is not taken up by the second.
    QCOMPARE(canonical(folder), canonical(m_documents));
}

void TestSaveFolder::rule_data()
{
    // Names without @ are passed as written; a leading @ makes a path under the test folder; an
    // empty lastSaved means nothing saved yet.
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("lastSaved");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("expectedFolder");
    QTest::addColumn<QString>("expectedName");
    // Folders under the test's own: app (the program's), docs, home, last, app-notes.
    QTest::addRow("a bare name, nothing saved yet") << "kek.kek"
                                                    << ""
                                                    << "docs"
                                                    << "docs"
                                                    << "kek.kek";
    QTest::addRow("a bare name after a save") << "kek.kek"
                                              << "last"
                                              << "docs"
                                              << "last"
                                              << "kek.kek";
    // A relative path keeps only its file name and starts in the last folder, like a bare name.
    QTest::addRow("a relative path") << "sub/kek.kek"
                                     << "last"
                                     << "docs"
                                     << "last"
                                     << "kek.kek";
    // missing is never made, so the start falls back to home and the empty name stays empty.
    QTest::addRow("no Documents folder") << ""
                                         << ""
                                         << "missing"
                                         << "home"
                                         << "";
    // Documents being the program folder itself is passed over for home.
    QTest::addRow("Documents is the program's") << ""
                                                << ""
                                                << "app"
                                                << "home"
                                                << "";
    QTest::addRow("last folder gone") << "x.csv"
                                      << "gone"
                                      << "docs"
                                      << "docs"
                                      << "x.csv";
    // A last folder under the program's, app/samples, is passed over for Documents.
    QTest::addRow("last folder the program's") << "x.csv"
                                               << "app/samples"
                                               << "docs"
                                               << "docs"
                                               << "x.csv";
    // A file outside the program's folder is proposed beside itself, path and all.
    QTest::addRow("beside the learner's file") << "@home/a.kmd"
                                               << "last"
                                               << "docs"
                                               << "home"
                                               << "@home/a.kmd";
    // A file inside the program's folder loses its folder: the dialog starts in the last folder
    // with the bare name.
    QTest::addRow("beside a bundled sample") << "@app/samples/a.kmd"
                                             << "last"
                                             << "docs"
                                             << "last"
                                             << "a.kmd";
    // APP differs from app only in letter case and is still taken as the program's folder; with no
    // last folder the start is Documents.
    QTest::addRow("the program's folder in other letters") << "@APP/a.kmd"
                                                           << ""
                                                           << "docs"
                                                           << "docs"
                                                           << "a.kmd";
    // gone is never made: a file whose folder does not exist starts in the last folder with its
    // bare name.
    QTest::addRow("beside a file whose folder is gone") << "@gone/a.kmd"
                                                        << "last"
                                                        << "docs"
                                                        << "last"
                                                        << "a.kmd";
    // app-notes begins with app but is not inside it, so it counts as the learner's folder.
    QTest::addRow("a folder named like the program's") << "@app-notes/a.kmd"
                                                       << "last"
                                                       << "docs"
                                                       << "app-notes"
                                                       << "@app-notes/a.kmd";
}

void TestSaveFolder::rule()
{
    QFETCH(QString, suggested);
    QFETCH(QString, lastSaved);
    QFETCH(QString, documents);
    QFETCH(QString, expectedFolder);
    QFETCH(QString, expectedName);
    const QDir root(m_root.path());
    // Only these are made; missing and gone stay absent on purpose.
    for (const char *folder : {"app/samples", "docs", "home", "last", "app-notes"})
        QVERIFY(root.mkpath(QLatin1String(folder)));
    const auto at = [&](const QString &path) {
        if (path.startsWith(QLatin1Char('@')))
            return root.filePath(path.mid(1));
        return path;
    };
    // An empty name becomes an empty QString, which startOf takes as no folder.
    const auto folder
        = [&](const QString &name) { return name.isEmpty() ? QString() : root.filePath(name); };
    // startOf gets the suggested name, then the last folder, Documents with home as its fallback,
    // and the program folder.
    const SaveFolder::Start start = SaveFolder::startOf(at(suggested),
        {folder(lastSaved), {folder(documents), folder(QStringLiteral("home"))},
            {root.filePath(QStringLiteral("app"))}});
    QCOMPARE(start.folder, folder(expectedFolder));
    QCOMPARE(start.fileName, at(expectedName));
}

QTEST_MAIN(TestSaveFolder)
#include "tst_savefolder.moc"
