// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The learner's history through the real window: what a drill leaves in it, faults that cost
// the drill nothing, the drills of review and the progress window's figures.
#include "platform/sound.h"
#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "study/historycsv.h"
#include "study/historystore.h"
#include "study/progresswindow.h"
#include "study/studycommands.h"
#include "tests/support/programfixture.h"

#include <QAbstractButton>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QXYSeries>
#include <cmath>

namespace {
// The number of points of each of the progress chart's lines; none without the chart.
QList<qsizetype> chartPoints(const TProgressWindow &window)
{
    QList<qsizetype> points;
    if (auto *view = qobject_cast<QChartView *>(window.chartWidget()))
        for (QAbstractSeries *series : view->chart()->series())
            points << qobject_cast<QXYSeries *>(series)->count();
    return points;
}
// The progress chart's series of @p name, or null without the chart.
QXYSeries *chartSeries(const TProgressWindow &window, const QString &name)
{
    if (auto *view = qobject_cast<QChartView *>(window.chartWidget()))
        for (QAbstractSeries *series : view->chart()->series())
            if (series->name() == name)
                return qobject_cast<QXYSeries *>(series);
    return nullptr;
}

// The values at the ticks of the vertical axis that @p series is drawn against, and its range.
struct Ticks
{
    QList<qreal> values;
    qreal min = 0;
    qreal max = 0;
};

Ticks verticalTicks(const TProgressWindow &window, QXYSeries *series)
{
    auto *view = qobject_cast<QChartView *>(window.chartWidget());
    auto *axis = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Vertical, series).value(0));
    if (!axis)
        return {};
    Ticks ticks {{}, axis->min(), axis->max()};
    if (axis->tickType() == QValueAxis::TicksFixed) {
        for (int k = 0; k < axis->tickCount(); ++k)
            ticks.values << axis->min() + k * (axis->max() - axis->min()) / (axis->tickCount() - 1);
    } else {
        const qreal step = axis->tickInterval();
        for (qreal value
             = axis->tickAnchor() + std::ceil((axis->min() - axis->tickAnchor()) / step) * step;
             value <= axis->max(); value += step)
            ticks.values << value;
    }
    return ticks;
}
} // namespace

class TestHistoryWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reviewNeedsAnOpenFile();
    void drillLeavesItsRows_data();
    void drillLeavesItsRows();
    void logIsTheSameWithAndWithoutHistory();
    void reviewAsksTheDueRecordsMostOverdueFirst();
    void reviewWithNothingDueSaysWhen_data();
    void reviewWithNothingDueSaysWhen();
    void dueTodayIsWhatTheReviewTakes_data();
    void dueTodayIsWhatTheReviewTakes();
    void wrongOnlyAsksTheLastDrillsMistakes();
    void progressFigures();
    void progressOfOneDay_data();
    void progressOfOneDay();
    void progressForANewUser();
    void exportWritesTheWholeHistory();

private:
    QAbstractButton *button(const char *name) const;
    void click(const char *name);
    void open(const QByteArray &bytes);
    /** Answers the question shown: right clicks "have" and "a", wrong only the end button. */
    void answer(bool right);
    /** The Japanese sentences asked by a drill of @p questions answers, all answered right. */
    QStringList drill(int questions);
    void blockHistory();
    static void removeHistory();

    std::unique_ptr<ProgramFixture> m_program;
    QTemporaryDir m_dir;
    QString m_path;
    std::vector<SeamRestorer> m_seams;
};

void TestHistoryWindow::init()
{
    QStandardPaths::setTestModeEnabled(true);
    removeHistory();
    m_program = std::make_unique<ProgramFixture>();
    m_path = m_dir.filePath(QStringLiteral("drill.kmd"));
    // The first record of the pool is always picked, so a drill asks its list in order.
    m_seams.push_back(setRandomSource([] { return 0; }));
    m_seams.push_back(setSoundPlayer([](const QString &) {}));
    Form1->show();
}

void TestHistoryWindow::cleanup()
{
    m_program.reset();
    m_seams.clear();
    removeHistory();
}

