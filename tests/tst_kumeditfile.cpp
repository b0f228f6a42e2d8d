// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The editor's files: opening, saving, moving between records, and not losing unsaved work.
#include "kumeditfixture.h"
#ifdef KUMIRO_LINUX_CASES
#include "specialfiles.h"
#endif

#include <QDir>
#include <QLineEdit>

class TestKumiEditFile : public QObject, KumiEditFixture
{
    Q_OBJECT
private slots:
    void init() { setUpEditor(); }
    void cleanup() { tearDownEditor(); }

    void openPadsCountsAndSavesBack_data();
    void openPadsCountsAndSavesBack();
    void forwardAndBackWrapAround();
    void dialogsProposeTheirNames();
    void cancelledDialogsChangeNothing();
    void shiftJisSurvivesByteForByte();
    void appendingKeepsTheBytesBefore();
    void openFailureKeepsTheList_data();
    void openFailureKeepsTheList();
    void saveFailureKeepsTheOldFile();
    void pathOutsideCp932StillOpens();
    void openAsksBeforeGivingUpChanges_data();
    void openAsksBeforeGivingUpChanges();
    void programEndAsksBeforeGivingUpChanges_data();
    void programEndAsksBeforeGivingUpChanges();
    void changingBackIsNoChange();

private:
    // Makes a.kmd (one record), opens it and changes its Japanese line without saving.
    void openAndChange();
};

// The list is read as a title line plus records of 11 lines, and the record count is the line
// count divided by 11 after padding to 12. So 22, 23 and 24 lines all give 2 records, and 45 gives
// 4, while a 24th line is kept but lies in no record.
void TestKumiEditFile::openPadsCountsAndSavesBack_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("missingHead"); // the index that Last fails on; -1 when it does not

    // An empty file is padded to 12 empty lines, which makes one record.
    QTest::newRow("empty") << 0 << 1 << -1;
    QTest::newRow("5 lines") << 5 << 1 << -1;
    QTest::newRow("12 lines") << 12 << 1 << -1;
    // With 22 lines, record 2 needs indexes 12 to 22, and index 22 does not exist, so Last fails
    // and its message names 22.
    QTest::newRow("22 lines, last head missing") << 22 << 2 << 22;
    QTest::newRow("23 lines") << 23 << 2 << -1;
    QTest::newRow("24 lines, one extra") << 24 << 2 << -1;
    QTest::newRow("1 + 11 * 4 lines") << 45 << 4 << -1;
}

