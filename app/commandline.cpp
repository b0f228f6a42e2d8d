// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "commandline.h"

#include "check/commandlinetool.h"
#include "check/console.h"
#include "problem/filenamebytes.h"

#include <algorithm>
#include <string_view>

namespace {

const char *const usageLine = "使い方: kumiro21 [--help] [--version] [--] [問題ファイル]\n";

// Follows the usage line.
const char *const help
    = "英語の並べかえ練習を始めます。問題ファイル（.kmd）を指定すると、それを開いて始めます。\n"
      "  -h, --help  この説明を表示します\n"
      "  --version   バージョンを表示します\n"
      "  --          後に続く引数を、- で始まっていても問題ファイルの名前とします\n";

// Qt's own options, which QApplication takes out of the command line itself, written with one dash
// or two. Desktops use them: a session manager restarts the program with -session.
constexpr std::string_view qtOptionsWithValue[]
    = {"display", "geometry", "platform", "platformpluginpath", "platformtheme", "plugin",
        "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet"};
constexpr std::string_view qtFlags[]
    = {"dograb", "nograb", "qmljsdebugger", "reverse", "sync", "widgetcount"};

// How many arguments a Qt option takes up, itself and its value if that is the next argument;
// 0 if it is not one of Qt's.
int qtOptionLength(std::string_view argument, bool valueFollows)
{
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::string_view name = argument.substr(0, argument.find('='));
    const auto known
        = [&](const auto &names) { return std::ranges::find(names, name) != std::end(names); };
    if (known(qtFlags))
        return 1;
    if (!known(qtOptionsWithValue))
        return 0;
    return name.size() == argument.size() && valueFollows ? 2 : 1;
}

CommandLineTool tool()
{
    return CommandLineTool("kumiro21", usageLine, help);
}

} // namespace

CommandLine readCommandLine(int argc, const char *const *argv)
{
    const auto qtOption = [](const QStringList &arguments, qsizetype &i) {
        const int length = qtOptionLength(arguments[i].toStdString(), i + 1 < arguments.size());
        if (length == 0)
            return false;
        i += length - 1; // left in argv for QApplication
        return true;
    };
    CommandLineTool::Request request = tool().read(Console::arguments(argc, argv), qtOption);
    using Kind = CommandLine::Request;
    if (request.kind == Kind::Run && request.operands.size() > 1)
        request = {Kind::Misuse, {}, QStringLiteral("問題ファイルは一つだけ指定できます。")};

    CommandLine commandLine;
    commandLine.request = request.kind;
    commandLine.misuse = FileNameBytes::encode(request.problem).toStdString();
    if (request.kind == Kind::Run && !request.operands.isEmpty())
        commandLine.problemFile = request.operands.front();
    return commandLine;
}

int answerCommandLine(const CommandLine &commandLine)
{
    return tool().answer({commandLine.request, {}, FileNameBytes::decode(commandLine.misuse)});
}
