// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The program as a screen reader meets it: started on a D-Bus session of its own with the
// accessibility bus, read and played through AT-SPI by tests/atspi/screenreader.py, which says
// what it read and heard; this test judges that.
#include "problemfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The controls of one reading whose role is @p role and whose name starts with @p start.
QList<QJsonObject> controls(const QJsonArray &read, const QString &role, const QString &start = {})
{
    QList<QJsonObject> found;
    for (const QJsonValue &value : read) {
        const QJsonObject control = value.toObject();
        if (control[QStringLiteral("role")].toString() == role
            && control[QStringLiteral("name")].toString().startsWith(start))
            found << control;
    }
    return found;
}

QStringList names(const QList<QJsonObject> &controls)
{
    QStringList list;
    for (const QJsonObject &control : controls)
        list << control[QStringLiteral("name")].toString();
    return list;
}

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneQuestionThroughTheAccessibilityBus();

private:
    QTemporaryDir m_home;
    QJsonObject m_read;
};

void TestScreenReader::initTestCase()
{
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (session.isEmpty())
        QSKIP("no D-Bus session can be started here (dbus-run-session is missing)");
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    QVERIFY2(!xvfb.isEmpty(), "xvfb-run is missing: scripts/setup installs it");

    // One record: the head "I", the groups "have" and "a", five empty choices, the end " pen.".
    const QString file = m_home.filePath(QStringLiteral("drill.kmd"));
    ProblemFiles::write(file, ProblemFiles::answerable(1));

    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Settings and the learning history go to a home of the test's own.
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // Qt's AT-SPI bridge belongs to the X11 platform; offscreen has none.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Under the sanitizers, the X11 platform's keymap library (libxkbcommon-x11) copies a name
    // with strndup from a buffer that has no closing NUL, as C allows; AddressSanitizer's strict
    // string checks stop the program there. Our own code stays checked by every other option.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
            environment.value(QStringLiteral("ASAN_OPTIONS"))
                + QStringLiteral(":strict_string_checks=0"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    reader.setProcessEnvironment(environment);
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    // Debian's python3-pyatspi belongs to the system's Python, whatever else is first on PATH.
    reader.start(xvfb,
        {QStringLiteral("-a"), session, QStringLiteral("--"), QStringLiteral("/usr/bin/python3"),
            QStringLiteral(KUMIRO_SCREEN_READER), QStringLiteral(KUMIRO21_PROGRAM), file,
            QStringLiteral("have"), QStringLiteral("a")});
    QVERIFY2(reader.waitForFinished(90000), "the screen reader did not finish in 90 s");
    const QByteArray out = reader.readAllStandardOutput();
    const QByteArray err = reader.readAllStandardError();
    const QJsonDocument document = QJsonDocument::fromJson(out.trimmed().split('\n').last());
    QVERIFY2(document.isObject(), (out + err).constData());
    m_read = document.object();
    QVERIFY2(!m_read.contains(QStringLiteral("error")), (out + err).constData());
    qInfo("read and played in %.1f s", m_read[QStringLiteral("seconds")].toDouble());
}

void TestScreenReader::oneQuestionThroughTheAccessibilityBus()
{
    const QJsonArray opened = m_read[QStringLiteral("opened")].toArray();
    const QJsonArray question = m_read[QStringLiteral("question")].toArray();
    const QJsonArray answered = m_read[QStringLiteral("answered")].toArray();
    const QString label = QStringLiteral("label");

    // The score says what each number is.
    QCOMPARE(
        names(controls(opened, label, QStringLiteral("正答率"))), {QStringLiteral("正答率 0%")});
    QCOMPARE(
        names(controls(opened, label, QStringLiteral("問題数"))), {QStringLiteral("問題数 1")});
    // The "%" beside it is left out, as a screen reader leaves out what is not showing.
    for (const QJsonObject &percent : controls(opened, label, QStringLiteral("%")))
        QVERIFY(!percent[QStringLiteral("showing")].toBool());

    // Before START no choice holds a group: none is offered as a button to press.
    const auto unavailable = [](const QJsonObject &button) {
        return !button[QStringLiteral("sensitive")].toBool()
            && !button[QStringLiteral("focusable")].toBool()
            && button[QStringLiteral("actions")].toArray().isEmpty();
    };
    const QList<QJsonObject> emptyBefore
        = controls(opened, QStringLiteral("push button"), QString());
    int emptyChoices = 0;
    for (const QJsonObject &button : emptyBefore) {
        if (button[QStringLiteral("name")].toString().isEmpty()) {
            QVERIFY2(unavailable(button), qPrintable(QJsonDocument(button).toJson()));
            ++emptyChoices;
        }
    }
    QCOMPARE(emptyChoices, 7);

    // A question: the groups carry their keys, the empty choices stay unavailable.
    QStringList keyed;
    int emptyDuring = 0;
    for (const QJsonObject &button : controls(question, QStringLiteral("push button"))) {
        const QString name = button[QStringLiteral("name")].toString();
        if (name.isEmpty()) {
            QVERIFY(unavailable(button));
            ++emptyDuring;
        } else if (name.contains(QStringLiteral(": "))) {
            keyed << name;
            const QString key = name.section(QLatin1Char(':'), 0, 0);
            QCOMPARE(button[QStringLiteral("keys")].toArray().first().toString(), key);
        }
    }
    keyed.sort();
    QCOMPARE(keyed.size(), 2);
    QVERIFY2(
        keyed[0].startsWith(QStringLiteral("1: ")) && keyed[1].startsWith(QStringLiteral("2: ")),
        qPrintable(keyed.join(QLatin1Char('|'))));
    QCOMPARE(emptyDuring, 5);
    QCOMPARE(
        names(controls(question, label, QStringLiteral("問題文"))), {QStringLiteral("問題文 Q1")});

    // What was announced, in order: the question, then the verdict with the model answer.
    QStringList announced;
    for (const QJsonValue &value : m_read[QStringLiteral("heard")].toArray()) {
        const QJsonObject event = value.toObject();
        if (event[QStringLiteral("role")].toString() == QStringLiteral("notification")
            && event[QStringLiteral("type")].toString().contains(QStringLiteral("accessible-name")))
            announced << event[QStringLiteral("name")].toString();
    }
    QCOMPARE(announced,
        QStringList(
            {QStringLiteral("問題: Q1　書き出し: I"), QStringLiteral("正解。I have a pen.")}));

    // The answer line is one text, and the score follows the answer.
    QCOMPARE(names(controls(answered, label, QStringLiteral("答え"))),
        {QStringLiteral("答え I have a pen.")});
    QCOMPARE(names(controls(answered, label, QStringLiteral("正答率"))),
        {QStringLiteral("正答率 100%")});
    QCOMPARE(
        names(controls(answered, label, QStringLiteral("正答数"))), {QStringLiteral("正答数 1")});
}

QTEST_GUILESS_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
