// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

/**
 * @brief What the program's command-line tools share, so that each answers alike: -h and --help,
 * --version, "--" ending the options, an unknown option, and a wrong use told on the error stream
 * with the usage, ending with status 2. Each tool reads only its own options and operands.
 */
class CommandLineTool
{
public:
    /** @brief The exit status of a wrong use, in every tool. */
    static constexpr int misuseStatus = 2;

    /** @brief What the command line asks for; the operands in their order when it is Run. */
    struct Request
    {
        enum class Kind { Run, Help, Version, Misuse };
        Kind kind = Kind::Run;
        QStringList operands;
        QString problem; // what was wrong, for Misuse
    };

    /** @brief A wrong use found by a tool's own reader; its text says what was wrong. */
    class Misuse : public std::exception
    {
    public:
        explicit Misuse(QString problem);
        const QString &problem() const { return m_problem; }
        const char *what() const noexcept override { return m_utf8.constData(); }

    private:
        QString m_problem;
        QByteArray m_utf8;
    };

    /**
     * @brief Takes the tool's own option at @p arguments[@p i], moving @p i past a value it takes,
     * and returns true; false for an option the tool does not have. May throw Misuse.
     */
    using OptionReader = std::function<bool(const QStringList &arguments, qsizetype &i)>;
    /** @brief Takes an operand as it comes. May throw Misuse. */
    using OperandReader = std::function<void(const QString &operand)>;

    enum class LoneDash { Operand, Option };

    /**
     * @p name is the program's; a misuse prints @p usage after the line saying what was wrong,
     * --help prints @p usage and then @p moreHelp. A lone "-" names a file unless @p loneDash
     * says it is an option.
     */
    CommandLineTool(const char *name, const char *usage, const char *moreHelp = "",
        LoneDash loneDash = LoneDash::Operand);

    /**
     * @brief Reads @p arguments (those after the program's name). The first of --help, --version
     * or a misuse ends the reading. Operands go to @p readOperand, or into the request without
     * one.
     */
    Request read(const QStringList &arguments, const OptionReader &readOption = {},
        const OperandReader &readOperand = {}) const;

    /**
     * @brief Answers Help and Version on the output stream (status 0) and Misuse on the error
     * stream (misuseStatus); Run needs no answer (status 0).
     */
    int answer(const Request &request) const;
    /** @brief Tells @p problem and the usage on the error stream; returns misuseStatus. */
    int misuse(const QString &problem) const;

private:
    QString m_name;
    QString m_usage;
    QString m_moreHelp;
    LoneDash m_loneDash;
};
