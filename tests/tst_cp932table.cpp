// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The CP932 table against glibc's iconv, which it was made from: every single byte and every
// pair of bytes decoded, and every character of the Basic Multilingual Plane encoded, must come
// out as iconv makes them. Linux only, where iconv is.
#include "problem/cp932codec.h"

#include <QTest>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace {

class Iconv
{
public:
    Iconv(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~Iconv() { iconv_close(m_cd); }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool opened() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    /** All of @p in converted, or nothing when iconv stops before its end. */
    std::optional<std::string> whole(std::string_view in) const
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *from = const_cast<char *>(in.data());
        std::size_t fromLeft = in.size();
        char out[16];
        char *to = out;
        std::size_t toLeft = sizeof out;
        if (iconv(m_cd, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1)
            || fromLeft != 0)
            return std::nullopt;
        return std::string(out, to);
    }

private:
    iconv_t m_cd;
};

// How the program has always read bytes with iconv: what converts, converts; a byte where it
// stops shows as U+FFFD and reading goes on with the next byte.
QString iconvDecoded(const Iconv &decoder, std::string_view bytes)
{
    QString decoded;
    for (std::size_t at = 0; at < bytes.size();) {
        std::optional<std::string> utf8;
        std::size_t length = 1;
        for (; length <= 2 && at + length <= bytes.size(); ++length)
            if ((utf8 = decoder.whole(bytes.substr(at, length))))
                break;
        decoded += utf8 ? QString::fromStdString(*utf8) : QStringLiteral("\uFFFD");
        at += utf8 ? length : 1;
    }
    return decoded;
}

} // namespace

class TestCp932Table : public QObject
{
    Q_OBJECT

private slots:
    void everyByteAndPairDecodesAsIconvDecodesIt();
    void everyCharacterEncodesAsIconvEncodesIt();
};

void TestCp932Table::everyByteAndPairDecodesAsIconvDecodesIt()
{
    const Iconv decoder("UTF-8", "CP932");
    QVERIFY(decoder.opened());
    for (int first = 0; first < 0x100; ++first) {
        const std::string single(1, char(first));
        QCOMPARE(decodeCp932(Cp932String::fromBytes(single)), iconvDecoded(decoder, single));
        for (int second = 0; second < 0x100; ++second) {
            const std::string pair {char(first), char(second)};
            const QString decoded = decodeCp932(Cp932String::fromBytes(pair));
            if (decoded != iconvDecoded(decoder, pair))
                QFAIL(qPrintable(QStringLiteral("%1 %2: %3 against iconv's %4")
                                     .arg(first, 2, 16)
                                     .arg(second, 2, 16)
                                     .arg(decoded, iconvDecoded(decoder, pair))));
        }
    }
}

void TestCp932Table::everyCharacterEncodesAsIconvEncodesIt()
{
    const Iconv encoder("CP932", "UTF-8");
    QVERIFY(encoder.opened());
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue; // surrogates are no characters
        const QString text {QChar(char16_t(c))};
        const std::optional<std::string> expected = encoder.whole(text.toStdString());
        std::optional<std::string> bytes;
        try {
            bytes = encodeCp932(text).bytes();
        } catch (const Cp932EncodeError &error) {
            QCOMPARE(error.offendingCharacter(), c);
        }
        if (bytes != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1 encodes differently from iconv").arg(c, 4, 16)));
    }
}

QTEST_GUILESS_MAIN(TestCp932Table)
#include "tst_cp932table.moc"
