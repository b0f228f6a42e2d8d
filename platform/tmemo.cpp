// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tmemo.h"

#include "problem/cp932codec.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <numeric>
#include <optional>

namespace {

const Cp932String kLineBreak = Cp932String::fromAscii("\r\n");
constexpr char16_t kUndecodable = 0xFFFD;

// A byte that does not decode shows as U+FFFD and keeps the byte in its character's format, so
// that the byte comes back wherever the user's edits (or an undo) leave that character.
constexpr int kOriginalByte = QTextFormat::UserProperty;

// A line break is one character on the screen for CR LF, CR or LF in the bytes.
void decodeShown(const Cp932String &bytes, QString &shown, std::vector<unsigned char> &byteLengths)
{
    const QString decoded = decodeCp932(bytes);
    shown.reserve(shown.size() + decoded.size());
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const QChar c = decoded[i];
        if (c == QLatin1Char('\r') && i + 1 < decoded.size()
            && decoded[i + 1] == QLatin1Char('\n')) {
            shown += QLatin1Char('\n');
            byteLengths.push_back(2);
            ++i;
        } else if (c == QLatin1Char('\r')) {
            shown += QLatin1Char('\n');
            byteLengths.push_back(1);
        } else {
            shown += c;
            byteLengths.push_back(static_cast<unsigned char>(cp932ByteLength(c)));
        }
    }
}

Cp932String encodeShown(const QString &shown)
{
    QString text = shown;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return encodeCp932(text);
}

std::size_t byteOffset(const std::vector<unsigned char> &byteLengths, qsizetype characters)
{
    return std::accumulate(byteLengths.begin(), byteLengths.begin() + characters, std::size_t(0));
}

// The byte that the undecodable character at @p position of @p document stands for.
std::optional<char> originalByte(QTextDocument *document, qsizetype position)
{
    QTextCursor cursor(document);
    cursor.setPosition(static_cast<int>(position + 1)); // gives the format of the character before
    const QVariant byte = cursor.charFormat().property(kOriginalByte);
    if (!byte.isValid())
        return std::nullopt;
    return static_cast<char>(byte.toInt());
}

} // namespace

TMemo::TMemo(QPlainTextEdit *edit)
    : TControl(edit)
{
    setText(encodeShown(edit->toPlainText()));
}

QPlainTextEdit *TMemo::edit() const
{
    return static_cast<QPlainTextEdit *>(widget());
}

Cp932String TMemo::text() const
{
    takeUserEdits();
    return m_bytes;
}

void TMemo::setText(const Cp932String &text)
{
    m_bytes = Cp932String();
    m_shown.clear();
    m_byteLengths.clear();
    edit()->clear();
    showMore(text);
}

void TMemo::addLine(const Cp932String &line)
{
    takeUserEdits();
    const std::string &bytes = m_bytes.bytes();
    const bool atLineStart = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
    showMore(atLineStart ? line + kLineBreak : kLineBreak + line);
}

void TMemo::showMore(const Cp932String &bytes)
{
    const qsizetype from = m_shown.size();
    std::size_t byte = m_bytes.size();
    decodeShown(bytes, m_shown, m_byteLengths);
    m_bytes += bytes;

    QTextCursor end(edit()->document());
    end.movePosition(QTextCursor::End);
    qsizetype runStart = from;
    for (qsizetype i = from; i < m_shown.size(); byte += m_byteLengths[i], ++i) {
        if (m_shown[i] != kUndecodable)
            continue;
        end.insertText(m_shown.mid(runStart, i - runStart), QTextCharFormat());
        QTextCharFormat withByte;
        withByte.setProperty(kOriginalByte, static_cast<unsigned char>(m_bytes.bytes()[byte]));
        end.insertText(QString(QChar(kUndecodable)), withByte);
        runStart = i + 1;
    }
    end.insertText(m_shown.mid(runStart), QTextCharFormat());
    edit()->document()->setModified(false);
    edit()->verticalScrollBar()->setValue(edit()->verticalScrollBar()->maximum());
}

// The user's edits lie between the longest unchanged start and end of the text; only that part
// is converted, so the bytes around it stay exactly as they were. Within it, an undecodable
// character the user left in place (or brought back with an undo) gives back its byte.
void TMemo::takeUserEdits() const
{
    if (!edit()->document()->isModified())
        return;
    const QString now = edit()->toPlainText();
    const qsizetype limit = std::min(now.size(), m_shown.size());
    qsizetype head = 0;
    while (head < limit && now[head] == m_shown[head])
        ++head;
    qsizetype tail = 0;
    while (tail < limit - head && now[now.size() - 1 - tail] == m_shown[m_shown.size() - 1 - tail])
        ++tail;

    Cp932String editedBytes;
    std::vector<unsigned char> editedLengths;
    const qsizetype editedEnd = now.size() - tail;
    qsizetype runStart = head;
    const auto takeRun = [&](qsizetype runEnd) {
        const Cp932String run = encodeShown(now.mid(runStart, runEnd - runStart));
        QString shown;
        decodeShown(run, shown, editedLengths);
        editedBytes += run;
    };
    for (qsizetype i = head; i < editedEnd; ++i) {
        if (now[i] != kUndecodable)
            continue;
        const std::optional<char> byte = originalByte(edit()->document(), i);
        if (!byte)
            continue; // left to encodeShown, which names it in its error
        takeRun(i);
        editedBytes += Cp932String::fromBytes(std::string(1, *byte));
        editedLengths.push_back(1);
        runStart = i + 1;
    }
    takeRun(editedEnd);

    const std::size_t headBytes = byteOffset(m_byteLengths, head);
    const std::size_t tailStart = byteOffset(m_byteLengths, m_shown.size() - tail);
    m_bytes = m_bytes.mid(0, headBytes) + editedBytes + m_bytes.mid(tailStart);
    m_byteLengths.erase(m_byteLengths.begin() + head, m_byteLengths.end() - tail);
    m_byteLengths.insert(m_byteLengths.begin() + head, editedLengths.begin(), editedLengths.end());
    m_shown = now;
    edit()->document()->setModified(false);
}
