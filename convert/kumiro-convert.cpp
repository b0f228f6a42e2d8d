// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// kumiro-convert: problem files from spreadsheet tables, tables from problem files, and
// printable worksheets.
#include "check/commandlinetool.h"
#include "check/console.h"
#include "check/librarysearch.h"
#include "conversions.h"
#include "importestimate.h"
#include "problem/failures.h"
#include "worksheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using Console::print;

// The process exit codes, as the usage text lists them: 0, 1 and 2, plus 130 for an interrupted
// import.
enum ExitStatus {
    Done = 0,
    InputErrors = 1,
    UnreadableOrMisused = CommandLineTool::misuseStatus,
    Interrupted = 130, // as a shell reports a program stopped by Ctrl-C
};

// The help text given to CommandLineTool.
const char *const usage
    = "使い方: kumiro-convert import 表.csv [-o 問題.kmd] [--title タイトル] [--seed 数]\n"
      "        kumiro-convert export 問題.kmd [-o 表.csv]\n"
      "        kumiro-convert worksheet 問題.kmd [-o プリント.pdf] [--seed 数] [--no-key]\n"
      "                                 [--instruction 文字列]\n"
      "import     CSV か TSV の表（和文、英文、ヒント、別解の列）から問題ファイルを作ります\n"
      "           （別解があれば別解のファイル 問題.kmd.alt も）\n"
      "export     問題ファイルを CSV の表に書き出します（別解のファイルの別解も）\n"
      "worksheet  問題ファイルから A4 のプリント（PDF）を作ります（題名は問題ファイルの 1 行目）\n"
      "  -o ファイル      書き出すファイル（省略すると入力と同じ名前で拡張子を変えます）\n"
      "  --title 文字列   問題ファイルのタイトル（省略すると表のファイル名）\n"
      "  --seed 数        語群を並べ替える乱数の種（同じ種なら同じ結果）\n"
      "  --no-key         プリントに解答を付けません\n"
      "  --instruction 文字列\n"
      "                   プリントのタイトルの下の指示文（省略すると「日本語の意味になるように、\n"
      "                   次の語句を並べかえなさい。」、\"\" で指示文なし）\n"
      "  -h, --help       この説明を表示します\n"
      "  --version        版を表示します\n"
      "終了コード: 0 完了、1 入力の誤り（最初の 20 件を表示します）、2 "
      "使い方の誤りか読み書きできないファイル\n";

// The optionals tell an option not given apart from one given empty. For example, a missing
// --instruction means the default text, while --instruction "" means no instruction at all.
struct Options
{
    QString command;
    QString input;
    std::optional<QString> output;
    std::optional<QString> title;
    std::optional<QString> instruction;
    std::optional<quint32> seed;
    bool key = true;
};

// The value of an option given as "--name value" or "--name=value".
std::optional<QString> takeValue(const QStringList &arguments, qsizetype &i, const QString &name)
{
    // "--seed=7" returns "7" without moving i. "--seed 7" advances i past the value. "--seed" as
    // the last argument, or any other argument, returns nullopt, and readOption then tries the
    // next name.
    const QString &argument = arguments[i];
    if (argument.startsWith(name + QLatin1Char('=')))
        return argument.mid(name.size() + 1);
    if (argument != name || i + 1 >= arguments.size())
        return std::nullopt;
    return arguments[++i];
}

// Ctrl-C during an import: the import stops at its next progress report and writes nothing.
volatile std::sig_atomic_t interrupted = 0;

// The handler only sets the flag; the import checks it at its next progress call.
void noteInterrupt(int)
{
    interrupted = 1;
}

// Long tables take minutes to cut into phrases; a terminal is told how far it is, on one line.
// Once the rows are all imported an interrupt no longer stops it: the file is then written whole.
TableImport::Progress importProgress()
{
    // Tables under 500 rows print no progress line. The cancel check still runs for them.
    constexpr qsizetype longTable = 500;
    const bool terminal = Console::isTerminal(stderr);
    return
        [terminal, estimate = std::make_shared<ImportEstimate>()](qsizetype done, qsizetype total) {
            // The flag is tested before the terminal test, so Ctrl-C cancels even when stderr is
            // redirected.
            if (interrupted)
                throw TableImport::ImportCancelled();
            if (!terminal || total < longTable)
                return;
            // Spaces wipe what a longer line before left.
            print(stderr,
                QStringLiteral("\rkumiro-convert: 表から問題ファイルを作っています %1    %2")
                    .arg(estimate->text(done, total))
                    .arg(done == total ? QStringLiteral("\n") : QString()));
            // The line has no newline until the last row, so stderr is flushed for the terminal to
            // show it.
            std::fflush(stderr);
        };
}

