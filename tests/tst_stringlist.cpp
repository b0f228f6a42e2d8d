// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "problem/failures.h"
#include "problem/stringlist.h"
#include "problem/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <optional>
#include <utility>
#ifdef KUMIRO_LINUX_CASES
#include "otheruser.h"
#include "specialfiles.h"
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Copies each line's raw bytes in index order, so comparisons are byte-exact and not decoded.
QByteArrayList linesOf(const StringList &list)
{
    QByteArrayList lines;
    for (int i = 0; i < list.count(); ++i)
        lines.append(QByteArray::fromStdString(list.at(i).bytes()));
    return lines;
}

// Builds a list by add only, taking each byte string as it stands without any check of its
// encoding.
StringList listOf(const QByteArrayList &lines)
{
    StringList list;
    for (const QByteArray &line : lines)
        list.add(Cp932String::fromBytes(line.toStdString()));
    return list;
}

// qFatal ends the whole test program, so a broken fixture is never mistaken for a failing row.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read test file %s", qPrintable(path));
    return file.readAll();
}

// A short write is treated as fatal too, so every row starts from exactly the bytes it asked for.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

// The four index-checked calls that indexOutsideList drives, one per switch case.
enum class Op { At, Put, Insert, Remove };
// The single edit applied between load and save. MoveToEnd is add of at(i) followed by remove(i),
// the same rotation a drill performs.
enum class Edit { None, Put, Insert, Remove, MoveToEnd };

// Text that must survive a save and a load byte for byte: trail bytes 0x5C and 0x7C (ソ, 表, ポ),
// a lead byte with no trail right before the break, half-width katakana, and bytes that are
// not CP932 at all.
const QByteArrayList awkwardLines = {
    "\x83\x5C\x95\x5C\x83\x7C",
    "\x83",
    "",
    "\xB6\xC0\xB6\xC5/\x83\x7C|",
    "\x80\xA0\xFD\xFE\xFF",
    "",
    "a\\b",
};

} // namespace

// Needed so the enums can be table columns and be fetched by QFETCH.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(Edit)

class TestStringList : public QObject
{
    Q_OBJECT

private slots:
    void editingKeepsOrderEmptyAndDuplicateLines();
    void bytesOfALineOutliveTheLine();
    void replacedLinesAreNotKeptForever();
    void indexOutsideList_data();
    void indexOutsideList();
    void load_data();
    void load();
    void loadFailureKeepsList_data();
    void loadFailureKeepsList();
    void save_data();
    void save();
    void roundTripKeepsBytes();
    void saveAfterLoadAndEdit_data();
    void saveAfterLoadAndEdit();
    void saveReplacesLongerFile();
    void saveCannotCreate_data();
    void saveCannotCreate();
#ifdef KUMIRO_LINUX_CASES
    void saveIntoReadOnlyFolder_data();
    void saveIntoReadOnlyFolder();
#endif
    void shortWriteKeepsOldFile_data();
    void shortWriteKeepsOldFile();
    void failedCommitIsWriteError();

private:
    // Shared by all slots. Rows reuse file names inside it, and each row writes its file before
    // reading it back.
    QTemporaryDir m_dir;
};

// Traced: add b gives [b]; insert(0,a) gives [a,b]; insert(2) appends ""; add b gives [a,b,"",b];
// insert(1,"") gives [a,"",b,"",b]. Then put(4,c) and remove(0) leave ["",b,"",c].
void TestStringList::editingKeepsOrderEmptyAndDuplicateLines()
{
    StringList list;
    list.add(Cp932String::fromAscii("b"));
    list.insert(0, Cp932String::fromAscii("a"));
    list.insert(2, Cp932String()); // at count(): appends
    list.add(Cp932String::fromAscii("b"));
    list.insert(1, Cp932String());
    QCOMPARE(linesOf(list), QByteArrayList({"a", "", "b", "", "b"}));

    list.put(4, Cp932String::fromAscii("c"));
    list.remove(0);
    QCOMPARE(linesOf(list), QByteArrayList({"", "b", "", "c"}));

    list.clear();
    QCOMPARE(list.count(), 0);
}

