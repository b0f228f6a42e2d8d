// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "keptbytes.h"

#include "problem/cp932codec.h"

#include <algorithm>
#include <numeric>

KeptBytes::KeptBytes(LineBreaks breaks)
    : m_breaks(breaks)
{
}

// With OneCharacter, CR LF becomes one "\n" of 2 bytes and a lone CR one "\n" of 1 byte, so the
// bytes of "a", CR LF, "b" show as "a\nb" with lengths 1, 2, 1.
void KeptBytes::decode(const Cp932String &bytes, LineBreaks breaks, QString &shown,
    std::vector<unsigned char> &byteLengths)
{
    const QString decoded = decodeCp932(bytes);
    shown.reserve(shown.size() + decoded.size());
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const QChar c = decoded[i];
        if (breaks == LineBreaks::OneCharacter && c == QLatin1Char('\r')) {
            const bool crLf = i + 1 < decoded.size() && decoded[i + 1] == QLatin1Char('\n');
            shown += QLatin1Char('\n');
            byteLengths.push_back(crLf ? 2 : 1);
            i += crLf ? 1 : 0;
        } else {
            shown += c;
            byteLengths.push_back(static_cast<unsigned char>(cp932ByteLength(c)));
        }
    }
}

void KeptBytes::setBytes(const Cp932String &bytes)
{
    // Everything is cleared first so that append() starts from an empty text.
    m_bytes = Cp932String();
    m_shown.clear();
    m_byteLengths.clear();
    append(bytes);
}

void KeptBytes::append(const Cp932String &bytes)
{
    decode(bytes, m_breaks, m_shown, m_byteLengths);
    m_bytes += bytes;
}

// The tail is limited to what the head leaves, so the two never overlap: shown "abc" and now
// "abbc" give head 2 and tail 1, and the changed part is the one "b".
std::pair<qsizetype, qsizetype> KeptBytes::unchangedEnds(const QString &now) const
{
    const qsizetype limit = std::min(now.size(), m_shown.size());
    qsizetype head = 0;
    while (head < limit && now[head] == m_shown[head])
        ++head;
    qsizetype tail = 0;
    while (tail < limit - head && now[now.size() - 1 - tail] == m_shown[m_shown.size() - 1 - tail])
        ++tail;
    return {head, tail};
}

QStringView KeptBytes::changedPart(const QString &now) const
{
    const auto [head, tail] = unchangedEnds(now);
    return QStringView(now).mid(head, now.size() - tail - head);
}

// With OneCharacter a "\n" is encoded as CR LF and counts 2 bytes, keeping byteLengths in step
// with the bytes added.
void KeptBytes::encodeRun(QStringView run, Change &change) const
{
    if (run.isEmpty())
        return;
    QString text = run.toString();
    if (m_breaks == LineBreaks::OneCharacter)
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    change.bytes += encodeCp932(text);
    for (const QChar c : run)
        change.byteLengths.push_back(static_cast<unsigned char>(
            m_breaks == LineBreaks::OneCharacter && c == QLatin1Char('\n') ? 2
                                                                           : cp932ByteLength(c)));
}

// Each carried character keeps its own bytes and splits the stretch into runs that are encoded
// around it; the positions must be sorted and lie from head to before end.
KeptBytes::Change KeptBytes::change(const QString &now, const CarriedBytes &carried) const
{
    Change result;
    std::tie(result.head, result.tail) = unchangedEnds(now);
    const qsizetype end = now.size() - result.tail;
    qsizetype runStart = result.head;
    if (carried && end > result.head) {
        for (const auto &[position, bytes] : carried(result.head, end)) {
            encodeRun(QStringView(now).mid(runStart, position - runStart), result);
            result.bytes += bytes;
            result.byteLengths.push_back(static_cast<unsigned char>(bytes.size()));
            runStart = position + 1;
        }
    }
    encodeRun(QStringView(now).mid(runStart, end - runStart), result);
    return result;
}

// Adds up the lengths of the first characters, so it takes time in proportion to that count.
std::size_t KeptBytes::byteOffset(qsizetype characters) const
{
    return std::accumulate(
        m_byteLengths.begin(), m_byteLengths.begin() + characters, std::size_t(0));
}

Cp932String KeptBytes::bytesFor(const QString &now, const CarriedBytes &carried) const
{
    if (now == m_shown)
        return m_bytes;
    const Change c = change(now, carried);
    // Old bytes before the kept start, the new middle, and old bytes from where the kept end began
    // in the old text.
    return m_bytes.mid(0, byteOffset(c.head)) + c.bytes
        + m_bytes.mid(byteOffset(m_shown.size() - c.tail));
}

void KeptBytes::take(const QString &now, const CarriedBytes &carried)
{
    if (now == m_shown)
        return;
    // change() can throw before any member has changed, and so take() leaves the old state as it
    // was.
    const Change c = change(now, carried);
    m_bytes = m_bytes.mid(0, byteOffset(c.head)) + c.bytes
        + m_bytes.mid(byteOffset(m_shown.size() - c.tail));
    // The middle's old lengths give way to the new ones, so there is again one for each character
    // of now.
    m_byteLengths.erase(m_byteLengths.begin() + c.head, m_byteLengths.end() - c.tail);
    m_byteLengths.insert(
        m_byteLengths.begin() + c.head, c.byteLengths.begin(), c.byteLengths.end());
    m_shown = now;
}
