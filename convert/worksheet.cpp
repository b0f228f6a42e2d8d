// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "worksheet.h"

#include "problem/alternatives.h"
#include "problem/cp932codec.h"
#include "problem/failures.h"
#include "problem/generator.h"
#include "problem/question.h"
#include "problem/records.h"
#include "problem/stringlist.h"
#include "problem/wholefile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int pointsPerInch = 72;
constexpr qreal gapPoints = 6;
constexpr qreal paddingPoints = 4;

struct Item
{
    QString japanese;
    QString hint;
    QString head;
    QStringList groups; // shuffled
    QString end;
    QString english;
    QStringList alternatives; // accepted besides the English line
};

std::vector<Item> readItems(const StringList &lines, const Alternatives &alternatives, quint32 seed)
{
    Generator generator(seed);
    std::vector<Item> items;
    const int records = Records::quizCount(lines.count());
    for (int record = 0; record < records; ++record) {
        Item item;
        const Question::JapaneseLine japanese
            = Question::splitHint(lines.at(Records::fieldLine(record, Records::Japanese)));
        item.japanese = decodeCp932(japanese.sentence);
        if (!(japanese.hint == japanese.sentence))
            item.hint = decodeCp932(japanese.hint);
        const Cp932String &english = lines.at(Records::fieldLine(record, Records::English));
        item.english = decodeCp932(english);
        for (const Cp932String &sentence :
            alternatives.of(lines.at(Records::fieldLine(record, Records::Japanese)), english))
            item.alternatives << decodeCp932(sentence);
        item.head = decodeCp932(lines.at(Records::fieldLine(record, Records::Head)));
        item.end = decodeCp932(lines.at(Records::fieldLine(record, Records::End))).trimmed();
        for (int choice = 1; choice <= Records::choiceCount; ++choice) {
            const Cp932String group = lines.at(Records::choiceLine(record, choice));
            if (!group.empty())
                item.groups << decodeCp932(group);
        }
        // Fisher-Yates with the program's kind of generator: the same seed, the same worksheet.
        for (qsizetype i = item.groups.size() - 1; i > 0; --i)
            item.groups.swapItemsAt(i, generator.draw() % (i + 1));
        items.push_back(item);
    }
    return items;
}

// Lengths are given in points (1/72 inch) and drawn in the writer's device units.
class Sheet
{
public:
    explicit Sheet(QPdfWriter &writer)
        : m_writer(writer)
        , m_unit(writer.resolution() / qreal(pointsPerInch))
    {
    }

    bool begin() { return m_painter.begin(&m_writer); }
    bool end() { return m_painter.end(); }
    QPainter &painter() { return m_painter; }
    QPaintDevice *device() { return &m_writer; }
    qreal points(qreal length) const { return length * m_unit; }
    qreal width() const { return m_painter.viewport().width(); }
    qreal pageHeight() const { return m_painter.viewport().height(); }
    qreal y = 0;

    /** Starts a new page when @p height no longer fits below y. */
    void reserve(qreal height)
    {
        if (y > 0 && y + height > m_painter.viewport().height())
            newPage();
    }
    void newPage()
    {
        m_writer.newPage();
        y = 0;
    }

private:
    QPdfWriter &m_writer;
    QPainter m_painter;
    qreal m_unit;
};

QFont font(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A stretch of the sheet that is never split: a line of text, a row of boxes, a rule. An item is
// kept whole on its page when it fits on one; a longer one breaks between its blocks.
struct Block
{
    qreal height = 0;
    std::function<void(QPainter &, qreal top)> draw;
};

// Lines break between words, and inside a word only where it is wider than the line.
QTextOption wrapping(Qt::Alignment alignment = Qt::AlignLeft)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// @p text wrapped to @p width from the top left of @p at, drawn when @p painter is given;
// returns its height.
qreal drawWrapped(QPaintDevice *device, QPainter *painter, const QString &text,
    const QFont &textFont, qreal width, QPointF at = {})
{
    QTextLayout layout(text, textFont, device);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    if (painter)
        layout.draw(painter, at);
    return height;
}

// Text wrapped to @p width, one block a line, the last followed by @p gapAfter.
std::vector<Block> textBlocks(
    Sheet &sheet, const QString &text, const QFont &textFont, qreal width, qreal gapAfter)
{
    auto layout = std::make_shared<QTextLayout>(text, textFont, sheet.device());
    layout->setTextOption(wrapping());
    layout->beginLayout();
    std::vector<QTextLine> lines;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        lines.push_back(line);
    }
    layout->endLayout();
    std::vector<Block> blocks;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const QTextLine line = lines[k];
        const qreal height = line.height() + (k + 1 == lines.size() ? gapAfter : 0);
        blocks.push_back({height, [layout, line](QPainter &painter, qreal top) {
                              line.draw(&painter, QPointF(0, top - line.y()));
                          }});
    }
    return blocks;
}

