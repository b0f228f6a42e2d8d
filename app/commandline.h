// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "check/commandlinetool.h"

#include <QString>
#include <optional>
#include <string>

// What kumiro21's command line asks for. It is read before Qt starts, so that --help, --version
// and a mistyped option are answered like any command-line tool's, with no display needed.
struct CommandLine
{
    using Request = CommandLineTool::Request::Kind;

    Request request = Request::Run;
    // To open at once, as Console::arguments gives it: from Windows' UTF-16 command line, or on
    // Linux with the bytes of a name that is not UTF-8 kept (FileNameBytes).
    std::optional<QString> problemFile;
    std::string misuse; // what was wrong, for Request::Misuse
};

// Reads argv[1..]: -h/--help, --version, "--" ending the options, and at most one problem file.
// Qt's own options (-style fusion, -session ID, ...) are passed over and left for QApplication.
// The first option that is not understood makes it Misuse; a lone "-" is a file name.
CommandLine readCommandLine(int argc, const char *const *argv);

// Answers Help and Version on standard output (exit status 0) and Misuse with a usage line on
// standard error (exit status 2).
int answerCommandLine(const CommandLine &commandLine);
