// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "problem/typednumber.h"

#include <QTest>
#include <climits>

class TestTypedNumber : public QObject
{
    Q_OBJECT

private slots:
    void readTypedNumber_data();
    void readTypedNumber();
};

// Each row pairs the bytes that are read with the int that is expected. Leading white space of any
// of the six kinds is skipped, and at most one sign is allowed, directly before the digits.
// Reading stops at the first non-digit. Input with no digits gives 0, and values past the int
// range are clamped to INT_MAX or INT_MIN rather than wrapped.
void TestTypedNumber::readTypedNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    QTest::addRow("digits then text") << QByteArray("12x") << 12;
    QTest::addRow("leading space") << QByteArray(" 7") << 7;
    QTest::addRow("every white space") << QByteArray(" \t\r\n\v\f42") << 42;
    QTest::addRow("stops at space") << QByteArray("12 34") << 12;
    QTest::addRow("no digits") << QByteArray("abc") << 0;
    QTest::addRow("empty") << QByteArray() << 0;
    QTest::addRow("zero") << QByteArray("0") << 0;
    QTest::addRow("minus") << QByteArray("-3") << -3;
    QTest::addRow("plus") << QByteArray("+5") << 5;
    QTest::addRow("space after sign") << QByteArray("- 3") << 0;
    QTest::addRow("two signs") << QByteArray("+-3") << 0;
    QTest::addRow("sign alone") << QByteArray("-") << 0;
    QTest::addRow("INT_MAX") << QByteArray("2147483647") << INT_MAX;
    QTest::addRow("INT_MAX + 1") << QByteArray("2147483648") << INT_MAX;
    QTest::addRow("-INT_MAX") << QByteArray("-2147483647") << -INT_MAX;
    QTest::addRow("INT_MIN") << QByteArray("-2147483648") << INT_MIN;
    QTest::addRow("INT_MIN - 1") << QByteArray("-2147483649") << INT_MIN;
    // Clamping does not depend on the length: twenty digits and four hundred digits both stop at
    // the bound, with the sign choosing which one.
    QTest::addRow("20 digits") << QByteArray("99999999999999999999") << INT_MAX;
    QTest::addRow("-20 digits") << QByteArray("-99999999999999999999") << INT_MIN;
    QTest::addRow("400 digits") << QByteArray(400, '9') << INT_MAX;
    // Leading zeros add no value, so twenty-three of them before 12 still give 12 and come nowhere
    // near the overflow rows.
    QTest::addRow("many leading zeros") << QByteArray("0000000000000000000000012") << 12;
    // These two-byte characters are not taken as digits, so nothing is read and the result is 0.
    QTest::addRow("full-width digits") << QByteArray("\x82\x50\x82\x51") << 0;
}

void TestTypedNumber::readTypedNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);

    // The leading :: picks the free function over this slot of the same name. The bytes go in
    // through std::string, so bytes that are not ASCII reach Cp932String unchanged.
    QCOMPARE(::readTypedNumber(Cp932String::fromBytes(text.toStdString())), value);
}

QTEST_GUILESS_MAIN(TestTypedNumber)
#include "tst_typednumber.moc"
