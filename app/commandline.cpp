// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "commandline.h"

#include "problem/version.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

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

// Help, version and misuse leave the program, so they carry no file.
CommandLine only(CommandLine::Request request, std::string misuse = {})
{
    CommandLine commandLine;
    commandLine.request = request;
    commandLine.misuse = std::move(misuse);
    return commandLine;
}

} // namespace

CommandLine readCommandLine(int argc, const char *const *argv)
{
    CommandLine commandLine;
    bool optionsEnded = false;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            commandLine.problemFile = std::string(argument);
            ++files;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            return only(CommandLine::Request::Help);
        } else if (argument == "--version") {
            return only(CommandLine::Request::Version);
        } else if (const int length = qtOptionLength(argument, i + 1 < argc)) {
            i += length - 1; // left in argv for QApplication
        } else {
            return only(CommandLine::Request::Misuse,
                std::string(argument) + " というオプションはありません。");
        }
    }
    if (files > 1)
        return only(CommandLine::Request::Misuse, "問題ファイルは一つだけ指定できます。");
    return commandLine;
}

int answerCommandLine(const CommandLine &commandLine)
{
    switch (commandLine.request) {
    case CommandLine::Request::Help:
        std::fputs(usageLine, stdout);
        std::fputs(help, stdout);
        return 0;
    case CommandLine::Request::Version:
        std::printf("kumiro21 %s\n", kumiroVersion);
        return 0;
    case CommandLine::Request::Misuse:
        std::fprintf(stderr, "kumiro21: %s\n%s", commandLine.misuse.c_str(), usageLine);
        return 2;
    case CommandLine::Request::Run:
        break;
    }
    return 0;
}
