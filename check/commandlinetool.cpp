// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "commandlinetool.h"

#include "console.h"
#include "problem/filenamebytes.h"
#include "problem/version.h"

// The message is kept in UTF-8 as well, so what() can hand out a pointer that stays valid for as
// long as the exception lives.
CommandLineTool::Misuse::Misuse(QString problem)
    : m_problem(std::move(problem))
    , m_utf8(m_problem.toUtf8())
{
}

CommandLineTool::CommandLineTool(
    const char *name, const char *usage, const char *moreHelp, LoneDash loneDash)
    : m_name(QString::fromUtf8(name))
    , m_usage(QString::fromUtf8(usage))
    , m_moreHelp(QString::fromUtf8(moreHelp))
    , m_loneDash(loneDash)
{
}

CommandLineTool::Request CommandLineTool::read(const QStringList &arguments,
    const OptionReader &readOption, const OperandReader &readOperand) const
{
    using Kind = Request::Kind;
    Request request;
    bool optionsEnded = false;
    try {
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString &argument = arguments[i];
            // An argument is an operand after "--", when it does not start with '-', or when it is
            // a lone "-" and the tool takes that as a file name. With LoneDash::Option, "-" goes
            // on to the option tests instead.
            if (optionsEnded || !argument.startsWith(QLatin1Char('-'))
                || (argument.size() == 1 && m_loneDash == LoneDash::Operand)) {
                if (readOperand)
                    readOperand(argument);
                else
                    request.operands << argument;
            } else if (argument == QLatin1String("--")) {
                optionsEnded = true;
            } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
                // Help and Version return at once, so nothing after them is read. "a.txt -h
                // --bogus" asks for Help, but "--bogus -h" is a misuse, because the throw comes
                // first.
                return {Kind::Help, {}, {}};
            } else if (argument == QLatin1String("--version")) {
                return {Kind::Version, {}, {}};
            } else if (!readOption || !readOption(arguments, i)) {
                throw Misuse(QStringLiteral("%1 というオプションはありません。").arg(argument));
            }
        }
    } catch (const Misuse &misuse) {
        // A Misuse thrown by either reader, or by the unknown-option test, becomes the request;
        // operands gathered so far are dropped.
        return {Kind::Misuse, {}, misuse.problem()};
    }
    // A Run request, whose operands are empty when readOperand took them.
    return request;
}

int CommandLineTool::answer(const Request &request) const
{
    switch (request.kind) {
    case Request::Kind::Help:
        Console::print(stdout, m_usage + m_moreHelp);
        return 0;
    case Request::Kind::Version:
        Console::print(stdout, QStringLiteral("%1 %2\n").arg(m_name, QLatin1String(kumiroVersion)));
        return 0;
    case Request::Kind::Misuse:
        return misuse(request.problem);
    case Request::Kind::Run:
        break;
    }
    // Run needs nothing printed, so it ends with status 0 like Help and Version.
    return 0;
}

int CommandLineTool::misuse(const QString &problem) const
{
    // The problem may quote an argument, whose bytes are given back as they came.
    Console::write(stderr, FileNameBytes::encode(QStringLiteral("%1: %2\n").arg(m_name, problem)));
    // The usage follows the problem line on the error stream, as UTF-8 text.
    Console::print(stderr, m_usage);
    return misuseStatus;
}
