// risk: the risk criteria and duty rates of a code for a period, or of every code of a list.
#include "cli_command.h"

#include "platform/app_settings.h"
#include "platform/workbook.h"
#include "risk/code_list.h"
#include "risk/risk_export.h"
#include "risk/risk_search.h"

#include <QDate>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace velora::cli {
namespace {

constexpr const char* kUsage =
    "risk CODE [--year YYYY] [--export] [--twelve] | risk --batch FILE(.txt|.xlsx) [--year YYYY] [--export] "
    "[--twelve] [--xlsx OUT]  risk criteria and duty rates of a code (or of every code of a list) for a "
    "period";

struct Options {
    QString code;
    QString batchFile;
    QString xlsxOut;
    QString year;
    bool exportSearch = false;
    bool twelve = false;
};

// The boxes of a code typed on the command line, as the split form fills them; an error text
// when the code cannot be searched.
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

QStringList riskFields(const risk::RiskRow& r) {
    return {r.code, r.description, r.archive ? QString() : QString::number(r.group),
            r.firstOfRecord ? r.criterion : QString(), r.reference};
}

QStringList rateFields(const risk::RiskRow& r) {
    return {r.code, r.description, QString::number(r.group)};
}

QString tsvLine(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            line += u'\t';
        line += tsvField(fields[i]);
    }
    return line + u'\n';
}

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

int reportFailures(const QList<Failure>& failures) {
    for (const Failure& f : failures)
        reportFailure(f);
    return ExitBadUse;
}

// The settings the window's export reads: the name of the official-use notice and the footer.
struct ExportSettings {
    QString userName;
    QString makerWeb;
};
ExportSettings exportSettings() {
    AppSettings settings;
    return {settings.userName(), settings.makerWeb()};
}

// Twelve-digit mode filters twelve-digit criteria by the code's last pair: it needs all twelve.
std::optional<QString> twelveDigitCheck(const QString& given, const gtip::Boxes& boxes) {
    if (boxes[4].size() == 2)
        return std::nullopt;
    return u"--twelve 12 haneli bir GTİP ister: \""_s + given + u'"';
}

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
    const risk::SearchOutcome result =
        risk::runSearch(options.dataRoot, plan, boxes, o.twelve, exportSettings().userName);
    QString out;
    if (options.json) {
        out = u"{\"query\":"_s + jsonString(result.query) + u",\"risk\":"_s +
              jsonRows(result.risk, riskFields) + u",\"rate\":"_s + jsonRows(result.rate, rateFields) +
              u",\"hataliGtip\":"_s + (result.wrongCode() ? u"true"_s : u"false"_s) + u"}\n"_s;
    } else {
        for (const risk::RiskRow& r : result.risk)
            out += tsvLine(riskFields(r));
        out += u"--\n"_s;
        for (const risk::RiskRow& r : result.rate)
            out += tsvLine(rateFields(r));
        if (result.wrongCode())
            out += QString::fromUtf8(risk::text::kWrongCodeTitle) + u'\n';
    }
    printOut(out);
    if (!result.failures.isEmpty())
        return reportFailures(result.failures);
    return result.risk.empty() && result.rate.empty() ? ExitNothingFound : ExitFound;
}

// Where a code of a list stands: "FILE: LINE" for a text list, "FILE: kod N" in a workbook.
QString listPlace(const QString& file, const risk::ListedCode& code, int ordinal) {
    return code.line > 0 ? file + u": "_s + QString::number(code.line)
                         : file + u": kod "_s + QString::number(ordinal);
}