// Without -o the output is the input with a kmd extension. Without --seed the seed is random, so
// word groups differ from run to run.
int importCommand(const Options &options)
{
    const QString output
        = options.output.value_or(Conversions::withSuffix(options.input, QStringLiteral("kmd")));
    const quint32 seed = options.seed.value_or(QRandomGenerator::system()->generate());
    Conversions::ImportOutcome outcome;
    try {
        outcome = Conversions::importTable(
            options.input, output, options.title, seed, importProgress());
    } catch (const TableImport::ImportCancelled &) {
        // A terminal's line of progress is ended first.
        print(stderr,
            QStringLiteral("%1kumiro-convert: 中止しました。%2 は書きませんでした。\n")
                .arg(Console::isTerminal(stderr) ? QStringLiteral("\n") : QString(), output));
        // The shell is told of the interrupt as for any program that Ctrl-C stops.
        std::signal(SIGINT, SIG_DFL);
        // With the default action restored, raising SIGINT ends the process as killed by Ctrl-C.
        // The return is reached only if the raise does not end it.
        std::raise(SIGINT);
        return Interrupted;
    }
    // Notes go before errors. Each list holds only its first entries, and a last line counts those
    // not shown.
    for (const ImportError &note : outcome.notes)
        print(stderr,
            QStringLiteral("kumiro-convert: %1: %2\n")
                .arg(options.input, Console::visible(note.message())));
    if (outcome.noteCount > outcome.notes.size())
        print(stderr,
            QStringLiteral("kumiro-convert: %1: ほかに %2 件の注意があります\n")
                .arg(options.input)
                .arg(outcome.noteCount - outcome.notes.size()));
    for (const ImportError &error : outcome.errors)
        print(
            stderr, QStringLiteral("kumiro-convert: %1: %2\n").arg(options.input, error.message()));
    if (outcome.errorCount > outcome.errors.size())
        print(stderr,
            QStringLiteral("kumiro-convert: %1: ほかに %2 件の誤りがあります\n")
                .arg(options.input)
                .arg(outcome.errorCount - outcome.errors.size()));
    // Any error means importTable wrote no file, which this message tells the teacher.
    if (outcome.errorCount > 0) {
        print(stderr,
            QStringLiteral("kumiro-convert: 誤りが %1 件あるので %2 は書きませんでした。\n")
                .arg(outcome.errorCount)
                .arg(output));
        return InputErrors;
    }
    print(stdout, QStringLiteral("%1 問を %2 に書きました。\n").arg(outcome.records).arg(output));
    return Done;
}

// Each record written unsplit is reported on stderr with its number and reason. The success line
// goes to stdout.
int exportCommand(const Options &options)
{
    const QString output
        = options.output.value_or(Conversions::withSuffix(options.input, QStringLiteral("csv")));
    for (const TableExport::PlainRecord &plain : Conversions::exportTable(options.input, output))
        print(stderr,
            QStringLiteral("kumiro-convert: %1: %2 問目は区切らずに書き出しました: %3\n")
                .arg(options.input, QString::number(plain.record), plain.reason));
    print(stdout, QStringLiteral("%1 に書き出しました。\n").arg(output));
    return Done;
}

// The worksheet does not go through Conversions' import or export, so it refuses the same file
// itself before writing.
int worksheetCommand(const Options &options)
{
    const QString output
        = options.output.value_or(Conversions::withSuffix(options.input, QStringLiteral("pdf")));
    Conversions::refuseSameFile(options.input, output);
    const quint32 seed = options.seed.value_or(QRandomGenerator::system()->generate());
    const int records = Worksheet::writeFile(options.input, output, seed, options.key,
        options.instruction.value_or(Worksheet::defaultInstruction()));
    print(stdout, QStringLiteral("%1 問のプリントを %2 に書きました。\n").arg(records).arg(output));
    return Done;
}

} // namespace