void TestKumiEditFile::openPadsCountsAndSavesBack()
{
    QFETCH(int, lines);
    QFETCH(int, records);
    QFETCH(int, missingHead);
    writeFile(QStringLiteral("in.kmd"), fileText(numbered("L", 0, lines)));
    openFile(QStringLiteral("in.kmd"));

    // Fewer than 12 lines are padded with empty lines so that record 1 always exists. Longer files
    // are not padded to a whole record: the 22-line row keeps 22 lines.
    QByteArrayList padded = numbered("L", 0, lines);
    while (padded.size() < 12)
        padded << QByteArray();
    QCOMPARE(editorLines(), padded);
    // The caption holds CP932 bytes, so the expected text is encoded the same way before
    // comparing.
    QCOMPARE(KumiEdit->caption(), encodeCp932(QStringLiteral("KumiEdit ") + path("in.kmd")));
    QCOMPARE(counters(), QStringLiteral("1/%1").arg(records));
    // Edit1 shows the title at index 0, and Edit2 through Edit12 show indexes 1 to 11, the lines
    // of record 1.
    QCOMPARE(shown("Edit1"), QString::fromLatin1(padded[0]));
    QCOMPARE(shown("Edit2"), QString::fromLatin1(padded[1]));
    QCOMPARE(shown("Edit12"), QString::fromLatin1(padded[11]));

    click("BitBtn7");
    // This is the index of the last record's first line, 11 * (records - 1) + 1: 2 records give 12
    // and 4 give 34.
    const int last = 11 * records - 10;
    if (missingHead < 0) {
        QCOMPARE(counters(), QStringLiteral("%1/%1").arg(records));
        QCOMPARE(shown("Edit2"), QString::fromLatin1(padded[last]));
        QCOMPARE(shown("Edit12"), QString::fromLatin1(padded[last + 10]));
    } else {
        // The boxes up to the end line show the last record; the rest stays from record 1.
        QCOMPARE(takeMessage(),
            QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (%1)").arg(missingHead));
        // With 22 lines, Edit11 shows index 21, the last line there is, before the failure at
        // index 22.
        QCOMPARE(shown("Edit11"), QString::fromLatin1(padded[last + 9]));
        QCOMPARE(shown("Edit12"), QStringLiteral("L11"));
        // The counter stays at 1 although the boxes up to Edit11 were refilled from record 2.
        QCOMPARE(counters(), QStringLiteral("1/%1").arg(records));
        click("BitBtn4"); // and the editor goes on: Forward wraps to record 1
        QCOMPARE(shown("Edit2"), QStringLiteral("L1"));
    }

    // Saving, reopening and saving again must give the same bytes, so the padding lines survive a
    // round trip.
    program().dialogAnswers << path("out.kmd");
    click("BitBtn3");
    // The saved file holds the padded list, not the line count that was read.
    QCOMPARE(readFile(QStringLiteral("out.kmd")), fileText(padded));
    openFile(QStringLiteral("out.kmd"));
    program().dialogAnswers << path("again.kmd");
    click("BitBtn3");
    QCOMPARE(readFile(QStringLiteral("again.kmd")), fileText(padded));
}

void TestKumiEditFile::forwardAndBackWrapAround()
{
    writeFile(QStringLiteral("three.kmd"), fileText(numbered("L", 0, 34)));
    openFile(QStringLiteral("three.kmd"));
    // Forward (BitBtn4) goes from 3 to 1, Back (BitBtn8) goes from 1 to 3, and Last (BitBtn7) goes
    // straight to 3.
    const std::pair<const char *, const char *> steps[]
        = {{"BitBtn4", "2/3"}, {"BitBtn4", "3/3"}, {"BitBtn4", "1/3"}, {"BitBtn8", "3/3"},
            {"BitBtn8", "2/3"}, {"BitBtn8", "1/3"}, {"BitBtn7", "3/3"}};
    for (const auto &[button, expected] : steps) {
        click(button);
        QCOMPARE(counters(), QString::fromLatin1(expected));
        // The first line of the shown record comes from the counter: record 3 gives 11 * 2 + 1 =
        // 23, so Edit2 should show L23 and Edit12 L33.
        const int first = 11 * (shown("Label1").toInt() - 1) + 1;
        QCOMPARE(shown("Edit2"), QStringLiteral("L%1").arg(first));
        QCOMPARE(shown("Edit12"), QStringLiteral("L%1").arg(first + 10));
    }
}

void TestKumiEditFile::dialogsProposeTheirNames()
{
    // The two filters differ only by a space before the bracket, and each is checked exactly as
    // its dialog holds it.
    QCOMPARE(KumiEdit->OpenDialog1.filter,
        QStringLiteral("問題ファイル(*.kmd)|*.kmd|問題ファイル(*.dat)|*.dat|すべて|*.*"));
    QCOMPARE(KumiEdit->SaveDialog1.filter,
        QStringLiteral("問題ファイル (*.kmd)|*.kmd|問題ファイル (*.dat)|*.dat|すべて|*.*"));
    for (const TFileDialog *dialog : {&KumiEdit->OpenDialog1, &KumiEdit->SaveDialog1}) {
        QCOMPARE(dialog->defaultExt, QStringLiteral("kmd"));
        QCOMPARE(dialog->filterIndex, 1);
    }

    // b.kmd is written now but opened only after the first save, so that save starts from a fresh
    // editor.
    writeFile(QStringLiteral("b.kmd"), fileText(numbered("B", 0, 12)));
    program().dialogAnswers << path("a.kmd");
    click("BitBtn3"); // a fresh editor saves its 12 empty lines
    // Each of the 12 empty lines is written as a CRLF on its own.
    QCOMPARE(readFile(QStringLiteral("a.kmd")), QByteArray("\r\n").repeated(12));
    // Saving does not put the file's name into the caption.
    QCOMPARE(KumiEdit->caption(), Cp932String::fromAscii("KumiEdit  "));
    openFile(QStringLiteral("b.kmd"));
    program().dialogAnswers << path("c.kmd");
    click("BitBtn3");
    // An empty answer cancels that dialog. Cancelled runs still record what they offered, so five
    // clicks give five proposed names.
    program().dialogAnswers << QString();
    click("BitBtn3");
    program().dialogAnswers << QString();
    click("BitBtn2");

    // Save, Open, Save, Save, Open: the save dialog offers the current file, the open dialog
    // the name it gave last.
    const QStringList expected
        = {QString(), QString(), path("b.kmd"), path("c.kmd"), path("b.kmd")};
    QCOMPARE(program().proposedNames, expected);
    // The caption follows the file that was opened, b.kmd, not the c.kmd that was saved.
    QCOMPARE(KumiEdit->caption(), encodeCp932(QStringLiteral("KumiEdit ") + path("b.kmd")));
}

void TestKumiEditFile::cancelledDialogsChangeNothing()
{
    writeFile(QStringLiteral("a.kmd"), fileText(numbered("A", 0, 23)));
    openFile(QStringLiteral("a.kmd"));
    // Moving to record 2 and typing into a box lets the checks show that the cancels reset neither
    // the position nor the boxes.
    click("BitBtn4");
    type("Edit3", QStringLiteral("typed"));
    // The three cancels are used in order by the Open, the Save and the second Save.
    program().dialogAnswers << QString() << QString() << QString();
    click("BitBtn2");
    click("BitBtn3");
    click("BitBtn3");

    // After the cancels, the save dialog still offers the open file.
    QCOMPARE(program().proposedNames.last(), path("a.kmd"));
    QCOMPARE(editorLines(), numbered("A", 0, 23));
    QCOMPARE(counters(), QStringLiteral("2/2"));
    QCOMPARE(shown("Edit3"), QStringLiteral("typed"));
    // No file but a.kmd exists, so none of the cancelled saves wrote anything.
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList {QStringLiteral("a.kmd")});
}

