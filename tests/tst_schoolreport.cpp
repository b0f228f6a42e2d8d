// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
// 学校への報告 and the class read back from the store, through the program's own windows and a
// real learning record store over TLS.
#include "lrs/testlrs.h"
#include "problemfiles.h"
#include "study/historystore.h"
#include "support/programfixture.h"
#include "teacher/classsummary.h"
#include "teacher/teachercommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Returns the top-level window with this object name, or nullptr when there is none or it is not a
// QMainWindow.
QMainWindow *topLevel(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return qobject_cast<QMainWindow *>(widget);
    }
    return nullptr;
}

// Sets each named line edit to its text, clearing it first so earlier text does not stay in front.
void fill(QWidget *window, const QList<std::pair<const char *, QString>> &fields)
{
    for (const auto &[name, text] : fields) {
        auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(name));
        // A failure here returns from fill only; the test function goes on past the call.
        QVERIFY2(edit, name);
        edit->clear();
        // QTest types ASCII only; Japanese comes as an input method commits it.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; }))
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }
}

QString labelText(QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(QString::fromLatin1(name))->text();
}
} // namespace

class TestSchoolReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingIsMadeBeforeATeacherSetsAStore();
    void settingsReportTheDrillAndKeepNoSecretInTheFile();
    void classSummaryReadsTheStore();
    void classViewStartsFromTheReportSettings();

private:
    void drillOfOneQuestion();

    // One learning record store for the whole run, started in initTestCase, so statements sent in
    // one test are still there in the later ones.
    TestLrs m_lrs;
    // Holds each test's history database and settings file, named after the test.
    QTemporaryDir m_dir;
    // Set in init and dropped in cleanup after the program, so the program never outlives the
    // locations it was started with.
    std::unique_ptr<SeamRestorer> m_history;
    std::unique_ptr<SeamRestorer> m_settings;
    std::unique_ptr<ProgramFixture> m_program;
};

void TestSchoolReport::initTestCase()
{
    // start returns an empty text when the store is up; otherwise its message fails the run before
    // any test.
    if (const QString problem = m_lrs.start(); !problem.isEmpty())
        QFAIL(qPrintable(problem));
}

void TestSchoolReport::init()
{
    // The test function's name gives each test its own history and settings, which the tests later
    // open again by that name.
    const QString tag = QString::fromLatin1(QTest::currentTestFunction());
    m_history = std::make_unique<SeamRestorer>(HistoryStore::setLocation(
        [this, tag] { return m_dir.filePath(tag + QStringLiteral(".sqlite")); }));
    m_settings = std::make_unique<SeamRestorer>(Settings::setLocation(
        [this, tag] { return m_dir.filePath(tag + QStringLiteral(".conf")); }));
    m_program = std::make_unique<ProgramFixture>();
}

void TestSchoolReport::cleanup()
{
    m_program.reset();
    m_settings.reset();
    m_history.reset();
}

void TestSchoolReport::drillOfOneQuestion()
{
    const QString path = m_dir.filePath(QStringLiteral("drill.kmd"));
    // A file of one answerable question, taken by BitBtn1's open dialog through dialogAnswers.
    ProblemFiles::write(path, ProblemFiles::answerable(1));
    m_program->dialogAnswers << path;
    Form1->BitBtn1.click();
    // Buttons are found in Form1's window by object name; Btn7 is the answer given.
    QTest::mouseClick(
        Form1->window()->findChild<QAbstractButton *>(QStringLiteral("NEXT")), Qt::LeftButton);
    QTest::mouseClick(
        Form1->window()->findChild<QAbstractButton *>(QStringLiteral("Btn7")), Qt::LeftButton);
    // The file's one question was asked: NEXT ends the drill.
    QTest::mouseClick(
        Form1->window()->findChild<QAbstractButton *>(QStringLiteral("NEXT")), Qt::LeftButton);
}

void TestSchoolReport::nothingIsMadeBeforeATeacherSetsAStore()
{
    drillOfOneQuestion();
    // defaultPath is this test's own database, through the location set in init.
    HistoryStore store(HistoryStore::defaultPath());
    store.open();
    // The answer is kept locally, yet with no store set nothing waits to be sent.
    QCOMPARE(store.answers().size(), std::size_t(1));
    QCOMPARE(store.queuedCount(), 0);
    QFile settings(m_dir.filePath(QStringLiteral("nothingIsMadeBeforeATeacherSetsAStore.conf")));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    // No report settings were written to this test's settings file.
    QVERIFY(!settings.readAll().contains("SchoolReport"));
}

