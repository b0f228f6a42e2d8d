// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Files no teacher meant to write, opened where the program opens files: each gives a normal
// open or the error box, never a crash or a hang.
#include "platform/sound.h"
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "tests/support/programfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#ifdef KUMIRO_LINUX_CASES
#include <unistd.h>
#endif

class TestHostileFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void quizOpens_data();
    void quizOpens();
    void editorOpens_data() { quizOpens_data(); }
    void editorOpens();
    void unreadableFile();

private:
    /** Writes @p bytes as @p name in the test's folder and opens it through @p open's dialog,
     * timed by m_clock from there; gives the file's path. */
    QString openThrough(TButton &open, const QString &name, const QByteArray &bytes);

    std::unique_ptr<ProgramFixture> m_program;
    QElapsedTimer m_clock; // no file takes long to open, whatever it holds
    QTemporaryDir m_dir;
    std::vector<SeamRestorer> m_seams; // the test's scripts, until cleanup
};

void TestHostileFiles::init()
{
    m_program = std::make_unique<ProgramFixture>();
    m_seams.push_back(setSoundPlayer([](const QString &) {}));
    Form1->show();
}

void TestHostileFiles::cleanup()
{
    m_program.reset();
    m_seams.clear();
}

QString TestHostileFiles::openThrough(TButton &open, const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    ProblemFiles::write(path, bytes);
    m_clock.start();
    m_program->dialogAnswers << path;
    open.click();
    return path;
}

void TestHostileFiles::quizOpens_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // empty: opens normally
    QTest::addColumn<int>("records");

    const QString noTitle = QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (0)");
    QRandomGenerator random(7);
    QByteArray noise(64 * 1024, '\0');
    for (char &byte : noise)
        byte = char(random.bounded(256));
    noise[0] = 'x'; // a NUL at the start is a row of its own

    QTest::addRow("empty") << QByteArray() << noTitle << 0;
    QTest::addRow("one byte") << QByteArray("x") << QString() << 0;
    QTest::addRow("NUL at the start") << QByteArray("\0title\r\n", 8) << noTitle << 0;
    QTest::addRow("one line of 1 MB") << QByteArray(1024 * 1024, 'w') << QString() << 0;
    QTest::addRow("random bytes") << noise << QString() << -1;
    QTest::addRow("lead bytes at line ends")
        << ProblemFiles::records(2).replace("\r\n", "\x83\r\n") << QString() << 2;
    QTest::addRow("UTF-8 text") << ProblemFiles::records(2).replace("Test set", "英語の問題")
                                << QString() << 2;
    QTest::addRow("only line breaks") << QByteArray(100000, '\n') << QString() << 9090;
}

void TestHostileFiles::quizOpens()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, records);
    openThrough(Form1->BitBtn1, QStringLiteral("hostile.kmd"), bytes);
    if (error.isEmpty()) {
        QCOMPARE(m_program->messages.size(), 0);
        if (records >= 0)
            QCOMPARE(Form1->soumon.caption(), Cp932String::number(records));
        // A whole drill over whatever the file holds.
        for (int i = 0; i < 5 && Form1->NEXT.caption() != Cp932String::fromAscii("Start"); ++i) {
            Form1->NEXT.click();
            Form1->Btn1.click();
            Form1->Btn7.click();
        }
        // Records without an English line are passed by, and the learner is told; nothing else.
        m_program->messages.removeIf([](const MessageRequest &message) {
            return message.caption == QStringLiteral("出題できない問題");
        });
        QCOMPARE(m_program->messages.size(), 0);
    } else {
        QCOMPARE(m_program->messages.size(), 1);
        QCOMPARE(m_program->messages[0].text, error);
        m_program->messages.clear();
    }
    QVERIFY2(m_clock.elapsed() < 20000, qPrintable(QString::number(m_clock.elapsed())));
    // The program goes on: a good file opens after it.
    openThrough(Form1->BitBtn1, QStringLiteral("good.kmd"), ProblemFiles::records(3));
    QCOMPARE(Form1->soumon.caption(), Cp932String::fromAscii("3"));
}

void TestHostileFiles::editorOpens()
{
    QFETCH(QByteArray, bytes);
    const QString path = openThrough(KumiEdit->BitBtn2, QStringLiteral("hostile.kmd"), bytes);
    QCOMPARE(m_program->messages.size(), 0);
    QVERIFY(KumiEdit->editLines->count() >= 12);
    for (TButton *move :
        {&KumiEdit->BitBtn4, &KumiEdit->BitBtn7, &KumiEdit->BitBtn8, &KumiEdit->BitBtn8})
        move->click();
    QCOMPARE(m_program->messages.size(), 0);
    // Written back byte for byte, whatever the bytes were.
    const QString copy = m_dir.filePath(QStringLiteral("copy.kmd"));
    m_program->dialogAnswers << copy;
    KumiEdit->BitBtn3.click(); // Save
    QCOMPARE(m_program->messages.size(), 0);
    StringList original, saved;
    original.LoadFromFile(path);
    saved.LoadFromFile(copy);
    QCOMPARE(saved.count(), std::max(original.count(), 12));
    for (int i = 0; i < original.count(); ++i)
        QVERIFY(saved.at(i) == original.at(i));
    QVERIFY2(m_clock.elapsed() < 20000, qPrintable(QString::number(m_clock.elapsed())));
}

void TestHostileFiles::unreadableFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    m_program->dialogAnswers << folder << folder;
    Form1->BitBtn1.click();
    KumiEdit->BitBtn2.click();
    QCOMPARE(m_program->messages.size(), 2);
    for (const MessageRequest &box : std::as_const(m_program->messages))
        QCOMPARE(box.text, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(folder));
    m_program->messages.clear();

#ifdef KUMIRO_LINUX_CASES
    if (geteuid() == 0)
        QSKIP("root reads any file; the unreadable file is checked as another user");
    const QString locked = m_dir.filePath(QStringLiteral("locked.kmd"));
    ProblemFiles::write(locked, ProblemFiles::records(1));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    m_program->dialogAnswers << locked;
    Form1->BitBtn1.click();
    QCOMPARE(m_program->messages.size(), 1);
    QCOMPARE(m_program->messages[0].text, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(locked));
    m_program->messages.clear();
#endif
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