// A line comes out of the list by value: a reference to its bytes must still hold them.
void TestStringList::bytesOfALineOutliveTheLine()
{
    // Longer than the inline buffer of std::string, so its bytes sit in storage apart from the
    // string object.
    const QByteArray longLine("a line longer than a short string keeps inside itself");
    const StringList list = listOf({longLine});
    const std::string &bytes = list.at(0).bytes();
    QCOMPARE(QByteArray::fromStdString(bytes), longLine);
}

// A long drill moves every asked record to the end and the editor replaces a record's lines on
// every save: what is held must follow what the list holds, not how often it was edited, and
// tidying must not disturb lines of the file, stored lines or a copy taken before.
void TestStringList::replacedLinesAreNotKeptForever()
{
    // Three lines come from the file and one is added, so the list mixes lines read from the file
    // with a line held on its own.
    const QString path = m_dir.filePath(QStringLiteral("tidy.kmd"));
    writeBytes(path, "title\r\nfirst\r\nsecond\r\n");
    StringList list;
    list.LoadFromFile(path);
    list.add(Cp932String::fromAscii("added"));
    // Taken before any edit; it must still show the original four lines at the end.
    const StringList before = list;

    const Cp932String record = Cp932String::fromBytes(std::string(100, 'r'));
    for (int round = 0; round < 50'000; ++round) {
        list.put(0, record);
        list.add(list.at(1));
        list.remove(1);
    }
    QCOMPARE(linesOf(list), QByteArrayList({QByteArray(100, 'r'), "added", "first", "second"}));
    QCOMPARE(linesOf(before), QByteArrayList({"title", "first", "second", "added"}));
    // Reads as heldTextBytes() < (4 << 20), a 4 MiB bound. Keeping each replaced 100-byte record
    // would hold 5,000,000 bytes and fail here.
    QVERIFY2(list.heldTextBytes() < 4 << 20, qPrintable(QString::number(list.heldTextBytes())));
}

void TestStringList::indexOutsideList_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");

    // The expected text of ListIndexError; %1 is filled with the rejected index.
    const QString message = QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (%1)");
    // Every case runs against a list of three lines, where 3 is count. Insert accepts count as an
    // append, so only 4 lies outside for it.
    const struct
    {
        const char *name;
        Op op;
        int index;
    } cases[] = {
        {"at before start", Op::At, -1},
        {"at count", Op::At, 3},
        {"put before start", Op::Put, -1},
        {"put count", Op::Put, 3},
        {"insert before start", Op::Insert, -1},
        {"insert past count", Op::Insert, 4},
        {"remove before start", Op::Remove, -1},
        {"remove count", Op::Remove, 3},
        {"at most negative", Op::At, INT_MIN},
        {"insert largest", Op::Insert, INT_MAX},
    };
    // INT_MIN and INT_MAX check that the bounds test holds at the ends of int, with no
    // wrap-around.
    for (const auto &c : cases)
        QTest::addRow("%s", c.name) << 3 << c.op << c.index << message.arg(c.index);
    // On an empty list even index 0 is outside for at and remove.
    QTest::addRow("empty list, at 0") << 0 << Op::At << 0 << message.arg(0);
    QTest::addRow("empty list, remove 0") << 0 << Op::Remove << 0 << message.arg(0);
}