void TestSchoolReport::settingsReportTheDrillAndKeepNoSecretInTheFile()
{
    Form1->SchoolReport1.click();
    QMainWindow *window = topLevel(QStringLiteral("TReportWindow"));
    QVERIFY(window && window->isVisible());
    const LrsEndpoint endpoint = m_lrs.endpoint();
    // The endpoint, key, secret and CA file of the test store, plus a home page, a student id and
    // a name.
    fill(window,
        {{"EndpointEdit", endpoint.url.toString()}, {"KeyEdit", endpoint.key},
            {"SecretEdit", endpoint.secret}, {"CaEdit", endpoint.caFile},
            {"HomePageEdit", QStringLiteral("https://www.example.ed.jp/")},
            {"StudentIdEdit", QStringLiteral("s2026-07")},
            {"StudentNameEdit", QStringLiteral("佐藤")}});
    QTest::mouseClick(
        window->findChild<QAbstractButton *>(QStringLiteral("SaveButton")), Qt::LeftButton);
    // Kept in the desktop's keyring, or, where it has none, for this run and said so.
    QTRY_VERIFY_WITH_TIMEOUT(labelText(window, "IntroLabel").contains(QStringLiteral("鍵束に保管"))
            || labelText(window, "IntroLabel").contains(QStringLiteral("閉じるまで")),
        20000);
    QFile settings(
        m_dir.filePath(QStringLiteral("settingsReportTheDrillAndKeepNoSecretInTheFile.conf")));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray kept = settings.readAll();
    // The student id is written to the settings file; the secret must not be.
    QVERIFY(kept.contains("s2026-07"));
    QVERIFY(!kept.contains(endpoint.secret.toUtf8()));

    // Counts what the store held before, since earlier tests may have sent to it too.
    const int before = int(m_lrs.statements().size());
    drillOfOneQuestion();
    // One drill sends two statements to the store.
    QTRY_COMPARE_WITH_TIMEOUT(m_lrs.statements().size(), before + 2, 20000);
    QTRY_VERIFY(labelText(window, "StatusLabel").startsWith(QStringLiteral("送信待ち: 0 件")));
    const QList<QJsonObject> arrived = m_lrs.statements().mid(before);
    QCOMPARE(arrived.size(), 2);
    for (const QJsonObject &statement : arrived) {
        // Each statement's actor is the account named by the student id typed above.
        QCOMPARE(
            statement[QStringLiteral("actor")][QStringLiteral("account")][QStringLiteral("name")]
                .toString(),
            QStringLiteral("s2026-07"));
    }
    QVERIFY(!labelText(window, "StatusLabel").contains(QStringLiteral("まだ送っていません")));
}

void TestSchoolReport::classSummaryReadsTheStore()
{
    // This test's settings are fresh; the one student it finds is the one whose statements
    // settingsReportTheDrillAndKeepNoSecretInTheFile sent, QtTest running the slots in their
    // declared order.
    Form1->ClassResultsLrs1.click();
    QMainWindow *form = topLevel(QStringLiteral("TLrsClassForm"));
    QVERIFY(form && form->isVisible());
    const LrsEndpoint endpoint = m_lrs.endpoint();
    fill(form,
        {{"EndpointEdit", endpoint.url.toString()}, {"KeyEdit", endpoint.key},
            {"SecretEdit", endpoint.secret}, {"CaEdit", endpoint.caFile},
            {"ProblemEdit", QStringLiteral("drill.kmd")}});
    QTest::mouseClick(
        form->findChild<QAbstractButton *>(QStringLiteral("ReadButton")), Qt::LeftButton);
    TClassSummary &summary = Form1->teacher().summary();
    QTRY_VERIFY(summary.visible());
    auto *students = summary.window()->findChild<QTableWidget *>(QStringLiteral("StudentTable"));
    QCOMPARE(students->rowCount(), 1);
    QCOMPARE(students->item(0, 0)->text(), QStringLiteral("s2026-07"));
    QCOMPARE(students->item(0, 1)->text(), QStringLiteral("1"));

    // A wrong secret is told, and no summary is made of it.
    summary.hide();
    // Only the secret changes; every other field keeps what was typed.
    fill(form, {{"SecretEdit", QStringLiteral("wrong")}});
    QTest::mouseClick(
        form->findChild<QAbstractButton *>(QStringLiteral("ReadButton")), Qt::LeftButton);
    QTRY_VERIFY(!m_program->messages.isEmpty());
    // The message names the HTTP status the store answered with, and is printed if the check
    // fails.
    QVERIFY2(m_program->messages.last().text.contains(QStringLiteral("HTTP 401")),
        qPrintable(m_program->messages.last().text));
    QVERIFY(!summary.visible());
}

