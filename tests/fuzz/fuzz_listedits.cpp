// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Edits on a loaded list, as the quiz and the editor make them: the lines and the saved bytes
// always match a plain vector of strings given the same edits. Lines of the file as read and
// lines stored since sit side by side, and saving joins them, so this is where they could mix up.
//
// Input: one byte n, then n edits of two bytes each (what, where), then the file's bytes.
#include "fuzzfile.h"
#include "problem/stringlist.h"

#include <QFile>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll().toStdString();
}

// A new line for edit number @p step: some empty, some long enough to live on the heap.
std::string newLine(int step, uint8_t where)
{
    if (where % 5 == 0)
        return {};
    return std::string(where % 40, char('a' + step % 26));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t edits = data[0] % 32;
    if (size < 1 + 2 * edits)
        return 0;
    const uint8_t *edit = data + 1;
    const QString input = fuzzFolder().filePath(QStringLiteral("input.kmd"));
    const QString output = fuzzFolder().filePath(QStringLiteral("output.kmd"));
    writeFuzzFile(input, edit + 2 * edits, size - 1 - 2 * edits);

    StringList lines;
    lines.LoadFromFile(input);
    std::vector<std::string> model;
    for (int i = 0; i < lines.count(); ++i)
        model.push_back(lines.at(i).bytes());
    const StringList asLoaded = lines;
    const std::vector<std::string> modelAsLoaded = model;

    for (size_t step = 0; step < edits; ++step, edit += 2) {
        const int count = lines.count();
        const uint8_t where = edit[1];
        const int index = count == 0 ? 0 : where % count;
        switch (edit[0] % 5) {
        case 0:
            if (count > 0) {
                lines.put(index, Cp932String::fromBytes(newLine(int(step), where)));
                model[index] = newLine(int(step), where);
            }
            break;
        case 1:
            lines.insert(where % (count + 1), Cp932String::fromBytes(newLine(int(step), where)));
            model.insert(model.begin() + where % (count + 1), newLine(int(step), where));
            break;
        case 2:
            lines.add(Cp932String::fromBytes(newLine(int(step), where)));
            model.push_back(newLine(int(step), where));
            break;
        case 3:
            if (count > 0) {
                lines.remove(index);
                model.erase(model.begin() + index);
            }
            break;
        case 4: // the quiz's move of a line behind the others
            if (count > 0) {
                lines.add(lines.at(index));
                lines.remove(index);
                model.push_back(model[index]);
                model.erase(model.begin() + index);
            }
            break;
        }
    }

    if (lines.count() != int(model.size()))
        std::abort();
    std::string expected;
    for (size_t i = 0; i < model.size(); ++i) {
        if (lines.at(int(i)).bytes() != model[i])
            std::abort();
        expected += model[i] + "\r\n";
    }
    lines.SaveToFile(output);
    if (readFile(output) != expected)
        std::abort();
    // A copy taken before the edits still has the lines it had.
    for (size_t i = 0; i < modelAsLoaded.size(); ++i) {
        if (asLoaded.at(int(i)).bytes() != modelAsLoaded[i])
            std::abort();
    }
    return 0;
}