void TestHistoryWindow::removeHistory()
{
    const QString folder = QFileInfo(HistoryStore::defaultPath()).absolutePath();
    if (QFileInfo(folder).isDir())
        QDir(folder).removeRecursively();
    else
        QFile::remove(folder);
}

// A file where the history's folder belongs: the history cannot be written.
void TestHistoryWindow::blockHistory()
{
    const QFileInfo folder(QFileInfo(HistoryStore::defaultPath()).absolutePath());
    QDir().mkpath(folder.absolutePath());
    ProblemFiles::write(folder.absoluteFilePath(), "not a folder");
}

QAbstractButton *TestHistoryWindow::button(const char *name) const
{
    return Form1->window()->findChild<QAbstractButton *>(QLatin1String(name));
}

void TestHistoryWindow::click(const char *name)
{
    QTest::mouseClick(button(name), Qt::LeftButton);
}

void TestHistoryWindow::open(const QByteArray &bytes)
{
    ProblemFiles::write(m_path, bytes);
    m_program->dialogAnswers << m_path;
    Form1->BitBtn1.click();
}

void TestHistoryWindow::answer(bool right)
{
    if (right) {
        for (const char *caption : {"have", "a"}) {
            for (const char *name : {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn8"}) {
                if (button(name)->isEnabled() && button(name)->text() == QLatin1String(caption)) {
                    click(name);
                    break;
                }
            }
        }
    }
    click("Btn7");
}

QStringList TestHistoryWindow::drill(int questions)
{
    QStringList asked;
    for (int k = 0; k < questions; ++k) {
        click("NEXT");
        asked << decodeCp932(Form1->Label1.caption());
        answer(true);
    }
    click("NEXT");
    return asked;
}

void TestHistoryWindow::reviewNeedsAnOpenFile()
{
    QVERIFY(!Form1->Review1.enabled());
    QVERIFY(!Form1->ReviewWrong1.enabled());
    open(ProblemFiles::answerable(2));
    QVERIFY(Form1->Review1.enabled());
    QVERIFY(Form1->ReviewWrong1.enabled());
}

void TestHistoryWindow::drillLeavesItsRows_data()
{
    QTest::addColumn<QList<bool>>("rights");
    QTest::addColumn<QList<bool>>("hints");
    QTest::addRow("right, wrong, right after the hint")
        << QList<bool> {true, false, true} << QList<bool> {false, false, true};
    QTest::addRow("hint then wrong") << QList<bool> {false, true} << QList<bool> {true, false};
}

void TestHistoryWindow::drillLeavesItsRows()
{
    QFETCH(QList<bool>, rights);
    QFETCH(QList<bool>, hints);
    open(ProblemFiles::answerable(int(rights.size())));
    for (int k = 0; k < rights.size(); ++k) {
        click("NEXT");
        m_program->now = m_program->now.addSecs(7);
        if (hints[k])
            click("BtnHint");
        answer(rights[k]);
    }
    const std::vector<HistoryAnswer> rows = Form1->study().recorder().store().answers();
    QCOMPARE(rows.size(), std::size_t(rights.size()));
    for (int k = 0; k < rights.size(); ++k) {
        QCOMPARE(rows[k].right, rights[k]);
        QCOMPARE(rows[k].hintUsed, hints[k]);
        QCOMPARE(rows[k].typingMode, false);
        QCOMPARE(rows[k].seconds, 7.0);
        QCOMPARE(rows[k].filePath, m_path);
        QCOMPARE(rows[k].title, QStringLiteral("Drill"));
        QCOMPARE(rows[k].japanese, QStringLiteral("Q%1/hint").arg(k + 1));
        QCOMPARE(
            rows[k].answer, rights[k] ? QStringLiteral("I have a pen.") : QStringLiteral("I pen."));
        QCOMPARE(rows[k].drillStarted, rows[0].answeredAt);
    }
    // Hint boxes only: the history said nothing.
    for (const MessageRequest &message : m_program->messages)
        QCOMPARE(message.caption, QStringLiteral("ヒント"));
}

void TestHistoryWindow::logIsTheSameWithAndWithoutHistory()
{
    auto runDrill = [this] {
        open(ProblemFiles::answerable(3));
        click("NEXT");
        answer(true);
        click("NEXT");
        answer(false);
        click("NEXT");
        answer(true);
        click("NEXT");
        return Form2->Memo1.text();
    };
    const Cp932String withHistory = runDrill();
    QVERIFY(m_program->messages.isEmpty());
    QCOMPARE(Form1->study().recorder().store().answers().size(), 3u);

    cleanup();
    init();
    blockHistory();
    const Cp932String withoutHistory = runDrill();
    QCOMPARE(withoutHistory, withHistory);
    // One message for the run, however many answers were lost.
    QCOMPARE(m_program->messages.size(), 1);
    QCOMPARE(m_program->messages[0].caption, QStringLiteral("学習記録"));
    QVERIFY(m_program->messages[0].text.contains(QStringLiteral("ドリルはこのまま続けられます")));
}

void TestHistoryWindow::reviewAsksTheDueRecordsMostOverdueFirst()
{
    const QByteArray file = ProblemFiles::answerable(5);
    open(file);
    // Q1..Q5 answered right, one day apart: each is due three learning days after its answer.
    const QDateTime start = m_program->now;
    for (int k = 0; k < 5; ++k) {
        click("NEXT");
        answer(true);
        m_program->now = m_program->now.addDays(1);
    }
    click("NEXT");
    // Four days after the first answer Q1 and Q2 are due, Q1 the most overdue.
    m_program->now = start.addDays(4).addSecs(60);
    Form1->ComboBox1.setText(Cp932String::fromAscii("2"));
    Form1->Review1.click();
    QCOMPARE(Form1->drill()->title(), cp932("Drill"));
    QCOMPARE(Records::quizCount(Form1->drill()->lines().count()), 2);
    QVERIFY(decodeCp932(Form1->Label3.caption()).endsWith(QStringLiteral("［復習ドリル］")));
    QCOMPARE(drill(2), (QStringList {QStringLiteral("Q1"), QStringLiteral("Q2")}));
    // A review drill is one drill: its end read the file, and the next is the file's own.
    QCOMPARE(Records::quizCount(Form1->drill()->lines().count()), 5);
    QCOMPARE(Form1->soumon.caption(), cp932("5"));
    QVERIFY(!decodeCp932(Form1->Label3.caption()).contains(QStringLiteral("復習ドリル")));
    // The file itself never changes.
    QCOMPARE(ProblemFiles::read(m_path), file);
    const auto rows = Form1->study().recorder().store().answers();
    QCOMPARE(rows.size(), 7u);
    QCOMPARE(rows.back().filePath, m_path);
}

void TestHistoryWindow::reviewWithNothingDueSaysWhen_data()
{
    // Answered right on 12/16 at 09:05, due on the learning day 12/19 (from 04:00 local).
    QTest::addColumn<QDateTime>("asked");
    QTest::addColumn<QString>("said");
    const QDate answered(2026, 12, 16);
    QTest::addRow("later the same day")
        << QDateTime(answered, QTime(23, 0)) << QStringLiteral("次の復習は2026/12/19です。");
    QTest::addRow("the day before")
        << QDateTime(answered.addDays(2), QTime(10, 0)) << QStringLiteral("次の復習は明日です。");
    QTest::addRow("the night before, after midnight")
        << QDateTime(answered.addDays(3), QTime(3, 59)) << QStringLiteral("次の復習は明日です。");
    QTest::addRow("the due day has begun")
        << QDateTime(answered.addDays(3), QTime(4, 0)) << QString();
}

void TestHistoryWindow::reviewWithNothingDueSaysWhen()
{
    QFETCH(QDateTime, asked);
    QFETCH(QString, said);
    open(ProblemFiles::answerable(1));
    Form1->Review1.click();
    QCOMPARE(m_program->messages.size(), 1);
    QVERIFY(m_program->messages[0].text.contains(QStringLiteral("まだ復習する問題がありません")));
    drill(1);
    m_program->now = asked;
    Form1->Review1.click();
    if (said.isEmpty()) {
        QCOMPARE(m_program->messages.size(), 1);
        QVERIFY(decodeCp932(Form1->Label3.caption()).endsWith(QStringLiteral("［復習ドリル］")));
        return;
    }
    QCOMPARE(m_program->messages.size(), 2);
    QVERIFY2(m_program->messages[1].text.contains(said), qPrintable(m_program->messages[1].text));
}

void TestHistoryWindow::dueTodayIsWhatTheReviewTakes_data()
{
    QTest::addColumn<QDateTime>("asked");
    const QDate day(2026, 12, 16);
    QTest::addRow("the morning after") << QDateTime(day.addDays(1), QTime(8, 0));
    QTest::addRow("late at night") << QDateTime(day.addDays(3), QTime(23, 59));
    QTest::addRow("just before the day begins") << QDateTime(day.addDays(4), QTime(3, 59));
    QTest::addRow("as it begins") << QDateTime(day.addDays(4), QTime(4, 0));
    QTest::addRow("a week on") << QDateTime(day.addDays(8), QTime(12, 0));
}

void TestHistoryWindow::dueTodayIsWhatTheReviewTakes()
{
    QFETCH(QDateTime, asked);
    open(ProblemFiles::answerable(6));
    // Six records answered at hours over two days, some wrong, one at 16:00, one at 02:00 that
    // belongs to the day before.
    const QDate day(2026, 12, 16);
    const QList<QTime> times {
        QTime(9, 0), QTime(16, 0), QTime(23, 30), QTime(2, 0), QTime(4, 0), QTime(12, 0)};
    for (int k = 0; k < times.size(); ++k) {
        m_program->now = QDateTime(day.addDays(k / 3), times[k]);
        click("NEXT");
        answer(k % 2 == 0);
    }
    click("NEXT");
    m_program->now = asked;
    Form1->Progress1.click();
    const int dueToday = Form1->study().progress().figures().dueToday;
    Form1->ComboBox1.setText(Cp932String::fromAscii("100"));
    Form1->Review1.click();
    const bool reviewing
        = decodeCp932(Form1->Label3.caption()).endsWith(QStringLiteral("［復習ドリル］"));
    QCOMPARE(reviewing ? Records::quizCount(Form1->drill()->lines().count()) : 0, dueToday);
}

void TestHistoryWindow::wrongOnlyAsksTheLastDrillsMistakes()
{
    open(ProblemFiles::answerable(4));
    // A first drill with Q1 wrong, then a second one with Q2 and Q4 wrong.
    for (bool right : {false, true, true, true}) {
        click("NEXT");
        answer(right);
    }
    click("NEXT");
    m_program->now = m_program->now.addSecs(600);
    for (bool right : {true, false, true, false}) {
        click("NEXT");
        answer(right);
    }
    click("NEXT");
    Form1->ReviewWrong1.click();
    QVERIFY(decodeCp932(Form1->Label3.caption()).endsWith(QStringLiteral("［間違えた問題］")));
    QCOMPARE(drill(2), (QStringList {QStringLiteral("Q2"), QStringLiteral("Q4")}));
    // Then the file's own drill, of the size the learner chooses.
    Form1->ComboBox1.setText(Cp932String::fromAscii("3"));
    Form1->ComboBox1.onChange();
    QCOMPARE(
        drill(3), (QStringList {QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3")}));
    QVERIFY(m_program->messages.isEmpty());
}

void TestHistoryWindow::progressFigures()
{
    open(ProblemFiles::answerable(4));
    HistoryStore &store = Form1->study().recorder().store();
    const QDateTime now = m_program->now.toUTC();
    auto put = [&](int record, bool right, const QDateTime &at, const QString &given = {}) {
        HistoryAnswer a;
        a.answeredAt = a.drillStarted = at;
        a.filePath = m_path;
        a.title = QStringLiteral("Drill");
        a.japanese = QStringLiteral("Q%1/hint").arg(record);
        a.english = QStringLiteral("I have a pen.");
        a.item = itemIdentity(encodeCp932(a.japanese), encodeCp932(a.english));
        a.right = right;
        a.answer = given.isEmpty() ? a.english : given;
        store.record(a);
    };
    // Q1: answered wrong three times, the last with "I pen." two days ago; due since yesterday.
    put(1, false, now.addDays(-3), QStringLiteral("pen I."));
    put(1, false, now.addDays(-2), QStringLiteral("a pen I."));
    put(1, false, now.addDays(-2).addSecs(60), QStringLiteral("I pen."));
    // Q2: known, answered right four times far apart.
    put(2, true, now.addDays(-200));
    put(2, true, now.addDays(-190));
    put(2, true, now.addDays(-150));
    put(2, false, now.addDays(-100));
    put(2, true, now.addDays(-95));
    put(2, true, now.addDays(-40));
    // Q3: learning, answered right once today. Q4: never answered.
    put(3, true, now.addSecs(-60));
    Form1->Progress1.click();
    TProgressWindow &window = Form1->study().progress();
    QVERIFY(window.visible());
    const ProgressFigures &figures = window.figures();
    QVERIFY(!figures.empty);
    QCOMPARE(figures.days.size(), 30u);
    QCOMPARE(figures.days.back().day, m_program->now.date());
    QCOMPARE(figures.days.back().answers, 1);
    QCOMPARE(figures.days.back().right, 1);
    QCOMPARE(figures.days[27].answers, 2); // two days ago
    QCOMPARE(figures.days[27].right, 0);
    QCOMPARE(figures.fresh, 1);
    QCOMPARE(figures.dueToday, 1);
    QCOMPARE(figures.learning, 1);
    QCOMPARE(figures.known, 1);
    QCOMPARE(figures.mostWrong.size(), 2u);
    QCOMPARE(figures.mostWrong[0].japanese, QStringLiteral("Q1/hint"));
    QCOMPARE(figures.mostWrong[0].wrongCount, 3);
    QCOMPARE(figures.mostWrong[0].lastWrongAnswer, QStringLiteral("I pen."));
    QCOMPARE(figures.mostWrong[1].wrongCount, 1);
    // The table shows the sentence, the right answer, how often it went wrong, the last wrong.
    auto *table = window.window()->findChild<QTableWidget *>(QStringLiteral("WrongTable"));
    QCOMPARE(table->rowCount(), 2);
    QStringList headings;
    for (int column = 0; column < table->columnCount(); ++column)
        headings << table->horizontalHeaderItem(column)->text();
    QCOMPARE(headings, (QStringList {"文", "正しい文", "回数", "最後の誤答"}));
    QCOMPARE(table->item(0, TProgressWindow::WrongSentenceColumn)->text(), QStringLiteral("Q1"));
    QCOMPARE(table->item(0, TProgressWindow::RightSentenceColumn)->text(),
        QStringLiteral("I have a pen."));
    QCOMPARE(table->item(0, TProgressWindow::WrongCountColumn)->text(), QStringLiteral("3"));
    QCOMPARE(
        table->item(0, TProgressWindow::LastWrongAnswerColumn)->text(), QStringLiteral("I pen."));
    // The chart module drew them: answers on every day, the share right on days with answers.
    QCOMPARE(chartPoints(window), (QList<qsizetype> {30, 3}));

    auto *period = window.window()->findChild<QComboBox *>(QStringLiteral("Period"));
    period->setCurrentIndex(2);
    emit period->activated(2);
    // The answers older than 30 days count in the period of 365.
    QCOMPARE(window.figures().days.size(), 365u);
    int total = 0;
    for (const auto &day : window.figures().days)
        total += day.answers;
    QCOMPARE(total, 10);
    QCOMPARE(chartPoints(window), (QList<qsizetype> {365, 9}));
}

void TestHistoryWindow::progressOfOneDay_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("right");
    QTest::addColumn<QList<qreal>>("ticks");
    QTest::addRow("10 answers") << 10 << 7 << QList<qreal> {0, 2, 4, 6, 8, 10};
    QTest::addRow("3 answers") << 3 << 2 << QList<qreal> {0, 1, 2, 3, 4, 5};
    QTest::addRow("1 answer") << 1 << 1 << QList<qreal> {0, 1, 2, 3, 4, 5};
    QTest::addRow("13 answers") << 13 << 0 << QList<qreal> {0, 5, 10, 15};
    QTest::addRow("240 answers") << 240 << 120 << QList<qreal> {0, 50, 100, 150, 200, 250};
}

// A learner's first day: the share right is one point, which a line alone would not draw, and
// the answers' axis counts in whole numbers.
void TestHistoryWindow::progressOfOneDay()
{
    QFETCH(int, answers);
    QFETCH(int, right);
    QFETCH(QList<qreal>, ticks);
    HistoryStore &store = Form1->study().recorder().store();
    for (int k = 0; k < answers; ++k) {
        HistoryAnswer a;
        a.answeredAt = a.drillStarted = m_program->now.toUTC().addSecs(-60 * (k + 1));
        a.filePath = m_path;
        a.japanese = QStringLiteral("Q1/hint");
        a.english = QStringLiteral("I have a pen.");
        a.item = itemIdentity(encodeCp932(a.japanese), encodeCp932(a.english));
        a.right = k < right;
        a.answer = a.right ? a.english : QStringLiteral("I pen.");
        store.record(a);
    }
    Form1->Progress1.click();
    TProgressWindow &window = Form1->study().progress();
    QCOMPARE(window.figures().days.back().answers, answers);
    QXYSeries *share = chartSeries(window, QStringLiteral("正解率 (%)"));
    QVERIFY(share);
    QCOMPARE(share->count(), 1);
    QVERIFY(share->pointsVisible());
    QVERIFY(share->markerSize() >= 3);
    // Whole numbers of answers from 0, the top tick at or above the day's answers.
    const Ticks counts = verticalTicks(window, chartSeries(window, QStringLiteral("解答数")));
    QCOMPARE(counts.values, ticks);
    QVERIFY(counts.min <= 0 && counts.max >= answers);
    const Ticks shares = verticalTicks(window, share);
    QCOMPARE(shares.values, (QList<qreal> {0, 25, 50, 75, 100}));

    // The point is on the screen: in the series' colour where the chart puts the day's share.
    auto *view = qobject_cast<QChartView *>(window.chartWidget());
    QTRY_VERIFY(view->isVisible());
    view->resize(600, 260);
    QApplication::processEvents();
    const QImage image = view->grab().toImage();
    const QPointF at = view->mapFromScene(view->chart()->mapToPosition(share->at(0), share));
    int inColour = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor pixel = image.pixelColor(at.toPoint() + QPoint(dx, dy));
            const QColor colour = share->color();
            if (qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green())
                    + qAbs(pixel.blue() - colour.blue())
                < 60)
                ++inColour;
        }
    QVERIFY2(inColour >= 9, qPrintable(QString::number(inColour)));
}

void TestHistoryWindow::progressForANewUser()
{
    Form1->Progress1.click();
    TProgressWindow &window = Form1->study().progress();
    QVERIFY(window.figures().empty);
    QVERIFY(window.figures().mostWrong.empty());
    auto *empty = window.window()->findChild<QLabel *>(QStringLiteral("EmptyLabel"));
    QVERIFY(empty->isVisible());
    QVERIFY(!window.chartWidget()->isVisible());
}

void TestHistoryWindow::exportWritesTheWholeHistory()
{
    open(ProblemFiles::answerable(2));
    click("NEXT");
    answer(true);
    click("NEXT");
    answer(false);
    const QString target = m_dir.filePath(QStringLiteral("history.csv"));
    m_program->dialogAnswers << target;
    Form1->ExportHistory1.click();
    const QByteArray csv = ProblemFiles::read(target);
    QCOMPARE(csv, historyCsv(Form1->study().recorder().store().answers()));
    QCOMPARE(csv.count("\r\n"), 3);
    QVERIFY(csv.contains(",Drill,Q2/hint,I have a pen.,0,I pen.,"));
    QCOMPARE(m_program->messages.size(), 1);
    QVERIFY(m_program->messages[0].text.contains(target));
}

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
