// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "carriedbytes.h"

#include "problem/cp932codec.h"
#include "keptbytes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// UserProperty is the first property id Qt leaves free for applications.
constexpr int kCarriedBytes = QTextFormat::UserProperty;

// A format holding one character's raw CP932 bytes.
QTextCharFormat carrying(const Cp932String &bytes)
{
    QTextCharFormat format;
    format.setProperty(kCarriedBytes, QByteArray::fromStdString(bytes.bytes()));
    return format;
}

// A character typed next to one that carries bytes takes over its format; the bytes count only
// for the character they show as.
bool showsAs(const Cp932String &bytes, QChar c)
{
    // The bytes are decoded with line breaks kept as text, and only one character equal to c
    // matches. A neighbour that inherited the format is therefore not reported.
    QString shown;
    std::vector<unsigned char> lengths;
    KeptBytes::decode(bytes, KeptBytes::LineBreaks::AsText, shown, lengths);
    return shown.size() == 1 && shown[0] == c;
}

} // namespace

void insertCp932(QTextCursor &cursor, const Cp932String &bytes)
{
    QString shown;
    std::vector<unsigned char> lengths;
    // lengths holds each shown character's byte count, and offset adds them up to find where each
    // character's own bytes begin.
    KeptBytes::decode(bytes, KeptBytes::LineBreaks::OneCharacter, shown, lengths);
    // One edit block, so a single undo removes the whole insertion.
    cursor.beginEditBlock();
    qsizetype runStart = 0;
    std::size_t offset = 0;
    for (qsizetype i = 0; i < shown.size(); offset += lengths[i], ++i) {
        const QChar c = shown[i];
        if (c.unicode() < 0x80)
            continue; // ASCII, line breaks included, has one code
        const Cp932String own = bytes.mid(offset, lengths[i]);
        // A character that encodes back to exactly its own bytes needs nothing carried. U+FFFD,
        // characters CP932 cannot hold, and bytes that encode differently all get their bytes
        // carried.
        if (c.unicode() != 0xFFFD && fitsCp932(QString(c)) && encodeCp932(QString(c)) == own)
            continue;
        // The pending run is inserted with an empty format, so it does not take on a neighbour's
        // carried bytes.
        cursor.insertText(shown.mid(runStart, i - runStart), QTextCharFormat());
        cursor.insertText(QString(c), carrying(own));
        runStart = i + 1;
    }
    cursor.insertText(shown.mid(runStart), QTextCharFormat());
    cursor.endEditBlock();
}

std::vector<std::pair<qsizetype, Cp932String>> carriedBytes(
    const QTextDocument &document, qsizetype from, qsizetype to)
{
    std::vector<std::pair<qsizetype, Cp932String>> result;
    // Starts at the block that holds from and walks on while blocks begin before to.
    for (QTextBlock block = document.findBlock(static_cast<int>(from));
         block.isValid() && block.position() < to; block = block.next()) {
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QTextFragment fragment = fragments.fragment();
            const QVariant carried = fragment.charFormat().property(kCarriedBytes);
            if (!carried.isValid())
                continue;
            const Cp932String bytes = Cp932String::fromBytes(carried.toByteArray().toStdString());
            const QString text = fragment.text();
            // The fragment is clipped to [from, to), so positions outside the selection are never
            // reported.
            const qsizetype start = std::max<qsizetype>(from, fragment.position());
            const qsizetype end = std::min<qsizetype>(to, fragment.position() + text.size());
            for (qsizetype position = start; position < end; ++position) {
                if (showsAs(bytes, text[position - fragment.position()]))
                    result.emplace_back(position, bytes);
            }
        }
    }
    return result;
}

Cp932String selectedCp932(const QTextCursor &cursor)
{
    const qsizetype from = cursor.selectionStart();
    QString text = cursor.selectedText();
    // Qt gives paragraph breaks as U+2029. They become "\n" here and "\r\n" when encoded.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    Cp932String result;
    qsizetype runStart = 0;
    const auto encodeRun = [&](qsizetype runEnd) {
        QString run = text.mid(runStart, runEnd - runStart);
        result += encodeCp932(run.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    };
    for (const auto &[position, bytes] :
        carriedBytes(*cursor.document(), from, from + text.size())) {
        // Text between carried positions is encoded, and each carried position gives its own
        // bytes. For "aXb" with X carried at from+1, the result is "a", then X's bytes, then "b".
        encodeRun(position - from);
        result += bytes;
        runStart = position - from + 1;
    }
    encodeRun(text.size());
    return result;
}
