// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "worksheet.h"

#include "platform/cp932codec.h"
#include "problem/failures.h"
#include "problem/generator.h"
#include "problem/question.h"
#include "problem/records.h"
#include "problem/stringlist.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

namespace {

// Coordinates are points (1/72 inch) on an A4 page with 15 mm margins.
constexpr int pointsPerInch = 72;
constexpr qreal gap = 6;
constexpr qreal boxPadding = 4;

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

class Page
{
public:
    Page(QPdfWriter &writer, QPainter &painter)
        : m_writer(writer)
        , m_painter(painter)
        , m_area(painter.viewport().width() * pointsPerInch / writer.resolution(),
              painter.viewport().height() * pointsPerInch / writer.resolution())
    {
        const qreal scale = qreal(writer.resolution()) / pointsPerInch;
        m_painter.scale(scale, scale);
    }

    qreal width() const { return m_area.width(); }
    qreal y = 0;

    // Starts a new page when @p height no longer fits below y.
    void reserve(qreal height)
    {
        if (y > 0 && y + height > m_area.height()) {
            m_writer.newPage();
            y = 0;
        }
    }

    QPainter &painter() { return m_painter; }

private:
    QPdfWriter &m_writer;
    QPainter &m_painter;
    QSizeF m_area;
};

QFont font(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Lays out one item from y = 0 and draws it at @p top when @p painter is given; returns its
// height, so an item can be measured before it is placed.
qreal layOutItem(const Item &item, int number, qreal width, QPainter *painter, qreal top)
{
    const QFont textFont = font(11);
    const QFontMetricsF metrics(textFont);
    const qreal indent = metrics.horizontalAdvance(QStringLiteral("000. "));
    const qreal lineHeight = metrics.height();
    if (painter)
        painter->setFont(textFont);

    QString question = QStringLiteral("%1. ").arg(number) + item.japanese;
    if (!item.hint.isEmpty())
        question += QStringLiteral("（%1）").arg(item.hint);
    const QRectF questionArea(0, top, width, 1e6);
    const QRectF questionRect = metrics.boundingRect(questionArea, Qt::TextWordWrap, question);
    if (painter)
        painter->drawText(questionArea, Qt::TextWordWrap, question);
    qreal y = questionRect.height() + gap;

    // The head, the groups in boxes and the end, flowing onto further rows when needed.
    qreal x = indent;
    const qreal boxHeight = lineHeight + 2 * boxPadding;
    const auto place = [&](const QString &text, bool boxed) {
        const qreal textWidth
            = std::min(metrics.horizontalAdvance(text), width - indent - 2 * boxPadding);
        const qreal w = textWidth + (boxed ? 2 * boxPadding : 0);
        if (x > indent && x + w > width) {
            x = indent;
            y += boxHeight + gap;
        }
        if (painter) {
            const QRectF box(x, top + y, w, boxHeight);
            if (boxed)
                painter->drawRect(box);
            painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
        x += w + gap;
    };
    if (!item.head.isEmpty())
        place(item.head, false);
    for (const QString &group : item.groups)
        place(group, true);
    place(QStringLiteral("…"), false);
    if (!item.end.isEmpty())
        place(item.end, false);
    y += boxHeight + 2 * gap + lineHeight;
    if (painter)
        painter->drawLine(QPointF(indent, top + y), QPointF(width, top + y));
    return y + 3 * gap;
}

qreal layOutAnswer(const Item &item, int number, qreal width, QPainter *painter, qreal top)
{
    const QFont textFont = font(11);
    const QString text = QStringLiteral("%1. %2").arg(number).arg(item.english);
    const QRectF area(0, top, width, 1e6);
    if (painter) {
        painter->setFont(textFont);
        painter->drawText(area, Qt::TextWordWrap, text);
    }
    return QFontMetricsF(textFont).boundingRect(area, Qt::TextWordWrap, text).height() + gap;
}

void drawHeading(Page &page, const QString &text, qreal points)
{
    QPainter &painter = page.painter();
    painter.setFont(font(points, true));
    const QRectF area(0, page.y, page.width(), 1e6);
    const QRectF used = painter.boundingRect(area, Qt::TextWordWrap, text);
    painter.drawText(area, Qt::TextWordWrap, text);
    page.y += used.height() + 2 * gap;
}

} // namespace

namespace Worksheet {

int writeFile(const QString &problemPath, const QString &pdfPath, quint32 seed, bool key)
{
    StringList lines;
    lines.LoadFromFile(problemPath);
    const QString title = lines.count() > 0 ? decodeCp932(lines.at(0)) : QString();
    const std::vector<Item> items = readItems(lines, seed);

    QPdfWriter writer(pdfPath);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("kumiro-convert"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        throw FileCreateError(pdfPath);
    Page page(writer, painter);

    drawHeading(page, title, 16);
    painter.setFont(font(11));
    const QString nameLine = QStringLiteral("名前 ________________________　　日付 ____________");
    painter.drawText(QRectF(0, page.y, page.width(), 30), Qt::TextSingleLine, nameLine);
    page.y += 30 + 2 * gap;

    for (std::size_t i = 0; i < items.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        page.reserve(layOutItem(items[i], number, page.width(), nullptr, 0));
        page.y += layOutItem(items[i], number, page.width(), &painter, page.y);
    }
    if (key) {
        writer.newPage();
        page.y = 0;
        drawHeading(page, QStringLiteral("解答　") + title, 14);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            page.reserve(layOutAnswer(items[i], number, page.width(), nullptr, 0));
            page.y += layOutAnswer(items[i], number, page.width(), &painter, page.y);
        }
    }
    if (!painter.end())
        throw WriteError();
    if (!QFileInfo(pdfPath).isFile())
        throw FileCreateError(pdfPath);
    return static_cast<int>(items.size());
}

} // namespace Worksheet