void TestKumiEditFile::shiftJisSurvivesByteForByte()
{
    // Japanese, half-width katakana, "ポ" and "ソ" whose second bytes are "|" and "\", and bytes
    // that are not CP932 at all (a lone lead byte last).
    const QByteArray japanese = QByteArray::fromStdString(
        encodeCp932(QStringLiteral("彼はポストへ行きます。/ソフト")).bytes());
    QByteArrayList lines = numbered("L", 0, 23);
    lines[0] = QByteArray::fromStdString(encodeCp932(QStringLiteral("ﾌｧｲﾙの並べかえ")).bytes());
    lines[1] = japanese;
    lines[13] = QByteArray("bad \x80\xA0\xFD bytes \x83");
    writeFile(QStringLiteral("sjis.kmd"), fileText(lines));
    openFile(QStringLiteral("sjis.kmd"));
    QCOMPARE(shown("Edit1"), QStringLiteral("ﾌｧｲﾙの並べかえ"));
    QCOMPARE(shown("Edit2"), QStringLiteral("彼はポストへ行きます。/ソフト"));

    // A Change on record 1, then a Forward and a Change on record 2, puts every one of the 23
    // lines through a box and back.
    click("BitBtn5"); // every box written back as it was read
    click("BitBtn4");
    click("BitBtn5");
    program().dialogAnswers << path("same.kmd");
    click("BitBtn3");
    // The saved bytes must match the original exactly, including the bytes that are not CP932.
    QCOMPARE(readFile(QStringLiteral("same.kmd")), fileText(lines));

    // Typed Japanese reaches the file as CP932.
    click("BitBtn7"); // Change emptied the boxes: show the record again
    // Edit4 of record 2 is index 12 + 2 = 14, the line that is replaced below.
    type("Edit4", QStringLiteral("ポソ～"));
    click("BitBtn5");
    // Index 14 now expects the CP932 bytes of the typed text.
    lines[14] = QByteArray("\x83\x7C\x83\x5C\x81\x60");
    program().dialogAnswers << path("typed.kmd");
    click("BitBtn3");
    QCOMPARE(readFile(QStringLiteral("typed.kmd")), fileText(lines));
}

// A teacher adds to a line that holds ≒ in its NEC code (87 90, not 81 E0) and a byte that does
// not decode: the line keeps them, and nothing is refused.
void TestKumiEditFile::appendingKeepsTheBytesBefore()
{
    QByteArrayList lines = numbered("L", 0, 23);
    lines[1] = QByteArray("\x87\x90 \xA0 ");
    writeFile(QStringLiteral("nec.kmd"), fileText(lines));
    openFile(QStringLiteral("nec.kmd"));
    // type() would select everything and replace it. end(false) puts the cursor after the last
    // character without selecting, so the key click appends.
    auto *edit = qobject_cast<QLineEdit *>(child("Edit2"));
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("x"));
    click("BitBtn5");
    // This saves over the same file that was opened.
    program().dialogAnswers << path("nec.kmd");
    click("BitBtn3");

    // No message box appeared, so neither the Change nor the Save refused the bytes that do not
    // decode.
    QCOMPARE(takeMessage(), QStringLiteral("(no message)"));
    lines[1] += 'x';
    QCOMPARE(readFile(QStringLiteral("nec.kmd")), fileText(lines));
}