void TestStringList::indexOutsideList()
{
    QFETCH(int, size);
    QFETCH(Op, op);
    QFETCH(int, index);
    QFETCH(QString, message);

    // Lines "0", "1", "2" and so on, so any change made by a failed call would show in the final
    // compare.
    QByteArrayList before;
    for (int i = 0; i < size; ++i)
        before.append(QByteArray::number(i));
    StringList list = listOf(before);
    const Cp932String line = Cp932String::fromAscii("new");
    try {
        switch (op) {
        case Op::At:
            // The returned line is discarded; only whether the call throws matters.
            list.at(index);
            break;
        case Op::Put:
            list.put(index, line);
            break;
        case Op::Insert:
            list.insert(index, line);
            break;
        case Op::Remove:
            list.remove(index);
            break;
        }
        // Reached only when the call returned normally.
        QFAIL("no ListIndexError");
    } catch (const ListIndexError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    // A rejected index must leave every line and its order untouched.
    QCOMPARE(linesOf(list), before);
}

void TestStringList::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("lines");

    // CR, LF and CR LF each end one line, and a break at the very end adds no empty last line.
    QTest::addRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArrayList {"a", "b"};
    QTest::addRow("lone CR") << QByteArray("a\rb\rc\r") << QByteArrayList {"a", "b", "c"};
    QTest::addRow("lone LF") << QByteArray("a\nb\n") << QByteArrayList {"a", "b"};
    QTest::addRow("mixed breaks") << QByteArray("a\rb\nc\r\nd")
                                  << QByteArrayList {"a", "b", "c", "d"};
    // LF then CR is not one break: the CR starts a second break, which ends an empty line.
    QTest::addRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArrayList {"a", "", "b"};
    QTest::addRow("CR CR LF is two breaks")
        << QByteArray("a\r\r\nb") << QByteArrayList {"a", "", "b"};
    QTest::addRow("empty lines kept")
        << QByteArray("\r\n\r\nx\r\n\r\n") << QByteArrayList {"", "", "x", ""};
    // A lone break yields one empty line, while the empty file below yields none.
    QTest::addRow("only a break") << QByteArray("\r\n") << QByteArrayList {""};
    QTest::addRow("last line without break") << QByteArray("a\r\nb") << QByteArrayList {"a", "b"};
    // A NUL ends the text: "b\0c" keeps only "b", and everything after it is dropped.
    QTest::addRow("NUL ends text") << QByteArray("a\r\nb\0c\r\nd", 9) << QByteArrayList {"a", "b"};
    QTest::addRow("NUL first") << QByteArray("\0a\r\n", 4) << QByteArrayList {};
    QTest::addRow("NUL after break") << QByteArray("a\r\n\0b", 5) << QByteArrayList {"a"};
    // The CR ends "a", then the NUL stops reading before the LF and "b".
    QTest::addRow("NUL between CR and LF") << QByteArray("a\r\0\nb", 5) << QByteArrayList {"a"};
    QTest::addRow("empty file") << QByteArray() << QByteArrayList {};
    // A splitter that read double-byte characters would take the CR as the trail of 0x83.
    QTest::addRow("lead byte before break")
        << QByteArray("\x83\r\nb") << QByteArrayList {"\x83", "b"};
    // Long enough to be scanned a word at a time: tabs and bytes like 0x8D (CR plus the high bit)
    // must not end a line, wherever in a word they fall.
    QTest::addRow("tabs and high bytes in long lines")
        << QByteArray("\t0123456\x8D\x8A\x80\x0E\x0C\x0Bxyz\t\r\nabcdefghijklmnop\x8D\nq")
        << QByteArrayList {"\t0123456\x8D\x8A\x80\x0E\x0C\x0Bxyz\t", "abcdefghijklmnop\x8D", "q"};
    // Lines of 0 to 9 bytes put a break at every offset within an 8-byte word.
    QTest::addRow("breaks at every place in a word") << QByteArray(
        "\r\n1\r\n22\r\n333\r\n4444\r\n55555\r\n666666\r\n7777777\r\n88888888\r\n999999999\r\n")
                                                     << QByteArrayList {"", "1", "22", "333",
                                                            "4444", "55555", "666666", "7777777",
                                                            "88888888", "999999999"};
    // The NUL falls right after 16 bytes, on a word boundary.
    QTest::addRow("NUL after a long line")
        << QByteArray("0123456789abcdef\0\r\nx", 20) << QByteArrayList {"0123456789abcdef"};
    QTest::addRow("Shift-JIS") << QByteArray("\x83\x5C\x95\x5C\x83\x7C\r\n\x82\xA0")
                               << QByteArrayList {"\x83\x5C\x95\x5C\x83\x7C", "\x82\xA0"};
}

