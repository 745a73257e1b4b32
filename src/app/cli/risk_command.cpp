// risk: the risk criteria and duty rates of a code for a period, or of every code of a list.
#include "risk_command.h"

#include "full_program.h"
#include "platform/app_settings.h"
#include "risk/risk_search.h"

#include <QDate>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace velora::cli {

// This is set by risk_batch_command.cpp when that file is linked. While it stays null, runRisk
// hands a --batch command line over to the full program.
RiskBatchRunner riskBatchRunner = nullptr;

namespace risk_cli {

const char* const kUsage =
    "risk CODE [--year YYYY] [--export] [--twelve] | risk --batch FILE(.txt|.xlsx) [--year YYYY] [--export] "
    "[--twelve] [--xlsx OUT]  risk criteria and duty rates of a code (or of every code of a list) for a "
    "period";

// isDigit also accepts non-ASCII digits, so the code-point test keeps only 0 to 9. Codes of 4 to
// 12 digits pass. For a shorter code the error text is chosen by mode. The boxes are filled only
// on success.
std::optional<QString> codeBoxes(const QString& given, risk::Mode mode, gtip::Boxes& boxes) {
    const QString plain = gtip::plain(given.trimmed());
    for (QChar c : plain)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return u"GTİP yalnızca rakam ve noktalardan oluşmalıdır: \""_s + given + u'"';
    if (plain.size() < 4)
        return QString::fromUtf8(mode == risk::Mode::Import ? risk::text::kFourDigits
                                                            : risk::text::kSixDigits);
    if (plain.size() > 12)
        return u"GTİP en fazla 12 haneli olabilir: \""_s + given + u'"';
    boxes = gtip::split(plain);
    return std::nullopt;
}

namespace {

// There are five columns. An archive row leaves the group blank, and only the first row of a
// record carries the criterion, so the record's later rows do not repeat it.
QStringList riskFields(const risk::RiskRow& r) {
    return {r.code, r.description, r.archive ? QString() : QString::number(r.group),
            r.firstOfRecord ? r.criterion : QString(), r.reference};
}

QStringList rateFields(const risk::RiskRow& r) {
    return {r.code, r.description, QString::number(r.group)};
}

// The rows become an array of arrays of JSON strings. Two rows with fields a, b and c, d give
// [["a","b"],["c","d"]], and no rows give [].
QString jsonRows(const std::vector<risk::RiskRow>& rows, QStringList (*fields)(const risk::RiskRow&)) {
    QString out = u"["_s;
    for (size_t i = 0; i < rows.size(); ++i) {
        out += i ? u",["_s : u"["_s;
        const QStringList f = fields(rows[i]);
        for (qsizetype k = 0; k < f.size(); ++k)
            out += (k ? u","_s : QString()) + jsonString(f[k]);
        out += u']';
    }
    return out + u']';
}

} // namespace

// Every failure is reported, not just the first, and the exit is ExitBadUse whatever their number.
int reportFailures(const QList<Failure>& failures) {
    for (const Failure& f : failures)
        reportFailure(f);
    return ExitBadUse;
}

ExportSettings exportSettings() {
    AppSettings settings;
    return {settings.userName(), settings.makerWeb()};
}

// Only twelve digits put two characters in the last box. A ten-digit code leaves it short and is
// refused.
std::optional<QString> twelveDigitCheck(const QString& given, const gtip::Boxes& boxes) {
    if (boxes[4].size() == 2)
        return std::nullopt;
    return u"--twelve 12 haneli bir GTİP ister: \""_s + given + u'"';
}

namespace {

int runSingle(const Options& o, const CliOptions& options) {
    const risk::Mode mode = o.exportSearch ? risk::Mode::Export : risk::Mode::Import;
    gtip::Boxes boxes;
    if (auto error = codeBoxes(o.code, mode, boxes))
        return badUse(*error);
    if (o.twelve)
        if (auto error = twelveDigitCheck(o.code, boxes))
            return badUse(*error);
    const risk::SearchPlan plan = risk::planSearch(mode, o.year);
    if (auto missing = risk::missingFileMessage(options.dataRoot, plan)) {
        printErr(*missing + u'\n');
        return ExitBadUse;
    }
    // The rows' prepared notes (with the user's name) are shown in the window and not printed
    // here: neither the settings nor the notes are read for them.
    const risk::SearchOutcome result =
        risk::runSearch(options.dataRoot, plan, boxes, o.twelve, QString(), nullptr, risk::RowNotes::Left);
    QString out;
    // JSON output is built as one string. The tab-separated form below is flushed in pieces.
    if (options.json) {
        out = u"{\"query\":"_s + jsonString(result.query) + u",\"risk\":"_s +
              jsonRows(result.risk, riskFields) + u",\"rate\":"_s + jsonRows(result.rate, rateFields) +
              u",\"hataliGtip\":"_s + (result.wrongCode() ? u"true"_s : u"false"_s) + u"}\n"_s;
    } else {
        // Written in pieces: a short code lists thousands of rows, and one buffer for all of them
        // costs more in fresh pages than the writes it saves.
        const auto writeWhenLarge = [&out] {
            // Once the buffer passes 16384 characters it is printed and emptied. Whatever stays
            // below that is printed at the end.
            if (out.size() > 16 * 1024) {
                printOut(out);
                out.resize(0);
            }
        };
        for (const risk::RiskRow& r : result.risk) {
            appendTsvLine(out, riskFields(r));
            writeWhenLarge();
        }
        // The "--" line always separates the risk rows from the rate rows, even when either list
        // is empty.
        out += u"--\n"_s;
        for (const risk::RiskRow& r : result.rate) {
            appendTsvLine(out, rateFields(r));
            writeWhenLarge();
        }
        if (result.wrongCode())
            out += QString::fromUtf8(risk::text::kWrongCodeTitle) + u'\n';
    }
    // Rows are printed before failures are reported, so results found before a failure still reach
    // standard output.
    printOut(out);
    if (!result.failures.isEmpty())
        return reportFailures(result.failures);
    return result.risk.empty() && result.rate.empty() ? ExitNothingFound : ExitFound;
}

int runRisk(const QStringList& args, const CliOptions& options) {
    Options o;
    o.year = QString::number(QDate::currentDate().year());
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A trailing --year, --batch or --xlsx with no value falls through to the unknown-option
        // branch below. The year defaults to the current one.
        if (a == u"--year" && i + 1 < args.size()) {
            o.year = args[++i];
        } else if (a == u"--export") {
            o.exportSearch = true;
        } else if (a == u"--twelve") {
            o.twelve = true;
        } else if (a == u"--batch" && i + 1 < args.size()) {
            o.batchFile = args[++i];
        } else if (a == u"--xlsx" && i + 1 < args.size()) {
            o.xlsxOut = args[++i];
        } else if (a.startsWith(u"--")) {
            return badUse(u"unknown option \"%1\""_s.arg(a), kUsage);
        } else if (o.code.isEmpty()) {
            o.code = a;
        } else {
            return badUse(u"one code only"_s, kUsage);
        }
    }
    // The period is checked before the run is chosen, so a single search and a batch share the
    // same year rule.
    if (!risk::isOfferedPeriod(o.year, QDate::currentDate().year()))
        return badUse(u"dönem %1 ile %2 arasında bir yıl olmalıdır: \"%3\""_s.arg(risk::kFirstPeriod)
                          .arg(QDate::currentDate().year())
                          .arg(o.year),
                      kUsage);
    if (!o.batchFile.isEmpty()) {
        if (!o.code.isEmpty())
            return badUse(u"--batch takes no CODE"_s, kUsage);
        // The batch runs here when linked. Otherwise the command line is handed over to the full
        // program.
        return riskBatchRunner ? riskBatchRunner(o, options) : handOverToFullProgram();
    }
    if (o.code.isEmpty())
        return badUse(u"risk needs a CODE or --batch FILE"_s, kUsage);
    // --xlsx writes only a batch workbook, so a single code refuses it.
    if (!o.xlsxOut.isEmpty())
        return badUse(u"--xlsx goes with --batch"_s, kUsage);
    return runSingle(o, options);
}

} // namespace
} // namespace risk_cli

VELORA_CLI_SEARCH_COMMAND(risk, risk_cli::kUsage, risk_cli::runRisk);

} // namespace velora::cli