// Lays out one item: the question, the head, the groups in boxes and the end flowing onto
// further rows when needed (a group wider than the sheet wraps inside its box), and a rule.
std::vector<Block> itemBlocks(Sheet &sheet, const Item &item, int number)
{
    const QFont textFont = font(11);
    const QFontMetricsF metrics(textFont, sheet.device());
    const qreal width = sheet.width();
    const qreal gap = sheet.points(gapPoints);
    const qreal padding = sheet.points(paddingPoints);
    const qreal indent = metrics.horizontalAdvance(QStringLiteral("000. "));

    QString question = QStringLiteral("%1. ").arg(number) + item.japanese;
    if (!item.hint.isEmpty())
        question += QStringLiteral("（%1）").arg(item.hint);
    std::vector<Block> blocks = textBlocks(sheet, question, textFont, width, gap);

    struct Piece
    {
        QString text;
        bool boxed;
        bool wrapped; // wider than a row: on several lines inside its box
        QRectF box; // from the row's top
    };
    std::vector<Piece> row;
    qreal x = indent;
    qreal rowHeight = 0;
    const auto endRow = [&] {
        blocks.push_back(
            {rowHeight + gap, [row, textFont, padding](QPainter &painter, qreal top) {
                 painter.setFont(textFont);
                 for (const Piece &piece : row) {
                     const QRectF box = piece.box.translated(0, top);
                     if (piece.boxed)
                         painter.drawRect(box);
                     if (piece.wrapped)
                         drawWrapped(painter.device(), &painter, piece.text, textFont,
                             box.width() - 2 * padding, box.topLeft() + QPointF(padding, padding));
                     else
                         painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, piece.text);
                 }
             }});
        row.clear();
        x = indent;
        rowHeight = 0;
    };
    const auto place = [&](const QString &text, bool boxed) {
        const qreal room = width - indent;
        const bool wrapped = metrics.horizontalAdvance(text) + 2 * padding > room;
        const qreal w = wrapped ? room : metrics.horizontalAdvance(text) + 2 * padding;
        const qreal h = 2 * padding
            + (wrapped ? drawWrapped(sheet.device(), nullptr, text, textFont, w - 2 * padding)
                       : metrics.height());
        if (x > indent && x + w > width)
            endRow();
        row.push_back({text, boxed, wrapped, QRectF(x, 0, w, h)});
        rowHeight = std::max(rowHeight, h);
        x += w + (boxed ? gap : 0);
    };
    if (!item.head.isEmpty())
        place(item.head, false);
    for (const QString &group : item.groups)
        place(group, true);
    place(QStringLiteral("…"), false);
    if (!item.end.isEmpty())
        place(item.end, false);
    endRow();
    const qreal lineAt = gap + metrics.height();
    blocks.push_back({lineAt + 3 * gap, [indent, width, lineAt](QPainter &painter, qreal top) {
                          painter.drawLine(
                              QPointF(indent, top + lineAt), QPointF(width, top + lineAt));
                      }});
    return blocks;
}

// Places @p blocks from the sheet's y: whole on one page when they fit on one, else broken
// between blocks. A block taller than a page cannot be shown whole: the record (number 0: the
// heading) is named.
void place(Sheet &sheet, const std::vector<Block> &blocks, int number)
{
    qreal total = 0;
    for (const Block &block : blocks) {
        if (block.height > sheet.pageHeight())
            throw Failure(
                (number > 0 ? QStringLiteral("問題 %1 の").arg(number) : QStringLiteral("題名の"))
                + QStringLiteral("語句が長すぎて、プリントの 1 ページに入りません。"));
        total += block.height;
    }
    sheet.reserve(total);
    for (const Block &block : blocks) {
        sheet.reserve(block.height);
        block.draw(sheet.painter(), sheet.y);
        sheet.y += block.height;
    }
}

void drawHeading(Sheet &sheet, const QString &text, qreal points, bool bold = true)
{
    const QFont headingFont = font(points, bold);
    sheet.painter().setFont(headingFont);
    place(
        sheet, textBlocks(sheet, text, headingFont, sheet.width(), sheet.points(2 * gapPoints)), 0);
}

} // namespace

namespace Worksheet {

QString defaultInstruction()
{
    return QStringLiteral("日本語の意味になるように、次の語句を並べかえなさい。");
}

int writeFile(const QString &problemPath, const QString &pdfPath, quint32 seed, bool key,
    const QString &instruction)
{
    StringList lines;
    lines.LoadFromFile(problemPath);
    const QString title = lines.count() > 0 ? decodeCp932(lines.at(0)) : QString();
    const std::vector<Item> items = readItems(lines, Alternatives::readBeside(problemPath), seed);

    // The document is made in memory and saved as problem files are, so a worksheet that fails
    // part-way never replaces one the teacher already has.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    QPdfWriter writer(&document);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("kumiro-convert"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    Sheet sheet(writer);
    if (!sheet.begin())
        throw WriteError();

    drawHeading(sheet, title, 16);
    if (!instruction.isEmpty())
        drawHeading(sheet, instruction, 11, false);
    drawHeading(sheet, QStringLiteral("名前 ________________________　　日付 ____________"), 11);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        place(sheet, itemBlocks(sheet, items[i], number), number);
    }
    if (key) {
        sheet.newPage();
        drawHeading(sheet, QStringLiteral("解答　") + title, 14);
        sheet.painter().setFont(font(11));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            // The accepted sentences under the English line, kept on its page with it.
            QStringList answers {QStringLiteral("%1. %2").arg(number).arg(items[i].english)};
            for (const QString &sentence : items[i].alternatives)
                answers << QStringLiteral("　　別解: %1").arg(sentence);
            std::vector<Block> blocks;
            for (qsizetype k = 0; k < answers.size(); ++k) {
                const qreal gap = k + 1 == answers.size() ? sheet.points(gapPoints) : 0;
                for (Block &block : textBlocks(sheet, answers[k], font(11), sheet.width(), gap))
                    blocks.push_back(std::move(block));
            }
            place(sheet, blocks, number);
        }
    }
    if (!sheet.end())
        throw WriteError();
    const QByteArray &bytes = document.data();
    WholeFile::write(pdfPath, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return static_cast<int>(items.size());
}

} // namespace Worksheet