// Arguments are read first, then command and option checks. An interrupt handler is set for
// import, an application object is made, and the command runs. A Failure from any command exits
// with status 2.
int main(int argc, char *argv[])
{
    LibrarySearch::limitToProgramAndSystem();
    const CommandLineTool tool("kumiro-convert", usage);
    Options options;
    // Returns false for an argument it does not know, so CommandLineTool can deal with it.
    // "--no-key" takes no value and is tested first.
    const auto readOption = [&options](const QStringList &arguments, qsizetype &i) {
        if (arguments[i] == QLatin1String("--no-key")) {
            options.key = false;
        } else if (const auto output = takeValue(arguments, i, QStringLiteral("-o"))) {
            options.output = *output;
        } else if (const auto title = takeValue(arguments, i, QStringLiteral("--title"))) {
            options.title = *title;
        } else if (const auto instruction
            = takeValue(arguments, i, QStringLiteral("--instruction"))) {
            options.instruction = *instruction;
        } else if (const auto seed = takeValue(arguments, i, QStringLiteral("--seed"))) {
            // toUInt fails on a negative number, a non-number or a value above 4294967295, and
            // each is a misuse.
            bool ok = false;
            options.seed = seed->toUInt(&ok);
            if (!ok)
                throw CommandLineTool::Misuse(
                    QStringLiteral("--seed には 0 から 4294967295 までの数を指定してください"));
        } else {
            return false;
        }
        return true;
    };
    // The first operand is the command, the second is the input, and any third is refused.
    const auto readOperand = [&options](const QString &operand) {
        if (options.command.isEmpty())
            options.command = operand;
        else if (options.input.isEmpty())
            options.input = operand;
        else
            throw CommandLineTool::Misuse(
                QStringLiteral("ファイルは一つだけ指定してください: %1").arg(operand));
    };
    const CommandLineTool::Request request
        = tool.read(Console::arguments(argc, argv), readOption, readOperand);
    // Any request other than Run is answered by the tool, whose status is returned.
    if (request.kind != CommandLineTool::Request::Kind::Run)
        return tool.answer(request);

    const QStringList commands {
        QStringLiteral("import"), QStringLiteral("export"), QStringLiteral("worksheet")};
    if (!commands.contains(options.command))
        return tool.misuse(options.command.isEmpty()
                ? QStringLiteral("import、export、worksheet のどれかを指定してください。")
                : QStringLiteral("%1 というコマンドはありません。").arg(options.command));
    if (options.input.isEmpty())
        return tool.misuse(QStringLiteral("入力のファイルを指定してください。"));
    // commands[0] is import, [1] export and [2] worksheet. --title is for import only, --seed for
    // anything but export, and --no-key and --instruction for worksheet only.
    if ((options.title && options.command != commands[0])
        || (options.seed && options.command == commands[1])
        || ((!options.key || options.instruction) && options.command != commands[2]))
        return tool.misuse(
            QStringLiteral("%1 には使えないオプションがあります。").arg(options.command));

    // Only import catches Ctrl-C; export and worksheet are stopped at once by the default action.
    if (options.command == commands[0])
        std::signal(SIGINT, noteInterrupt);

    // Only the worksheet draws text, which needs the font machinery of a GUI application; a
    // terminal without a display still renders it offscreen.
    std::unique_ptr<QCoreApplication> application;
    if (options.command == commands[2]) {
        // Offscreen is chosen only when there is no display and no platform is named, so a
        // QT_QPA_PLATFORM already set still takes effect.
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The GUI application must exist before fonts are added to QFontDatabase.
        application = std::make_unique<QGuiApplication>(argc, argv);
        // The IPA font shipped beside the program (on Windows), for a system without it.
        const QString shipped
            = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ipagp.ttf"));
        // The font is added only when the file lies beside the program; otherwise the system's
        // fonts are used.
        if (QFile::exists(shipped))
            QFontDatabase::addApplicationFont(shipped);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }

    // Only Failure is caught here, and its message is printed with the program's name before
    // exiting with status 2.
    try {
        if (options.command == commands[0])
            return importCommand(options);
        if (options.command == commands[1])
            return exportCommand(options);
        return worksheetCommand(options);
    } catch (const Failure &failure) {
        print(
            stderr, QStringLiteral("kumiro-convert: %1\n").arg(QString::fromUtf8(failure.what())));
        return UnreadableOrMisused;
    }
}