void TestStringList::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, lines);

    const QString path = m_dir.filePath(QStringLiteral("load.txt"));
    writeBytes(path, bytes);
    // Loading replaces the old content instead of appending to it.
    StringList list = listOf({"old", "content"});
    list.LoadFromFile(path);
    QCOMPARE(linesOf(list), lines);
}

void TestStringList::loadFailureKeepsList_data()
{
    QTest::addColumn<QString>("path");

    // A missing path and a directory both raise FileOpenError.
    QTest::addRow("missing file") << m_dir.filePath(QStringLiteral("missing.txt"));
    QTest::addRow("directory") << m_dir.path();
#ifdef KUMIRO_LINUX_CASES
    // Not regular files: each is refused at once, without waiting for a writer or reading forever.
    const QString fifo = m_dir.filePath(QStringLiteral("fifo"));
    // A FIFO whose open would block until a writer arrives.
    SpecialFiles::makeFifo(fifo);
    QTest::addRow("FIFO") << fifo;
    const QString socket = m_dir.filePath(QStringLiteral("socket"));
    SpecialFiles::makeSocket(socket);
    QTest::addRow("socket") << socket;
    // /dev/zero never ends, and /dev/null is empty but still not a regular file, so both are
    // refused.
    QTest::addRow("endless device") << QStringLiteral("/dev/zero");
    QTest::addRow("empty device") << QStringLiteral("/dev/null");
#endif
    // Beyond the list's 32-bit offsets: refused before it is read (sparse, so it takes no disk).
    const QString huge = m_dir.filePath(QStringLiteral("huge.txt"));
    QFile file(huge);
    // 1 << 32 is 4,294,967,296 bytes, one more than the largest 32-bit unsigned offset.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(1) << 32))
        qFatal("cannot make the sparse test file %s", qPrintable(huge));
    QTest::addRow("over 4 GiB") << huge;
}

void TestStringList::loadFailureKeepsList()
{
    QFETCH(QString, path);

    // The list holds known lines, including an empty one, so a failed load that cleared or partly
    // filled it would show.
    StringList list = listOf({"keep", "", "me"});
#ifdef KUMIRO_LINUX_CASES
    // Held for the whole row; a std::jthread joins when it is destroyed, so the thread ends with
    // the row.
    const std::jthread writer = SpecialFiles::lateWriter(path);
#endif
    try {
        list.LoadFromFile(path);
        QFAIL("no FileOpenError");
    } catch (const FileOpenError &e) {
        // The message carries the path exactly as it was passed.
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path));
    }
    QCOMPARE(linesOf(list), QByteArrayList({"keep", "", "me"}));
}

void TestStringList::save_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("bytes");

    // An empty list writes zero bytes, and every line ends with CR LF, the last one included.
    QTest::addRow("empty list") << QByteArrayList {} << QByteArray();
    QTest::addRow("12 empty lines")
        << QByteArrayList(12, QByteArray()) << QByteArray("\r\n").repeated(12);
    QTest::addRow("last line ends too")
        << QByteArrayList {"a", "", "b"} << QByteArray("a\r\n\r\nb\r\n");
}

void TestStringList::save()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, bytes);

    const QString path = m_dir.filePath(QStringLiteral("save.txt"));
    // The list is a temporary that exists only to be saved.
    listOf(lines).SaveToFile(path);
    QCOMPARE(readBytes(path), bytes);
}

void TestStringList::roundTripKeepsBytes()
{
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.txt"));
    listOf(awkwardLines).SaveToFile(path);
    // Each awkward line goes out followed by CR LF, and loading it back must split at the same
    // places. The lone lead byte must not swallow the CR after it.
    QCOMPARE(readBytes(path), awkwardLines.join("\r\n") + "\r\n");

    StringList loaded;
    loaded.LoadFromFile(path);
    QCOMPARE(linesOf(loaded), awkwardLines);
}

