// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "cp932codec.h"

#include "cp932table.h"

#include <QList>
#include <algorithm>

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
    using namespace Cp932Table;
    const std::string &bytes = text.bytes();
    QString decoded;
    decoded.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (singleBytes[lead] != none) {
            decoded += QChar(singleBytes[lead]);
            ++at;
            continue;
        }
        const unsigned trail
            = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : 0;
        const bool pair = lead >= firstLead && lead - firstLead < leadCount && trail >= firstTrail
            && trail - firstTrail < trailCount;
        const char16_t character = pair ? doubleBytes[lead - firstLead][trail - firstTrail] : none;
        // A byte that is not CP932, or a lead byte without its trail, shows as U+FFFD and the
        // next byte is read on its own.
        decoded += QChar(character != none ? character : u'\uFFFD');
        at += character != none ? 2 : 1;
    }
    return decoded;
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
    using namespace Cp932Table;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()) * 2);
    // The table holds the characters Japanese input methods on Linux type (WAVE DASH, MINUS
    // SIGN) at the codes of the Windows characters of the same look, as iconv does.
    for (const char32_t c : text.toUcs4()) {
        const Encoded *found = std::lower_bound(std::begin(encodings), std::end(encodings), c,
            [](const Encoded &entry, char32_t wanted) { return entry.character < wanted; });
        if (found == std::end(encodings) || found->character != c)
            throw Cp932EncodeError(c);
        if (found->bytes >= 0x100)
            bytes += static_cast<char>(found->bytes >> 8);
        bytes += static_cast<char>(found->bytes & 0xFF);
    }
    return Cp932String::fromBytes(bytes);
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