int runBatch(const Options& o, const CliOptions& options) {
    const risk::Mode mode = o.exportSearch ? risk::Mode::Export : risk::Mode::Import;
    const Result<std::vector<risk::ListedCode>> list =
        risk::readListedCodes(commandLineFile(o.batchFile, options));
    if (!list.ok())
        return reportFailure(*list.failure);
    const risk::SearchPlan plan = risk::planSearch(mode, o.year);
    if (auto missing = risk::missingFileMessage(options.dataRoot, plan)) {
        printErr(*missing + u'\n');
        return ExitBadUse;
    }
    // Each code once, in the order of its first line: a repeated code is answered once.
    std::vector<gtip::Boxes> codes;
    codes.reserve(list.value.size());
    QHash<QString, size_t> seen;
    seen.reserve(static_cast<qsizetype>(list.value.size()));
    bool badCodes = false;
    int ordinal = 0;
    for (const risk::ListedCode& given : list.value) {
        ++ordinal;
        gtip::Boxes boxes;
        std::optional<QString> error = codeBoxes(given.code, mode, boxes);
        if (!error && o.twelve)
            error = twelveDigitCheck(given.code, boxes);
        if (error) {
            printErr(listPlace(o.batchFile, given, ordinal) + u": "_s + *error + u'\n');
            badCodes = true;
            continue;
        }
        const QString key = boxes[0] + boxes[1] + boxes[2] + boxes[3] + boxes[4]; // the digits name the code
        if (seen.contains(key))
            continue;
        seen.insert(key, codes.size());
        codes.push_back(boxes);
    }
    const ExportSettings settings = exportSettings();
    const risk::BatchOutcome results =
        risk::runBatch(options.dataRoot, plan, codes, o.twelve, settings.userName);

    if (!o.xlsxOut.isEmpty()) {
        const Result<bool> written = risk::writeBatchWorkbook(results, plan, settings.makerWeb, o.xlsxOut);
        if (!written.ok())
            return reportFailure(*written.failure);
    } else {
        RowPrinter printer(options);
        const QString riskKind = u"risk"_s, archiveKind = u"archive"_s, rateKind = u"rate"_s;
        const QString wrong = QString::fromUtf8(risk::text::kWrongCodeTitle);
        for (size_t i = 0; i < results.size(); ++i) {
            const QString query = results.query(i);
            for (const risk::RiskRow& rr : results.rows(risk::ListKind::Risk, i))
                if (rr.firstOfRecord)
                    printer.row({query, rr.archive ? archiveKind : riskKind, rr.criterion});
            for (const risk::RiskRow& rr : results.rows(risk::ListKind::Rate, i))
                printer.row({query, rateKind, rr.code + u' ' + rr.description});
            if (results.wrongCode(i))
                printer.row({query, wrong, QString()});
        }
        printer.finish();
    }
    if (!results.failures.isEmpty())
        return reportFailures(results.failures);
    if (badCodes)
        return ExitBadUse;
    for (size_t i = 0; i < results.size(); ++i)
        if (results.rowCount(risk::ListKind::Risk, i) + results.rowCount(risk::ListKind::Rate, i) > 0)
            return ExitFound;
    return ExitNothingFound;
}

int runRisk(const QStringList& args, const CliOptions& options) {
    Options o;
    o.year = QString::number(QDate::currentDate().year());
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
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
    if (!risk::isOfferedPeriod(o.year, QDate::currentDate().year()))
        return badUse(u"dönem %1 ile %2 arasında bir yıl olmalıdır: \"%3\""_s.arg(risk::kFirstPeriod)
                          .arg(QDate::currentDate().year())
                          .arg(o.year),
                      kUsage);
    if (!o.batchFile.isEmpty()) {
        if (!o.code.isEmpty())
            return badUse(u"--batch takes no CODE"_s, kUsage);
        return runBatch(o, options);
    }
    if (o.code.isEmpty())
        return badUse(u"risk needs a CODE or --batch FILE"_s, kUsage);
    if (!o.xlsxOut.isEmpty())
        return badUse(u"--xlsx goes with --batch"_s, kUsage);
    return runSingle(o, options);
}

} // namespace

VELORA_CLI_COMMAND(risk, kUsage, runRisk);

} // namespace velora::cli