// The FIFO and device-link rows exist only when KUMIRO_LINUX_CASES is defined.
void TestKumiEditFile::openFailureKeepsTheList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("missing file") << "missing.kmd";
#ifdef KUMIRO_LINUX_CASES
    QTest::addRow("FIFO") << "fifo.kmd";
    QTest::addRow("link to an endless device") << "zero.kmd";
#endif
}

void TestKumiEditFile::openFailureKeepsTheList()
{
    QFETCH(QString, name);
    writeFile(QStringLiteral("a.kmd"), fileText(numbered("A", 0, 23)));
    openFile(QStringLiteral("a.kmd"));
    // Leaving record 1 first lets the 2/2 check show that the failed open kept the position.
    click("BitBtn4");
#ifdef KUMIRO_LINUX_CASES
    if (name == QLatin1String("fifo.kmd"))
        SpecialFiles::makeFifo(path(name));
    else if (name == QLatin1String("zero.kmd"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path(name)));
    const std::jthread writer = SpecialFiles::lateWriter(path(name));
#endif
    openFile(name);

    QCOMPARE(takeMessage(), QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path(name)));
    QCOMPARE(editorLines(), numbered("A", 0, 23));
    QCOMPARE(KumiEdit->caption(), encodeCp932(QStringLiteral("KumiEdit ") + path("a.kmd")));
    QCOMPARE(counters(), QStringLiteral("2/2"));
    // Edit2 still shows A12, the first line of record 2.
    QCOMPARE(shown("Edit2"), QStringLiteral("A12"));
    program().dialogAnswers << QString();
    click("BitBtn3");
    // After a failed open, the save dialog offers the name that failed to open, even though the
    // caption still shows a.kmd.
    QCOMPARE(program().proposedNames.last(), path(name));
}

void TestKumiEditFile::saveFailureKeepsTheOldFile()
{
    // The fresh temporary folder has no such subfolder, so the file cannot be created.
    const QString unreachable = path("no such folder/a.kmd");
    program().dialogAnswers << unreachable;
    click("BitBtn3");
    QCOMPARE(takeMessage(), QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(unreachable));
    program().dialogAnswers << QString();
    click("BitBtn3");
    // The name is kept; its folder, which is not there, gives way to one that is.
    QCOMPARE(program().proposedNames.last(), QStringLiteral("a.kmd"));
    QVERIFY(QFileInfo(program().startFolders.last()).isDir());
}

void TestKumiEditFile::pathOutsideCp932StillOpens()
{
    // é has no CP932 form.
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("café")));
    writeFile(QStringLiteral("café/a.kmd"), fileText(numbered("A", 0, 12)));
    openFile(QStringLiteral("café/a.kmd"));
    QCOMPARE(editorLines(), numbered("A", 0, 12));
    QCOMPARE(counters(), QStringLiteral("1/1"));
    // The caption puts ? where é was, while the file itself is still read through its real path.
    QCOMPARE(KumiEdit->caption(), encodeCp932(QStringLiteral("KumiEdit ") + path("caf?/a.kmd")));
    // The window title shows the same replaced text, decoded back from the caption.
    QCOMPARE(KumiEdit->window()->windowTitle(), QStringLiteral("KumiEdit ") + path("caf?/a.kmd"));
}

void TestKumiEditFile::openAndChange()
{
    writeFile(QStringLiteral("a.kmd"), fileText(numbered("A", 0, 12)));
    writeFile(QStringLiteral("b.kmd"), fileText(numbered("B", 0, 12)));
    openFile(QStringLiteral("a.kmd"));
    // Edit2 held A1. Change writes "changed" into index 1 of the list, which marks the editor
    // modified.
    type("Edit2", QStringLiteral("changed"));
    click("BitBtn5");
    QVERIFY(KumiEdit->isModified());
}

void TestKumiEditFile::openAsksBeforeGivingUpChanges_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("opens");

    // Open goes ahead only when the changes are saved or discarded. Cancelling either the question
    // or the save dialog stops it.
    QTest::newRow("save") << MessageAnswer::Save << false << true;
    QTest::newRow("save, then cancel its dialog") << MessageAnswer::Save << true << false;
    QTest::newRow("discard") << MessageAnswer::Discard << false << true;
    QTest::newRow("cancel") << MessageAnswer::Cancel << false << false;
}

