// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "problem/cp932codec.h"

#include <QTest>

// Checks the CP932 codec through its free functions. encodeCp932 turns a QString into a
// Cp932String, whose bytes() are compared with the expected bytes, and decodeCp932 turns those
// bytes back into text. fitsCp932 tells in advance whether a text can be encoded at all. Each
// data-driven slot has a _data method that fills the columns, and QTest runs the test method once
// per row. When encoding fails, the encoder throws a Cp932EncodeError that carries the offending
// character.
class TestCp932Codec : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void undecodableBytesShowAsReplacement();
    void linuxInputVariantsMapToWindowsCharacters();
    void characterWithoutCp932FormIsNamed_data();
    void characterWithoutCp932FormIsNamed();
};

void TestCp932Codec::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("ascii") << QStringLiteral("I have a pen.") << QByteArray("I have a pen.");
    QTest::addRow("half-width katakana")
        << QStringLiteral("ﾌｧｲﾙ") << QByteArray("\xCC\xA7\xB2\xD9");
    // In these rows the second byte of a two-byte character is 0x5C or 0x7C, the ASCII backslash
    // and vertical bar; the round trip only holds if such trail bytes stay inside their character.
    QTest::addRow("trail byte 0x5C") << QStringLiteral("ソ表") << QByteArray("\x83\x5C\x95\x5C");
    QTest::addRow("trail byte 0x7C") << QStringLiteral("ポ") << QByteArray("\x83\x7C");
    QTest::addRow("symbols") << QStringLiteral("○≒／") << QByteArray("\x81\x9B\x81\xE0\x81\x5E");
    // A null QString must give no bytes and decode back to a string that compares equal to it.
    QTest::addRow("empty") << QString() << QByteArray();
}

void TestCp932Codec::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const Cp932String encoded = encodeCp932(text);
    QCOMPARE(QByteArray::fromStdString(encoded.bytes()), bytes);
    // It decodes the encoder's own output, which was just shown equal to the expected bytes, so
    // both directions are checked against each other.
    QCOMPARE(decodeCp932(encoded), text);
}

void TestCp932Codec::undecodableBytesShowAsReplacement()
{
    // A lone lead byte at the end and a byte CP932 does not use: each shows as one U+FFFD,
    // and the text around them survives.
    const Cp932String bytes = Cp932String::fromBytes("a\xA0"
                                                     "b\x83");
    QCOMPARE(decodeCp932(bytes), QStringLiteral("a\uFFFDb\uFFFD"));
}

void TestCp932Codec::linuxInputVariantsMapToWindowsCharacters()
{
    // Input methods on Linux type WAVE DASH and MINUS SIGN where Windows has its own code points.
    QCOMPARE(encodeCp932(QStringLiteral("\u301C")).bytes(), std::string("\x81\x60"));
    QCOMPARE(encodeCp932(QStringLiteral("\u2212")).bytes(), std::string("\x81\x7C"));
}

void TestCp932Codec::characterWithoutCp932FormIsNamed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("offending");
    QTest::addRow("accented latin") << QStringLiteral("café") << uint(0xE9);
    QTest::addRow("emoji") << QStringLiteral("ok \U0001F600") << uint(0x1F600);
    QTest::addRow("byte order mark first") << QStringLiteral("\uFEFFa") << uint(0xFEFF);
    QTest::addRow("zero-width space") << QStringLiteral("a\u200Bb") << uint(0x200B);
}

void TestCp932Codec::characterWithoutCp932FormIsNamed()
{
    QFETCH(QString, text);
    QFETCH(uint, offending);
    // fitsCp932 must already report the failure before the throw is checked.
    QVERIFY(!fitsCp932(text));
    try {
        encodeCp932(text);
        QFAIL("no error for a character without a CP932 form");
    } catch (const Cp932EncodeError &error) {
        // The whole code point is compared, so the emoji row checks that a surrogate pair is
        // reported as U+1F600 and not as one of its halves.
        QCOMPARE(uint(error.offendingCharacter()), offending);
        // The message must contain the character itself: the expected uint is read as one char32_t
        // and turned into a one-character QString.
        QVERIFY(
            QString::fromUtf8(error.what())
                .contains(QString::fromUcs4(reinterpret_cast<const char32_t *>(&offending), 1)));
    }
}

QTEST_GUILESS_MAIN(TestCp932Codec)
#include "tst_cp932codec.moc"
