// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "jsonwriter.h"

namespace {

// Only called for points of 0x80 and above, because the caller writes ASCII itself. Example:
// U+3042 is below 0x10000, so it takes three bytes: 0xE0|3 = E3, 0x80|(0xC1&0x3F) = 81, 0x80|0x02
// = 82.
void appendUtf8(QByteArray &out, char32_t point)
{
    if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
    } else {
        if (point < 0x10000) {
            out += char(0xE0 | (point >> 12));
        } else {
            out += char(0xF0 | (point >> 18));
            out += char(0x80 | ((point >> 12) & 0x3F));
        }
        out += char(0x80 | ((point >> 6) & 0x3F));
    }
    out += char(0x80 | (point & 0x3F));
}

} // namespace

void JsonWriter::indent()
{
    // Four spaces per level, as QJsonDocument::Indented writes; the depth is the number of
    // containers still open.
    m_out.append(4 * m_depth, ' ');
}

void JsonWriter::startValue()
{
    // A value that follows its key stays on the key's line, after the ": " that key() has already
    // written.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // At depth 0 nothing goes before the top value. Inside a container, the first child gets only
    // a line break and every later one gets a comma first.
    if (m_depth > 0) {
        m_out += m_empty ? "\n" : ",\n";
        indent();
    }
    m_empty = false;
}

void JsonWriter::open(char bracket)
{
    // The bracket is itself a value of its parent, so it takes the parent's comma and indentation
    // before the depth rises.
    startValue();
    m_out += bracket;
    ++m_depth;
    m_empty = true;
}

// An empty one closes on a line of its own, as Qt writes it: "[\n    ]".
void JsonWriter::close(char bracket)
{
    // The depth drops first, so the closing bracket lines up with its opening line. Setting
    // m_empty to false makes the next sibling in the parent get a comma.
    --m_depth;
    m_out += '\n';
    indent();
    m_out += bracket;
    m_empty = false;
}

void JsonWriter::key(const char *name)
{
    startValue();
    m_out += '"';
    // The name is copied without escaping, so it must be text that needs none.
    m_out += name;
    m_out += "\": ";
    m_afterKey = true;
}

void JsonWriter::number(qint64 value)
{
    startValue();
    m_out += QByteArray::number(value);
}

// As Qt escapes: the quote, the backslash and C0 with a backslash (\b \f \n \r \t, the others
// as \u00xx), everything else as UTF-8, and a lone surrogate as \uxxxx.
void JsonWriter::string(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    const auto escaped = [&](char16_t code) {
        m_out += "\\u";
        for (const int shift : {12, 8, 4, 0})
            m_out += hex[(code >> shift) & 0xF];
    };
    startValue();
    m_out += '"';
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t code = text[i].unicode();
        if (code >= 0x80) {
            char32_t point = code;
            // A high surrogate followed by a low one is joined into one point. For example, D83D
            // and DE00 become U+1F600, which is written as four UTF-8 bytes.
            if (QChar::isHighSurrogate(code) && i + 1 < size
                && QChar::isLowSurrogate(text[i + 1].unicode())) {
                point = QChar::surrogateToUcs4(code, text[++i].unicode());
            } else if (QChar::isSurrogate(code)) {
                escaped(code);
                continue;
            }
            appendUtf8(m_out, point);
            continue;
        }
        switch (code) {
        case u'"':
            m_out += "\\\"";
            break;
        case u'\\':
            m_out += "\\\\";
            break;
        case u'\b':
            m_out += "\\b";
            break;
        case u'\f':
            m_out += "\\f";
            break;
        case u'\n':
            m_out += "\\n";
            break;
        case u'\r':
            m_out += "\\r";
            break;
        case u'\t':
            m_out += "\\t";
            break;
        default:
            if (code < 0x20)
                escaped(code);
            else
                m_out += char(code);
        }
    }
    m_out += '"';
}

QByteArray JsonWriter::take()
{
    // The closing line break matches QJsonDocument::toJson's output.
    m_out += '\n';
    return std::move(m_out);
}
