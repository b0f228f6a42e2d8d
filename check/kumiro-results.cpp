// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// kumiro-results: a class's results logs summed up, per student and per sentence.
#include "classresults.h"
#include "commandlinetool.h"
#include "console.h"
#include "librarysearch.h"
#include "problem/failures.h"
#include "problem/wholefile.h"
#include "report/lrsclass.h"
#include "resultsreport.h"
#include "study/historycsv.h"
#include "study/historystore.h"
#include "study/historysummary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

using Console::print;
using Console::write;

// Unlike kumiro-check, findings never change the status: only unreadable input or misuse gives 2.
enum ExitStatus {
    Done = 0,
    UnreadableOrMisused = CommandLineTool::misuseStatus,
};

const char *const usage
    = "使い方: kumiro-results [--csv | --json] 結果ファイル...\n"
      "        kumiro-results --history [--csv [ファイル]]\n"
      "        kumiro-results [--csv | --json] --lrs URL [--since 日付] [--until 日付]\n"
      "                       [--activity 問題ファイル.kmd] [--home-page URL]\n"
      "生徒が結果ウィンドウから保存した結果ファイル（kek.kek など）を集計し、生徒ごとの解答数、\n"
      "正解数と正解率、問題ごとに解答した生徒、最後に正解した生徒、一度でも間違えた生徒の人数と\n"
      "多い誤答を、難しい問題から表示します。まちがえたあと正解した生徒は、最後に正解した生徒と\n"
      "一度でも間違えた生徒の両方に数えます。\n"
      "生徒の名前はファイル名（拡張子を除く）です。\n"
      "8 MB（8,388,608 バイト）より大きい結果ファイルは読みません。\n"
      "  --csv       結果を CSV で表示します（端末には制御文字を \\x1B のように表示し、\n"
      "              ファイルやパイプにはそのまま書きます）\n"
      "  --json      結果を JSON で表示します\n"
      "  --history   このユーザーの学習記録（kumiro21 が残したもの）をまとめて表示します。\n"
      "              --csv と一緒に使うと全記録を CSV "
      "で書き出します（ファイルを省くと標準出力へ）\n"
      "  --lrs URL   結果ファイルの代わりに、学校の学習記録ストア（xAPI の LRS）から\n"
      "              クラスの解答を読みます。キーとシークレットは環境変数\n"
      "              KUMIRO_LRS_KEY と KUMIRO_LRS_SECRET、学校の認証局の PEM ファイルは\n"
      "              KUMIRO_LRS_CA で渡します。生徒の名前は生徒の ID です。\n"
      "              アドレスは https:// で始めます（http:// はこのコンピューターの中の\n"
      "              LRS だけ）。1 ページ 4 MB、合わせて 256 MB、1000 ページ、10 万件、\n"
      "              5 分を超えたら読むのをやめます。続きの場所が別のサーバーのとき、\n"
      "              同じ続きをくり返すとき、答えが記録の一覧でないときもやめます。\n"
      "              LRS が受け取った順に数え、時刻が未来の記録は数えません。\n"
      "              キーを知っていれば誰でもどの生徒としても記録を書けます\n"
      "  --home-page URL\n"
      "              この学校のホームページのアカウントだけ数えます（学校への報告の設定と\n"
      "              同じもの）。省くと、ほかの学校のアカウントが混じっていたらやめます\n"
      "  --since 日付, --until 日付\n"
      "              LRS に記録された日時がこの範囲の解答だけ（YYYY-MM-DD または ISO 8601）\n"
      "  --activity 問題ファイル.kmd\n"
      "              この問題ファイル（フォルダーを除いた名前で見分けます）の解答だけ\n"
      "  -h, --help  この説明を表示します\n"
      "  --version   版を表示します\n"
      "終了コード: 0 完了、2 読めないファイルがある、または使い方の誤り\n";

