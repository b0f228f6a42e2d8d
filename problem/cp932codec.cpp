// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "cp932codec.h"

#include <QList>
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace {

// One converter per direction, opened on first use and reset before each conversion.
class Converter
{
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(
                std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts as much of [in, in + inLeft) as it can into out; returns errno of the stop, 0 when
    // done.
    int convert(const char *&in, size_t &inLeft, std::string &out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[4096];
        while (inLeft > 0) {
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(m_cd, const_cast<char **>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr - buffer);
            if (result == static_cast<size_t>(-1) && errno != E2BIG)
                return errno;
        }
        return 0;
    }

private:
    iconv_t m_cd;
};

Converter &decoder()
{
    static Converter converter("UTF-8", "CP932");
    return converter;
}

Converter &encoder()
{
    static Converter converter("CP932", "UTF-8");
    return converter;
}

// Characters that Japanese input methods on Linux produce where Windows would use the
// CP932 character of the same look; glibc maps only the Windows code points.
char32_t windowsVariant(char32_t c)
{
    switch (c) {
    case U'\u301C':
        return U'\uFF5E'; // WAVE DASH -> FULLWIDTH TILDE
    case U'\u2016':
        return U'\u2225'; // DOUBLE VERTICAL LINE -> PARALLEL TO
    case U'\u2212':
        return U'\uFF0D'; // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    case U'\u00A2':
        return U'\uFFE0'; // CENT SIGN
    case U'\u00A3':
        return U'\uFFE1'; // POUND SIGN
    case U'\u00AC':
        return U'\uFFE2'; // NOT SIGN
    case U'\u2014':
        return U'\u2015'; // EM DASH -> HORIZONTAL BAR
    default:
        return c;
    }
}

} // namespace

Cp932EncodeError::Cp932EncodeError(char32_t offending)
    : std::runtime_error(
        QStringLiteral("「%1」(U+%2) は Shift-JIS (CP932) で表せない文字です。")
            .arg(QString::fromUcs4(&offending, 1),
                QString::number(offending, 16).toUpper().rightJustified(4, QLatin1Char('0')))
            .toStdString())
    , m_offending(offending)
{
}

QString decodeCp932(const Cp932String &text)
{
    const std::string &bytes = text.bytes();
    const char *in = bytes.data();
    size_t inLeft = bytes.size();
    std::string utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    while (decoder().convert(in, inLeft, utf8) != 0) {
        // A byte that is not CP932 (or a lead byte without its trail): show it as U+FFFD.
        utf8 += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
    }
    return QString::fromStdString(utf8);
}

int cp932ByteLength(QChar decoded)
{
    const char16_t c = decoded.unicode();
    // CP932 writes YEN SIGN and OVERLINE as the single bytes 5C and 7E.
    const bool singleByte
        = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) || c == 0xFFFD || c == 0x00A5 || c == 0x203E;
    return singleByte ? 1 : 2;
}

Cp932String encodeCp932(const QString &text)
{
    // Built character by character: QString::fromUcs4 would drop a leading U+FEFF as a byte
    // order mark, and the character would pass unrefused.
    QString windows;
    windows.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        windows.append(QChar::fromUcs4(windowsVariant(c)));
    const QByteArray utf8 = windows.toUtf8();
    const char *in = utf8.constData();
    size_t inLeft = utf8.size();
    std::string out;
    if (encoder().convert(in, inLeft, out) != 0) {
        QStringDecoder toText(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString rest = toText(QByteArrayView(in, utf8.constData() + utf8.size() - in));
        throw Cp932EncodeError(rest.isEmpty() ? U'\uFFFD' : rest.toUcs4().value(0));
    }
    return Cp932String::fromBytes(out);
}

bool fitsCp932(const QString &text)
{
    try {
        encodeCp932(text);
        return true;
    } catch (const Cp932EncodeError &) {
        return false;
    }
}

Cp932String cp932(const char *utf8Literal)
{
    try {
        return encodeCp932(QString::fromUtf8(utf8Literal));
    } catch (const Cp932EncodeError &) {
        throw std::logic_error(std::string("literal has no CP932 form: ") + utf8Literal);
    }
}