void TestStringList::saveAfterLoadAndEdit_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("saved");

    // Four lines, each ending in CR LF; each row applies one edit at index.
    const QByteArray crLf("a\r\nb\r\nc\r\nd\r\n");
    QTest::addRow("unchanged") << crLf << Edit::None << 0 << crLf;
    QTest::addRow("first removed") << crLf << Edit::Remove << 0 << QByteArray("b\r\nc\r\nd\r\n");
    QTest::addRow("middle removed") << crLf << Edit::Remove << 1 << QByteArray("a\r\nc\r\nd\r\n");
    QTest::addRow("last removed") << crLf << Edit::Remove << 3 << QByteArray("a\r\nb\r\nc\r\n");
    // Moving index 1 takes b to the end: a, c, d, b.
    QTest::addRow("moved to the end")
        << crLf << Edit::MoveToEnd << 1 << QByteArray("a\r\nc\r\nd\r\nb\r\n");
    QTest::addRow("replaced") << crLf << Edit::Put << 2 << QByteArray("a\r\nb\r\nnew\r\nd\r\n");
    QTest::addRow("inserted first")
        << crLf << Edit::Insert << 0 << QByteArray("new\r\na\r\nb\r\nc\r\nd\r\n");
    // Insert at count, 4, appends.
    QTest::addRow("inserted last")
        << crLf << Edit::Insert << 4 << QByteArray("a\r\nb\r\nc\r\nd\r\nnew\r\n");
    // Every line goes out with CR LF, whatever ended it in the file.
    QTest::addRow("other breaks") << QByteArray("a\nb\r\rc\r\n\r\nd") << Edit::None << 0
                                  << QByteArray("a\r\nb\r\n\r\nc\r\n\r\nd\r\n");
    QTest::addRow("CR before CR LF")
        << QByteArray("a\r\r\nb\r\n") << Edit::None << 0 << QByteArray("a\r\n\r\nb\r\n");
    // The NUL cuts the text after "b", so c is gone from the saved file.
    QTest::addRow("cut at NUL") << QByteArray("a\r\nb\0\r\nc\r\n", 10) << Edit::None << 0
                                << QByteArray("a\r\nb\r\n");
    // The first line moves to the end, and every line, including the last one that had no break,
    // is written with CR LF.
    QTest::addRow("moved from other breaks")
        << QByteArray("a\nb\r\nc") << Edit::MoveToEnd << 0 << QByteArray("b\r\nc\r\na\r\n");
}

// Lines of a loaded file that still follow each other there are saved from the file's bytes;
// a copy taken before an edit keeps its lines.
void TestStringList::saveAfterLoadAndEdit()
{
    QFETCH(QByteArray, file);
    QFETCH(Edit, edit);
    QFETCH(int, index);
    QFETCH(QByteArray, saved);

    const QString path = m_dir.filePath(QStringLiteral("edited.txt"));
    writeBytes(path, file);
    StringList list;
    list.LoadFromFile(path);
    // Captured before the edit, to check the copy below against it.
    const QByteArrayList before = linesOf(list);
    // A copy taken before editing must not see the edit, even though both came from one load.
    const StringList copy = list;
    const Cp932String line = Cp932String::fromAscii("new");
    switch (edit) {
    case Edit::None:
        break;
    case Edit::Put:
        list.put(index, line);
        break;
    case Edit::Insert:
        list.insert(index, line);
        break;
    case Edit::Remove:
        list.remove(index);
        break;
    case Edit::MoveToEnd:
        list.add(list.at(index));
        list.remove(index);
        break;
    }
    list.SaveToFile(path);
    QCOMPARE(readBytes(path), saved);
    // The copy still reads the lines as they were loaded.
    QCOMPARE(linesOf(copy), before);
}