// The learning history of the user who runs the program, summed up or as CSV.
int history(bool csv, const QString &csvPath)
{
    std::vector<HistoryAnswer> answers;
    // A missing history file is not an error. The answers list stays empty, and an empty summary
    // or CSV is written.
    const QString path = HistoryStore::defaultPath();
    if (QFileInfo::exists(path)) {
        try {
            HistoryStore store(path);
            store.openToRead();
            answers = store.answers();
        } catch (const HistoryError &error) {
            print(stderr,
                QStringLiteral("kumiro-results: %1\n")
                    .arg(Console::visible(QString::fromUtf8(error.what()))));
            return UnreadableOrMisused;
        }
    }
    if (!csv) {
        print(stdout, historySummary(answers));
        return Done;
    }
    const QByteArray bytes = historyCsv(answers);
    // An empty path, meaning --csv was given without a file, sends the CSV to stdout.
    if (csvPath.isEmpty()) {
        // What the history holds came from problem files: a terminal is shown it escaped.
        write(stdout, Console::isTerminal(stdout) ? Console::visibleRows(bytes) : bytes);
        return Done;
    }
    // As every file is saved: a full disk leaves an older report as it was.
    try {
        WholeFile::write(csvPath, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const Failure &error) {
        // The message names the target path and the reason the write failed, and the exit status
        // is 2.
        print(stderr,
            QStringLiteral("kumiro-results: %1 に書けません: %2\n")
                .arg(Console::visible(csvPath), Console::visible(QString::fromUtf8(error.what()))));
        return UnreadableOrMisused;
    }
    return Done;
}

// "2026-12-17" is the start of that day, local time; a full ISO time is taken as it is.
QDateTime dateOption(const QString &text)
{
    // A date alone is tried first; if it does not parse, the text is read as a full ISO time. Text
    // that fits neither gives an invalid QDateTime, which the caller rejects as misuse.
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid())
        return day.startOfDay();
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

} // namespace

