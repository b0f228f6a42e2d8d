// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "worksheet.h"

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
};

std::vector<Item> readItems(const StringList &lines, quint32 seed)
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
        item.english = decodeCp932(lines.at(Records::fieldLine(record, Records::English)));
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

// Lays out one item from the sheet's y and draws it when @p draw is set; returns its height, so
// that an item can be measured before it is placed and never split across pages.
qreal layOutItem(Sheet &sheet, const Item &item, int number, bool draw)
{
    QPainter &painter = sheet.painter();
    const QFont textFont = font(11);
    const QFontMetricsF metrics(textFont, sheet.device());
    const qreal width = sheet.width();
    const qreal top = sheet.y;
    const qreal gap = sheet.points(gapPoints);
    const qreal padding = sheet.points(paddingPoints);
    const qreal indent = metrics.horizontalAdvance(QStringLiteral("000. "));
    painter.setFont(textFont);

    QString question = QStringLiteral("%1. ").arg(number) + item.japanese;
    if (!item.hint.isEmpty())
        question += QStringLiteral("（%1）").arg(item.hint);
    const QRectF questionArea(0, top, width, 1e9);
    qreal y = metrics.boundingRect(questionArea, Qt::TextWordWrap, question).height() + gap;
    if (draw)
        painter.drawText(questionArea, Qt::TextWordWrap, question);

    // The head, the groups in boxes and the end, flowing onto further rows when needed.
    qreal x = indent;
    const qreal boxHeight = metrics.height() + 2 * padding;
    const auto place = [&](const QString &text, bool boxed) {
        const qreal w = std::min(metrics.horizontalAdvance(text) + 2 * padding, width - indent);
        if (x > indent && x + w > width) {
            x = indent;
            y += boxHeight + gap;
        }
        if (draw) {
            const QRectF box(x, top + y, w, boxHeight);
            if (boxed)
                painter.drawRect(box);
            painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
        x += w + (boxed ? gap : 0);
    };
    if (!item.head.isEmpty())
        place(item.head, false);
    for (const QString &group : item.groups)
        place(group, true);
    place(QStringLiteral("…"), false);
    if (!item.end.isEmpty())
        place(item.end, false);
    y += boxHeight + 2 * gap + metrics.height();
    if (draw)
        painter.drawLine(QPointF(indent, top + y), QPointF(width, top + y));
    return y + 3 * gap;
}

qreal layOutAnswer(Sheet &sheet, const Item &item, int number, bool draw)
{
    const QFont textFont = font(11);
    const QString text = QStringLiteral("%1. %2").arg(number).arg(item.english);
    const QRectF area(0, sheet.y, sheet.width(), 1e9);
    if (draw) {
        sheet.painter().setFont(textFont);
        sheet.painter().drawText(area, Qt::TextWordWrap, text);
    }
    return QFontMetricsF(textFont, sheet.device())
               .boundingRect(area, Qt::TextWordWrap, text)
               .height()
        + sheet.points(gapPoints);
}

void drawHeading(Sheet &sheet, const QString &text, qreal points, bool bold = true)
{
    const QFont headingFont = font(points, bold);
    const QRectF area(0, sheet.y, sheet.width(), 1e9);
    sheet.painter().setFont(headingFont);
    sheet.painter().drawText(area, Qt::TextWordWrap, text);
    sheet.y += QFontMetricsF(headingFont, sheet.device())
                   .boundingRect(area, Qt::TextWordWrap, text)
                   .height()
        + sheet.points(2 * gapPoints);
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
    const std::vector<Item> items = readItems(lines, seed);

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
        sheet.reserve(layOutItem(sheet, items[i], number, false));
        sheet.y += layOutItem(sheet, items[i], number, true);
    }
    if (key) {
        sheet.newPage();
        drawHeading(sheet, QStringLiteral("解答　") + title, 14);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            sheet.reserve(layOutAnswer(sheet, items[i], number, false));
            sheet.y += layOutAnswer(sheet, items[i], number, true);
        }
    }
    if (!sheet.end())
        throw WriteError();
    const QByteArray &bytes = document.data();
    WholeFile::write(pdfPath, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return static_cast<int>(items.size());
}

} // namespace Worksheet