void TestStringList::saveReplacesLongerFile()
{
    const QString path = m_dir.filePath(QStringLiteral("longer.txt"));
    // The new text is far shorter, so any leftover tail of the old file would show.
    writeBytes(path, QByteArray(1000, 'z'));
    listOf({"x"}).SaveToFile(path);
    // Exactly three bytes: the old file is replaced in full, not overwritten at its start.
    QCOMPARE(readBytes(path), QByteArray("x\r\n"));
}

void TestStringList::saveCannotCreate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnlyParent");

    QTest::addRow("missing directory") << QStringLiteral("missing/out.txt") << false;
    // "folder" is made as a directory below, so saving to that path must fail.
    QTest::addRow("path is a directory") << QStringLiteral("folder") << false;
#ifdef KUMIRO_LINUX_CASES
    QTest::addRow("read-only directory") << QStringLiteral("readonly/out.txt") << true;
#endif
}

void TestStringList::saveCannotCreate()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnlyParent);

#ifdef KUMIRO_LINUX_CASES
    // Permission bits do not stop root, so the read-only row can only be checked unprivileged.
    if (readOnlyParent && geteuid() == 0)
        QSKIP("root writes into read-only directories");
#endif
    // Made for every row, so the last check can show a failed save never replaced the directory.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    const QString path = m_dir.filePath(name);
    const QString parent = QFileInfo(path).path();
    if (readOnlyParent) {
        QVERIFY(QDir().mkpath(parent));
        // Read and search rights only, so no file can be created inside.
        QVERIFY(QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner));
    }

    try {
        listOf({"a"}).SaveToFile(path);
        QFAIL("no FileCreateError");
    } catch (const FileCreateError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path));
    }
    // Write permission is given back so the temporary directory can be removed afterwards.
    if (readOnlyParent)
        QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No file may exist at the path after the failure.
    QVERIFY(!QFileInfo(path).isFile());
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("folder"))).isDir());
}

#ifdef KUMIRO_LINUX_CASES
void TestStringList::saveIntoReadOnlyFolder_data()
{
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("writeFails");
    // The outcome codes match the codes returned by the lambda in saveIntoReadOnlyFolder.
    QTest::addColumn<int>("outcome"); // 0 saved, 1 FileCreateError, 2 WriteError
    QTest::addColumn<bool>("sameInode");

    // With a writable folder the file is replaced by a new one, so its inode changes. With a
    // read-only folder it is rewritten in place and keeps its inode.
    QTest::addRow("writable folder: replaced atomically") << true << true << false << 0 << false;
    QTest::addRow("read-only folder: written in place") << false << true << false << 0 << true;
    QTest::addRow("read-only folder, write fails: old bytes back")
        << false << true << true << 2 << true;
    // With neither the folder nor the file writable there is nowhere to write, and FileCreateError
    // is expected.
    QTest::addRow("read-only folder and file") << false << false << false << 1 << true;
}

