// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "records.h"

#include "stringlist.h"

#include <QtGlobal>
#include <algorithm>
#include <limits>

namespace Records {

int quizCount(int lineCount)
{
    return (lineCount - 1) / linesPerRecord;
}

int firstLine(int record)
{
    return 1 + linesPerRecord * record;
}

int fieldLine(int record, Field field)
{
    return firstLine(record) + field;
}

int choiceLine(int record, int choice)
{
    Q_ASSERT(choice >= 1 && choice <= choiceCount);
    // Choice 1 stands two lines after the record's first line.
    return firstLine(record) + 1 + choice;
}

int editorCount(int lineCount)
{
    return (lineCount - lineCount % linesPerRecord) / linesPerRecord;
}

int editorNumber(int line)
{
    return line / linesPerRecord + 1;
}

int editorLastLine(int lineCount)
{
    return lineCount - lineCount % linesPerRecord - (linesPerRecord - 1);
}

int drillBudget(int drillSize, int lineCount, int extraLines)
{
    // Below the full size, drillSize * linesPerRecord stays under lineCount, so only the low end
    // needs clamping. The product is computed in 64 bits so that a very negative size cannot
    // overflow.
    if (drillSize >= lineCount / linesPerRecord)
        return lineCount;
    const qint64 budget = qint64(linesPerRecord) * drillSize + extraLines;
    return static_cast<int>(std::max<qint64>(budget, std::numeric_limits<int>::min()));
}

void moveToEnd(StringList &lines, int line)
{
    // Each removal brings the record's next line to @p line, so the record arrives at the end in
    // its own order.
    for (int i = 0; i < linesPerRecord; ++i) {
        lines.add(lines.at(line));
        lines.remove(line);
    }
}

void moveBack(StringList &lines, int line)
{
    // Inserting the last line at @p line shifts the old last line one place, hence last + 1.
    // Taking the record's lines from the back keeps their order, so this undoes moveToEnd() while
    // the record is still the last one.
    for (int i = 0; i < linesPerRecord; ++i) {
        const int last = lines.count() - 1;
        lines.insert(line, lines.at(last));
        lines.remove(last + 1);
    }
}

} // namespace Records
