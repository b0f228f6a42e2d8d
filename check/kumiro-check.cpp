// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// kumiro-check: tells a problem file's writer which records no student can answer correctly,
// and which sentences of its companion file no student can build.
#include "commandlinetool.h"
#include "console.h"
#include "filecheck.h"
#include "jsonreport.h"
#include "librarysearch.h"
#include "problem/failures.h"
#include "textreport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

using Console::print;
using Console::write;

// The status only rises over the files. Findings raise it to 1 through std::max, so a later file
// with findings cannot lower a 2 that an unreadable file has already set.
enum ExitStatus {
    AllAnswerable = 0,
    SomeUnanswerable = 1,
    UnreadableOrMisused = CommandLineTool::misuseStatus,
};

const char *const usageLine = "使い方: kumiro-check [--json] [--] ファイル...\n";

// Follows the usage line.
const char *const help
    = "問題ファイルごとに、タイトル、クイズとエディタが数える問題数、正しく答えられない問題と\n"
      "注意を表示します。問題ファイルの別解のファイル（名前.kmd.alt）があれば、\n"
      "その別解も語群から組み立てられるか確かめます。\n"
      "  --json      結果を JSON で表示します\n"
      "  -h, --help  この説明を表示します\n"
      "  --version   バージョンを表示します\n"
      "  --          後に続く引数を、- で始まっていてもファイル名とします\n"
      "終了コード: 0 すべての問題に答えられる、\n"
      "            1 答えられない問題か組み立てられない別解がある、\n"
      "            2 読めないファイル（別解のファイルを含む）がある、または使い方の誤り\n";

} // namespace

int main(int argc, char *argv[])
{
    LibrarySearch::limitToProgramAndSystem();
    QCoreApplication application(argc, argv);
    const CommandLineTool tool("kumiro-check", usageLine, help);
    bool json = false;
    // Returns false for anything but --json, which leaves every other argument to the tool's own
    // reading.
    const auto readOption = [&json](const QStringList &arguments, qsizetype &i) {
        if (arguments[i] != QLatin1String("--json"))
            return false;
        json = true;
        return true;
    };
    const CommandLineTool::Request request = tool.read(Console::arguments(argc, argv), readOption);
    // Requests other than a run, such as help or version, are answered and the program ends
    // without checking anything.
    if (request.kind != CommandLineTool::Request::Kind::Run)
        return tool.answer(request);
    const QStringList &paths = request.operands;
    if (paths.isEmpty())
        return tool.misuse(QStringLiteral("ファイルを指定してください。"));

    int status = AllAnswerable;
    QJsonArray files;
    // Every file is checked even after one fails, so a single run reports on all the files it was
    // given.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString &path = paths[i];
        try {
            const FileReport report = FileCheck::checkFile(path);
            if (!report.unanswerable.empty() || !report.unbuildableAlternatives.empty())
                status = std::max<int>(status, SomeUnanswerable);
            // An unreadable companion file is only a warning in the report, but it still makes the
            // exit status 2, as the help text promises.
            if (std::ranges::any_of(report.warnings, [](const CheckWarning &warning) {
                    return warning.kind == CheckWarning::Kind::AlternativesUnreadable;
                }))
                status = UnreadableOrMisused;
            if (json)
                files.append(JsonReport::format(path, report));
            else
                print(stdout,
                    (i > 0 ? QStringLiteral("\n") : QString()) + TextReport::format(path, report));
        } catch (const FileOpenError &error) {
            status = UnreadableOrMisused;
            const QString message = QString::fromUtf8(error.what());
            // In JSON mode the failure goes into the same array as the reports, so stdout holds
            // one document with no separate error line.
            if (json)
                files.append(JsonReport::failure(path, message));
            else
                print(stderr, QStringLiteral("kumiro-check: %1\n").arg(Console::visible(message)));
        }
    }
    // The whole JSON document is written only after every file has been checked.
    if (json)
        write(stdout, QJsonDocument(QJsonObject {{QStringLiteral("files"), files}}).toJson());
    return status;
}