// Teachers share problem sets in folders where they may change files but not add them.
void TestStringList::saveIntoReadOnlyFolder()
{
    QFETCH(bool, folderWritable);
    QFETCH(bool, fileWritable);
    QFETCH(bool, writeFails);
    QFETCH(int, outcome);
    QFETCH(bool, sameInode);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/set.kmd");
    // 0x83 0x5C leads the old text so a split pair would show, and the text is longer than the 10
    // new bytes so a leftover tail would too.
    const QByteArray old = QByteArray("\x83\x5C old content that is longer than the new\r\n");
    writeBytes(path, old);
    // The parent must be searchable for the unprivileged save to reach the folder at all.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), folderWritable ? 0777 : 0555) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), fileWritable ? 0666 : 0444) == 0);
    // Reads the file's inode to tell a replacement from a rewrite in place.
    const auto inode = [&] {
        struct stat status
        {
        };
        ::stat(QFile::encodeName(path).constData(), &status);
        return status.st_ino;
    };
    // Taken before the save runs.
    const auto inodeBefore = inode();

    // Only the failing rows replace the write: the others take the program's own.
    std::optional<SeamRestorer> failingWrite;
    if (writeFails)
        failingWrite.emplace(WholeFile::setWriter([](QIODevice &file, std::string_view bytes) {
            file.write(bytes.data(), 5);
            return qint64(-1);
        }));
    // Each exception kind maps to a code compared with outcome. 3 stands for any other exception,
    // which no row expects.
    const int result = runUnprivileged([&] {
        try {
            listOf({"abcd", "ef"}).SaveToFile(path);
            return 0;
        } catch (const FileCreateError &) {
            return 1;
        } catch (const WriteError &) {
            return 2;
        } catch (...) {
            return 3;
        }
    });
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // The file must hold either the new text or the old bytes, never part of either.
    QCOMPARE(result, outcome);
    QCOMPARE(readBytes(path), outcome == 0 ? QByteArray("abcd\r\nef\r\n") : old);
    QCOMPARE(inode() == inodeBefore, sameInode);
    // No temporary or hidden file may be left beside the file.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("set.kmd")});
}
#endif

void TestStringList::shortWriteKeepsOldFile_data()
{
    QTest::addColumn<qint64>("written");
    QTest::addColumn<qint64>("reported");

    // Bytes the fake write really hands to the file, and the count it returns.
    QTest::addRow("half written") << qint64(5) << qint64(5);
    // Every byte really reaches the file, yet a count one short must still fail the save.
    QTest::addRow("all written, one reported short") << qint64(10) << qint64(9);
    QTest::addRow("nothing written, error") << qint64(0) << qint64(-1);
}

void TestStringList::shortWriteKeepsOldFile()
{
    QFETCH(qint64, written);
    QFETCH(qint64, reported);

    QTemporaryDir dir; // of its own, so that a leftover temporary file would show
    const QString path = dir.filePath(QStringLiteral("kept.txt"));
    const QByteArray old = QByteArray("\x83\x5C old content that is longer than the new\r\n");
    writeBytes(path, old);
    const QByteArrayList lines = {"abcd", "ef"}; // 10 bytes with their breaks
    const StringList list = listOf(lines);

    // Captures written and reported by reference. SeamRestorer puts the program's own writer back
    // when this function returns.
    const SeamRestorer writer = WholeFile::setWriter([&](QIODevice &file, std::string_view bytes) {
        file.write(bytes.data(), written);
        return reported;
    });
    // Any short or failed write must throw WriteError.
    QVERIFY_THROWS_EXCEPTION(WriteError, list.SaveToFile(path));
    // The file on disk is untouched, so the text went to a separate file first.
    QCOMPARE(readBytes(path), old);
    // A failed save leaves the list itself as it was.
    QCOMPARE(linesOf(list), lines);
    // That separate file is removed after the failure.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("kept.txt")});
}

void TestStringList::failedCommitIsWriteError()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("moving")));
    const QString path = m_dir.filePath(QStringLiteral("moving/out.txt"));
    const QString moved = m_dir.filePath(QStringLiteral("moved"));

    // The whole text is written, then the directory is taken away before the file can land.
    const SeamRestorer writer = WholeFile::setWriter([&](QIODevice &file, std::string_view bytes) {
        // Every byte is written and the count is true, so only the final step can fail.
        const qint64 count = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Renaming the parent away leaves the finished text with no folder to land in.
        QDir().rename(QFileInfo(path).path(), moved);
        return count;
    });
    QVERIFY_THROWS_EXCEPTION(WriteError, listOf({"a"}).SaveToFile(path));
    // The rename itself must have worked, or the row would test nothing.
    QVERIFY(QFileInfo(moved).isDir());
    // Nothing may appear at the path, and the check below shows nothing landed in the moved folder
    // either.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(moved + QStringLiteral("/out.txt")));
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, which is enough for lists and files.
QTEST_GUILESS_MAIN(TestStringList)
#include "tst_stringlist.moc"
