// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "filenamebytes.h"

namespace {

// A kept byte b (0x80 to 0xFF) becomes the unit U+DC00 + b, a lone low surrogate from U+DC80 to
// U+DCFF; for example, byte 0x82 becomes U+DC82. Bytes below 0x80 are always read as ASCII, so
// they are never kept.
constexpr char16_t kKeptByteBase = 0xDC00;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at @p at, 0 when there is none (Unicode's
// table 3-7: no overlong forms, no surrogates, nothing past U+10FFFF).
qsizetype characterLength(QByteArrayView bytes, qsizetype at)
{
    // Reads past the end as 0, so a sequence cut short fails the range or continuation test below
    // instead of reading outside the view.
    const auto byte = [&](qsizetype i) {
        return at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // These are the bounds of the second byte. E0 raises the low bound to 0xA0 (no overlong
    // forms), ED lowers the high bound to 0x9F (no surrogates), F0 raises the low bound to 0x90,
    // and F4 lowers the high bound to 0x8F (nothing past U+10FFFF). Leads C0, C1, F5 to FF and
    // lone continuation bytes fall to the final else branch.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    qsizetype length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high)
        return 0;
    // The third and fourth bytes need only be continuation bytes.
    for (qsizetype i = 2; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
    }
    return length;
}

bool isKeptByte(const QString &name, qsizetype i)
{
    const char16_t unit = name[i].unicode();
    // A unit after a high surrogate is the second half of a real character from a 4-byte sequence,
    // not a kept byte; for example, U+10080 decodes to D800 DC80.
    return unit >= kKeptByteBase + 0x80 && unit <= kKeptByteBase + 0xFF
        && (i == 0 || !name[i - 1].isHighSurrogate());
}

} // namespace

namespace FileNameBytes {

QString decode(QByteArrayView bytes)
{
    QString name;
    // Each character takes at most one UTF-16 unit per byte (four bytes give two units), so the
    // name never outgrows this reservation.
    name.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = characterLength(bytes, at);
        // Only the lead byte is kept, and decoding starts again at the next byte. A bad pair such
        // as 0x82 0xA0 becomes two kept units.
        if (length == 0) {
            name += QChar(kKeptByteBase + static_cast<unsigned char>(bytes[at]));
            ++at;
        } else {
            name += QString::fromUtf8(bytes.sliced(at, length));
            at += length;
        }
    }
    return name;
}

QByteArray encode(const QString &name)
{
    QByteArray bytes;
    // runStart is the first unit not yet converted. Each stretch between kept bytes is converted
    // whole, so its surrogate pairs stay together.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isKeptByte(name, i))
            continue;
        bytes += QStringView(name).sliced(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(name[i].unicode() - kKeptByteBase);
        runStart = i + 1;
    }
    return bytes + QStringView(name).sliced(runStart).toUtf8();
}

// Uses the same test as encode(), so this is true exactly when encode() gives back a byte that
// toUtf8() alone would not.
bool holdsKeptBytes(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isKeptByte(name, i))
            return true;
    }
    return false;
}

} // namespace FileNameBytes
