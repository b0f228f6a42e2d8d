// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "problem/sjis.h"

#include <QTest>

// Each slot pair is a data-driven test: the _data slot adds named rows, and the slot of the same
// name fetches one row per run and compares a single Sjis call against it.
class TestSjis : public QObject
{
    Q_OBJECT

private slots:
    void isLeadByte_data();
    void isLeadByte();
    void findSingleByte_data();
    void findSingleByte();
    void upperAsciiByte_data();
    void upperAsciiByte();
};

// The rows bracket both lead-byte ranges the code is expected to keep, 0x81 to 0x9F and 0xE0 to
// 0xFC, with the byte just outside each end. 0x5C stands for plain ASCII and 0xDF for half-width
// katakana, which is single-byte.
void TestSjis::isLeadByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("lead");

    QTest::addRow("0x5C") << 0x5C << false;
    QTest::addRow("0x80") << 0x80 << false;
    QTest::addRow("0x81") << 0x81 << true;
    QTest::addRow("0x9F") << 0x9F << true;
    QTest::addRow("0xA0") << 0xA0 << false;
    QTest::addRow("0xDF half-width katakana") << 0xDF << false;
    QTest::addRow("0xE0") << 0xE0 << true;
    QTest::addRow("0xFC") << 0xFC << true;
    QTest::addRow("0xFD") << 0xFD << false;
}

void TestSjis::isLeadByte()
{
    QFETCH(int, byte);
    QFETCH(bool, lead);

    // Bytes are stored as int in the table and narrowed here, so values above 0x7F reach the
    // function as unsigned bytes rather than negative chars.
    QCOMPARE(Sjis::isLeadByte(static_cast<unsigned char>(byte)), lead);
}

// from is a byte offset where the scan starts, and found is the expected offset, with -1 for no
// match.
void TestSjis::findSingleByte_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("marker");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("found");

    QTest::addRow("first byte") << QByteArray("/abc") << '/' << 0 << 0;
    QTest::addRow("last byte") << QByteArray("abc|") << '|' << 0 << 3;
    QTest::addRow("after hiragana") << QByteArray("\x82\xA0/") << '/' << 0 << 2;
    // A marker byte that is the trail of a double-byte character must not be reported, because the
    // scan steps over each lead byte together with its trail.
    QTest::addRow("trail of po is no bar") << QByteArray("\x83\x7C") << '|' << 0 << -1;
    QTest::addRow("bar after po") << QByteArray("\x83\x7C|") << '|' << 0 << 2;
    QTest::addRow("trail of so is no backslash")
        << QByteArray("\x83\x5C\x95\x5C") << '\\' << 0 << -1;
    QTest::addRow("backslash after hyo") << QByteArray("\x95\x5C\\") << '\\' << 0 << 2;
    QTest::addRow("full-width slash") << QByteArray("\x81\x5E") << '/' << 0 << -1;
    QTest::addRow("half-width katakana then slash") << QByteArray("\xB1\xDE\xDF/") << '/' << 0 << 3;
    // 0x81 is a lead byte, so the first slash is taken as its trail and the match is the second
    // slash, at 2.
    QTest::addRow("lead byte takes any trail") << QByteArray("\x81//") << '/' << 0 << 2;
    QTest::addRow("not-lead 0xA0 then slash") << QByteArray("\xA0/") << '/' << 0 << 1;
    QTest::addRow("lead byte alone at end") << QByteArray("ab\x83") << '|' << 0 << -1;
    QTest::addRow("from skips earlier markers") << QByteArray("a/b/c") << '/' << 2 << 3;
    // Starting at 1 puts the scan on the lead byte, so its trail 0x7C is skipped and the bar at 3
    // is found.
    QTest::addRow("from a character start") << QByteArray("/\x83\x7C|") << '|' << 1 << 3;
    QTest::addRow("from at end") << QByteArray("a/") << '/' << 2 << -1;
    QTest::addRow("from beyond end") << QByteArray("a/") << '/' << 5 << -1;
    QTest::addRow("empty text") << QByteArray() << '/' << 0 << -1;
}

void TestSjis::findSingleByte()
{
    QFETCH(QByteArray, text);
    QFETCH(char, marker);
    QFETCH(int, from);
    QFETCH(int, found);

    const std::size_t pos
        = Sjis::findSingleByte(Cp932String::fromBytes(text.toStdString()), marker, from);
    // Sjis::npos is returned for no match, so a negative expected offset is mapped to it before
    // comparing.
    QCOMPARE(pos, found < 0 ? Sjis::npos : std::size_t(found));
}

void TestSjis::upperAsciiByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("upper");

    // Only bytes a to z change; the rows just below a and just above z, and every byte above 0x7F,
    // must come back unchanged.
    QTest::addRow("a") << int('a') << int('A');
    QTest::addRow("z") << int('z') << int('Z');
    QTest::addRow("backquote before a") << 0x60 << 0x60;
    QTest::addRow("brace after z") << 0x7B << 0x7B;
    QTest::addRow("already upper") << int('Q') << int('Q');
    QTest::addRow("digit") << int('5') << int('5');
    // Latin-1 would make 0xE1 (here a lead byte) into 0xC1 (here the katakana ﾁ).
    QTest::addRow("0xE1") << 0xE1 << 0xE1;
    QTest::addRow("half-width katakana") << 0xB1 << 0xB1;
}

void TestSjis::upperAsciiByte()
{
    QFETCH(int, byte);
    QFETCH(int, upper);

    QCOMPARE(int(Sjis::upperAsciiByte(static_cast<unsigned char>(byte))), upper);
}

QTEST_GUILESS_MAIN(TestSjis)
#include "tst_sjis.moc"