int main(int argc, char *argv[])
{
    LibrarySearch::limitToProgramAndSystem();
    QCoreApplication application(argc, argv);
    // A lone "-" has never named a log: it is taken for an option.
    const CommandLineTool tool("kumiro-results", usage, "", CommandLineTool::LoneDash::Option);
    // Each format option overwrites the last one, so "--csv --json" gives JSON.
    enum class Format { Text, Csv, Json } format = Format::Text;
    bool wantHistory = false;
    LrsClassSource lrs;
    // Takes the argument after the option as its value and moves i past it. An option given last,
    // such as a trailing "--lrs", is misuse.
    const auto value = [](const QStringList &arguments, qsizetype &i) {
        if (i + 1 >= arguments.size())
            throw CommandLineTool::Misuse(
                QStringLiteral("%1 には値が要ります。").arg(arguments[i]));
        return arguments[++i];
    };
    const auto readOption = [&](const QStringList &arguments, qsizetype &i) {
        const QString &argument = arguments[i];
        // The same option given twice keeps its last value.
        if (argument == QLatin1String("--csv"))
            format = Format::Csv;
        else if (argument == QLatin1String("--history"))
            wantHistory = true;
        else if (argument == QLatin1String("--json"))
            format = Format::Json;
        else if (argument == QLatin1String("--lrs"))
            lrs.url = value(arguments, i);
        else if (argument == QLatin1String("--activity"))
            lrs.problemFile = value(arguments, i);
        else if (argument == QLatin1String("--home-page"))
            lrs.homePage = value(arguments, i);
        else if (argument == QLatin1String("--since") || argument == QLatin1String("--until")) {
            const QDateTime time = dateOption(value(arguments, i));
            // By this point i has moved onto the value, so arguments[i] in the message is the date
            // text that could not be read.
            if (!time.isValid())
                throw CommandLineTool::Misuse(
                    QStringLiteral("%1 の日付が読めません: %2").arg(argument, arguments[i]));
            (argument == QLatin1String("--since") ? lrs.since : lrs.until) = time;
        } else
            return false;
        return true;
    };
    const CommandLineTool::Request request = tool.read(Console::arguments(argc, argv), readOption);
    if (request.kind != CommandLineTool::Request::Kind::Run)
        return tool.answer(request);
    const QStringList &paths = request.operands;
    if (wantHistory) {
        // With the history, what follows --csv is where the CSV goes.
        if (format == Format::Json || paths.size() > 1
            || (format == Format::Text && !paths.isEmpty()))
            return tool.misuse(
                QStringLiteral("--history と一緒に使えるのは --csv [ファイル] だけです。"));
        // value(0) is an empty string when no operand was given, which history() takes to mean
        // stdout.
        return history(format == Format::Csv, paths.value(0));
    }
    // The source is the LRS only when the URL is non-empty; an empty --lrs value counts as no LRS,
    // so any filters given with it are then rejected.
    const bool fromLrs = !lrs.url.isEmpty();
    if (!fromLrs
        && (lrs.since.isValid() || lrs.until.isValid() || !lrs.problemFile.isEmpty()
            || !lrs.homePage.isEmpty()))
        return tool.misuse(QStringLiteral(
            "--since、--until、--activity と --home-page は --lrs と一緒に使います。"));
    if (fromLrs && !paths.isEmpty())
        return tool.misuse(QStringLiteral("--lrs と結果ファイルは一緒に使えません。"));
    if (!fromLrs && paths.isEmpty())
        return tool.misuse(QStringLiteral("結果ファイルを指定してください。"));

    int status = Done;
    ClassLogs read;
    if (fromLrs) {
        // Credentials come only from the environment and are read after the arguments have been
        // checked; a variable that is not set gives an empty string.
        lrs.key = qEnvironmentVariable("KUMIRO_LRS_KEY");
        lrs.secret = qEnvironmentVariable("KUMIRO_LRS_SECRET");
        lrs.caFile = qEnvironmentVariable("KUMIRO_LRS_CA");
        try {
            // Any failure while reading from the LRS ends the whole run with status 2, and no
            // partial report is written.
            read = readClassFromLrs(lrs);
        } catch (const Failure &error) {
            print(stderr,
                QStringLiteral("kumiro-results: %1\n")
                    .arg(Console::visible(QString::fromUtf8(error.what()))));
            return UnreadableOrMisused;
        }
    } else {
        // Reading files does not throw; each problem comes back as a trouble, and the logs that
        // could be read are still summed up.
        read = ClassResults::readFiles(paths);
    }
    for (const LogTrouble &trouble : read.troubles) {
        // A trouble with read set is a note on a file that was still counted: it is printed with
        // its path and leaves the status unchanged. Any other trouble is a file that was not read,
        // and it makes the status 2.
        if (trouble.read) {
            print(stderr,
                QStringLiteral("kumiro-results: %1: %2\n")
                    .arg(Console::visible(trouble.path), trouble.message));
        } else {
            status = UnreadableOrMisused;
            print(stderr,
                QStringLiteral("kumiro-results: %1\n").arg(Console::visible(trouble.message)));
        }
    }
    const QList<StudentLog> &logs = read.logs;
    // The report is built from whatever logs were read, so unreadable files only leave their
    // students out of it.
    const QList<SentenceResult> sentences = ClassResults::sentences(logs);
    const auto out = [](const QByteArray &bytes) { write(stdout, bytes); };
    // On a terminal each CSV chunk is shown with control characters made visible; a file or pipe
    // gets the bytes unchanged.
    if (format == Format::Csv && Console::isTerminal(stdout))
        ResultsReport::writeCsv(logs, sentences,
            [](const QByteArray &bytes) { write(stdout, Console::visibleRows(bytes)); });
    else if (format == Format::Csv)
        ResultsReport::writeCsv(logs, sentences, out);
    else if (format == Format::Json)
        ResultsReport::writeJson(logs, sentences, out);
    else
        ResultsReport::writeText(logs, sentences, out);
    // The report has already been written even when the status is 2, so a caller may get output
    // together with a failing exit code.
    return status;
}
