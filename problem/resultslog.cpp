// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "resultslog.h"

#include "cp932codec.h"

#include <QStringList>

namespace {
// Each mark is kept as text here and encoded by the writers, so read() below looks for the same
// spelling the drill wrote.
const QString kRightMark = QStringLiteral(" ○ ");
const QString kWrongMark = QStringLiteral(" X ");
const QString kIndent = QStringLiteral("   ");
const QString kSummaryMark = QStringLiteral("正答数／出題数");

} // namespace

namespace ResultsLog {

Cp932String stamp(const Cp932String &date, const Cp932String &time)
{
    return date + Cp932String::fromAscii("  ") + time;
}

Cp932String rightQuestion(const Cp932String &sentence)
{
    // Encoded once, on the first call, and reused for every later line.
    static const Cp932String mark = encodeCp932(kRightMark);
    return mark + sentence;
}

Cp932String wrongLine(const Cp932String &text)
{
    static const Cp932String mark = encodeCp932(kWrongMark);
    return mark + text;
}

Cp932String indented(const Cp932String &text)
{
    static const Cp932String mark = encodeCp932(kIndent);
    return mark + text;
}

Cp932String summary(const Cp932String &date, const Cp932String &time, int correct, int asked)
{
    static const Cp932String head
        = encodeCp932(QStringLiteral("   ") + kSummaryMark + QStringLiteral("  "));
    return stamp(date, time) + head + Cp932String::number(correct) + Cp932String::fromAscii(" / ")
        + Cp932String::number(asked);
}

Line read(const QString &line)
{
    // An empty line is told apart first: the check of line[0] further down needs at least one
    // character.
    if (line.isEmpty())
        return {Shape::Empty, {}};
    if (line.startsWith(kRightMark))
        return {Shape::RightQuestion, line.mid(kRightMark.size())};
    if (line.startsWith(kWrongMark))
        return {Shape::Wrong, line.mid(kWrongMark.size())};
    if (line.startsWith(kIndent))
        return {Shape::Indented, line.mid(kIndent.size())};
    // A stamp or date line begins with the clock's digit; a summary is also known by its mark
    // anywhere in the line.
    if (line[0].isDigit() || line.contains(kSummaryMark))
        return {Shape::StampOrSummary, line};
    return {Shape::Unknown, line};
}

ClockLine readClockLine(const QString &text)
{
    const qsizetype mark = text.indexOf(kSummaryMark);
    // With no summary mark, two blanks between the date and the time make a stamp, as in
    // "2026/12/17  9:05:07"; a date alone has none.
    if (mark < 0)
        return {text.contains(QLatin1String("  ")) ? ClockLine::Stamp : ClockLine::Date};
    // For "  2 / 3" after the mark, the split gives "  2 " and " 3", which are trimmed and read as
    // 2 and 3.
    const QStringList counts = text.mid(mark + kSummaryMark.size()).split(QLatin1Char('/'));
    bool correctRead = false;
    bool askedRead = false;
    ClockLine line {ClockLine::Summary};
    if (counts.size() == 2) {
        line.correct = counts[0].trimmed().toInt(&correctRead);
        line.asked = counts[1].trimmed().toInt(&askedRead);
    }
    // A split into other than two parts, or a part that is not a number, leaves a flag false, and
    // the line is then taken for a date.
    if (!correctRead || !askedRead)
        return {ClockLine::Date};
    return line;
}

} // namespace ResultsLog