void TestKumiEditFile::openAsksBeforeGivingUpChanges()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(bool, opens);
    openAndChange();
    const QByteArray before = readFile(QStringLiteral("a.kmd"));
    // The file on disk changes only when the answer is Save and the save dialog is not cancelled.
    const bool saves = answer == MessageAnswer::Save && !saveDialogCancelled;

    program().messageAnswer = answer;
    // Answers are taken in queue order, so the save dialog's answer has to come before the open
    // dialog's.
    if (answer == MessageAnswer::Save)
        program().dialogAnswers << (saveDialogCancelled ? QString() : path("a.kmd"));
    if (opens)
        program().dialogAnswers << path("b.kmd");
    click("BitBtn2");

    // There is exactly one message box, the question, and no error follows it.
    QCOMPARE(program().messages.size(), 1);
    const MessageRequest question = program().messages.takeFirst();
    QCOMPARE(question.buttons, MessageButtons::SaveDiscardCancel);
    QVERIFY(!question.text.isEmpty());
    QByteArrayList changed = numbered("A", 0, 12);
    changed[1] = "changed";
    QCOMPARE(readFile(QStringLiteral("a.kmd")), saves ? fileText(changed) : before);
    QCOMPARE(editorLines(), opens ? numbered("B", 0, 12) : changed);
    // When nothing opens, Edit2 stays empty, because Change emptied the boxes and a refused open
    // does not refill them.
    QCOMPARE(shown("Edit2"), opens ? QStringLiteral("B1") : QString());
    QCOMPARE(KumiEdit->isModified(), !opens);
}

void TestKumiEditFile::programEndAsksBeforeGivingUpChanges_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("saveAs"); // empty: no save dialog
    QTest::addColumn<bool>("goesOn");

    // In this row the dialog is answered with a path in a missing folder, so creating the file
    // fails and maybeSave returns false.
    QTest::newRow("save") << MessageAnswer::Save << QStringLiteral("saved.kmd") << true;
    QTest::newRow("save fails") << MessageAnswer::Save << QStringLiteral("no such folder/x.kmd")
                                << false;
    QTest::newRow("discard") << MessageAnswer::Discard << QString() << true;
    QTest::newRow("cancel") << MessageAnswer::Cancel << QString() << false;
}

void TestKumiEditFile::programEndAsksBeforeGivingUpChanges()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, goesOn);
    openAndChange();
    const QByteArrayList changed = editorLines();
    const bool saves = goesOn && !saveAs.isEmpty();

    program().messageAnswer = answer;
    if (!saveAs.isEmpty())
        program().dialogAnswers << path(saveAs);
    // maybeSave returns whether the program may go on ending.
    QCOMPARE(KumiEdit->maybeSave(), goesOn);

    QVERIFY(!program().messages.isEmpty());
    QCOMPARE(program().messages.takeFirst().buttons, MessageButtons::SaveDiscardCancel);
    // A failed save adds an error message after the question.
    if (!saveAs.isEmpty() && !goesOn)
        QCOMPARE(takeMessage(), QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path(saveAs)));
    // saved.kmd exists only in the "save" row, because the failing row names a different file.
    QCOMPARE(QFile::exists(path("saved.kmd")), saves);
    if (saves)
        QCOMPARE(readFile(QStringLiteral("saved.kmd")), fileText(changed));
    QCOMPARE(editorLines(), changed);
    // The editor stays modified unless the changes were actually written.
    QCOMPARE(KumiEdit->isModified(), !saves);
    if (saves)
        QVERIFY(KumiEdit->maybeSave()); // nothing left to ask about
}

void TestKumiEditFile::changingBackIsNoChange()
{
    openAndChange();
    click("BitBtn4"); // Change emptied the boxes: show the record again
    // A1 is the text that index 1 held when the file was opened.
    type("Edit2", QStringLiteral("A1"));
    click("BitBtn5");
    // Modified is judged by the content. Once A1 is written back the list equals what was opened,
    // even though Change was pressed twice.
    QVERIFY(!KumiEdit->isModified());
    QVERIFY(KumiEdit->maybeSave());
}

QTEST_MAIN(TestKumiEditFile)
#include "tst_kumeditfile.moc"