void TestSchoolReport::classViewStartsFromTheReportSettings()
{
    Form1->SchoolReport1.click();
    QMainWindow *window = topLevel(QStringLiteral("TReportWindow"));
    QVERIFY(window && window->isVisible());
    const LrsEndpoint endpoint = m_lrs.endpoint();
    const QString home = QStringLiteral("https://www.example.ed.jp/");
    // http:// to the school's server would carry the secret in clear: refused, and said why.
    fill(window,
        {{"EndpointEdit", QStringLiteral("http://lrs.example.ed.jp/xAPI/")},
            {"KeyEdit", QStringLiteral("pc-key")}, {"SecretEdit", QStringLiteral("pc-secret")},
            {"HomePageEdit", home}, {"StudentIdEdit", QStringLiteral("t01")}});
    const auto save = [window] {
        QTest::mouseClick(
            window->findChild<QAbstractButton *>(QStringLiteral("SaveButton")), Qt::LeftButton);
    };
    save();
    // The save is refused and IntroLabel says why.
    QVERIFY2(labelText(window, "IntroLabel").contains(QStringLiteral("暗号化されずに")),
        qPrintable(labelText(window, "IntroLabel")));
    // Only the endpoint and CA file change to the test store's; key, secret, home page and id stay
    // as typed.
    fill(window, {{"EndpointEdit", endpoint.url.toString()}, {"CaEdit", endpoint.caFile}});
    save();
    QTRY_VERIFY_WITH_TIMEOUT(labelText(window, "IntroLabel").contains(QStringLiteral("鍵束に保管"))
            || labelText(window, "IntroLabel").contains(QStringLiteral("閉じるまで")),
        20000);
    // Hidden before the class view opens.
    window->hide();

    // The class view starts from what was set up; the key is the teacher's own, typed here.
    Form1->ClassResultsLrs1.click();
    QMainWindow *form = topLevel(QStringLiteral("TLrsClassForm"));
    QVERIFY(form && form->isVisible());
    const auto text = [form](const char *name) {
        return form->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(text("EndpointEdit"), endpoint.url.toString());
    QCOMPARE(text("CaEdit"), endpoint.caFile);
    QCOMPARE(text("HomePageEdit"), home);
    // The key typed in the report window is not carried over.
    QCOMPARE(text("KeyEdit"), QString());
    fill(form,
        {{"KeyEdit", endpoint.key}, {"SecretEdit", endpoint.secret},
            {"ProblemEdit", QStringLiteral("drill.kmd")}});
    const auto read = [form] {
        QTest::mouseClick(
            form->findChild<QAbstractButton *>(QStringLiteral("ReadButton")), Qt::LeftButton);
    };
    read();
    TClassSummary &summary = Form1->teacher().summary();
    QTRY_VERIFY(summary.visible());
    auto *students = summary.window()->findChild<QTableWidget *>(QStringLiteral("StudentTable"));
    QCOMPARE(students->rowCount(), 1);
    // The one student comes from statements sent earlier in the run, not from the id typed in this
    // test, since no drill is done here.
    QCOMPARE(students->item(0, 0)->text(), QStringLiteral("s2026-07"));

    // The home page is the school whose students count: another school's has none here.
    summary.hide();
    // Only the home page changes; the same table is read again, now with no row.
    fill(form, {{"HomePageEdit", QStringLiteral("https://other.example.ed.jp/")}});
    read();
    QTRY_VERIFY(summary.visible());
    QCOMPARE(students->rowCount(), 0);
}

QTEST_MAIN(TestSchoolReport)
#include "tst_schoolreport.moc"
