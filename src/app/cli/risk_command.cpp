// risk: the risk criteria and duty rates of a code for a period, or of every code of a list.
#include "cli_command.h"

#include "platform/workbook.h"
#include "risk/code_list.h"
#include "risk/risk_export.h"
#include "risk/risk_search.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace velora::cli {
namespace {

constexpr const char* kUsage =
    "risk CODE [--year YYYY] [--export] [--twelve] | risk --batch FILE(.txt|.xlsx) [--year YYYY] [--export] "
    "[--xlsx OUT]  risk criteria and duty rates of a code (or of every code of a list) for a period";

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

int runSingle(const Options& o, const CliOptions& options) {
    const risk::Mode mode = o.exportSearch ? risk::Mode::Export : risk::Mode::Import;
    gtip::Boxes boxes;
    if (auto error = codeBoxes(o.code, mode, boxes))
        return badUse(*error);
    const risk::SearchPlan plan = risk::planSearch(mode, o.year);
    if (auto missing = risk::missingFileMessage(options.dataRoot, plan)) {
        printErr(*missing + u'\n');
        return ExitBadUse;
    }
    const risk::SearchOutcome result = risk::runSearch(options.dataRoot, plan, boxes, o.twelve, QString());
    QString out;
    if (options.json) {
        out = u"{\"query\":"_s + jsonString(result.query) + u",\"risk\":"_s +
              jsonRows(result.risk, riskFields) + u",\"rate\":"_s + jsonRows(result.rate, rateFields) +
              u",\"hataliGtip\":"_s + (result.codeFound ? u"false"_s : u"true"_s) + u"}\n"_s;
    } else {
        for (const risk::RiskRow& r : result.risk)
            out += tsvLine(riskFields(r));
        out += u"--\n"_s;
        for (const risk::RiskRow& r : result.rate)
            out += tsvLine(rateFields(r));
        if (!result.codeFound)
            out += QString::fromUtf8(risk::text::kWrongCodeTitle) + u'\n';
    }
    printOut(out);
    if (!result.failures.isEmpty())
        return reportFailures(result.failures);
    return result.risk.empty() && result.rate.empty() ? ExitNothingFound : ExitFound;
}

int runBatch(const Options& o, const CliOptions& options) {
    const risk::Mode mode = o.exportSearch ? risk::Mode::Export : risk::Mode::Import;
    const Result<QStringList> list = risk::readCodeList(commandLineFile(o.batchFile, options));
    if (!list.ok())
        return reportFailure(*list.failure);
    const risk::SearchPlan plan = risk::planSearch(mode, o.year);
    if (auto missing = risk::missingFileMessage(options.dataRoot, plan)) {
        printErr(*missing + u'\n');
        return ExitBadUse;
    }
    std::vector<gtip::Boxes> codes;
    bool badCodes = false;
    int line = 0;
    for (const QString& given : list.value) {
        ++line;
        gtip::Boxes boxes;
        if (auto error = codeBoxes(given, mode, boxes)) {
            printErr(o.batchFile + u": "_s + QString::number(line) + u": "_s + *error + u'\n');
            badCodes = true;
            continue;
        }
        codes.push_back(boxes);
    }
    const std::vector<risk::SearchOutcome> results = risk::runBatch(options.dataRoot, plan, codes, QString());

    if (!o.xlsxOut.isEmpty()) {
        Workbook book;
        book.setTitle(u"Velora - Risk Kritikleri"_s);
        Worksheet& summary = book.addSheet(u"Özet"_s);
        summary.setText(1, 1, u"GTİP"_s);
        summary.setText(1, 2, u"Risk Kritikleri"_s);
        summary.setText(1, 3, u"Vergi Oranı Satırları"_s);
        summary.setText(1, 4, u"Durum"_s);
        summary.setBold(CellRange::rows(1, 1, 1, 4));
        summary.setColumnWidth(1, 18);
        summary.setColumnWidth(2, 60);
        summary.setColumnWidth(3, 12);
        summary.setColumnWidth(4, 14);
        QStringList used;
        for (size_t i = 0; i < results.size(); ++i) {
            const risk::SearchOutcome& r = results[i];
            const int row = static_cast<int>(i) + 2;
            QStringList criteria;
            for (const risk::RiskRow& rr : r.risk)
                if (rr.firstOfRecord)
                    criteria << rr.criterion;
            summary.setText(row, 1, r.query);
            summary.setText(row, 2, criteria.join(u"; "_s));
            summary.setNumber(row, 3, static_cast<double>(r.rate.size()));
            summary.setText(row, 4, r.codeFound ? QString() : QString::fromUtf8(risk::text::kWrongCodeTitle));
            QString name = r.query;
            for (int n = 2; used.contains(name); ++n)
                name = r.query + u" ("_s + QString::number(n) + u')';
            used << name;
            risk::RiskExportInput input{r.risk, r.rate, plan.riskTitle, plan.rateTitle};
            risk::writeRiskSheet(book.addSheet(name), input, QString());
        }
        const Result<bool> written = writeXlsx(book, o.xlsxOut);
        if (!written.ok())
            return reportFailure(*written.failure);
    } else {
        QString out;
        for (const risk::SearchOutcome& r : results) {
            for (const risk::RiskRow& rr : r.risk)
                if (rr.firstOfRecord)
                    out += tsvLine({r.query, u"risk"_s, rr.criterion});
            for (const risk::RiskRow& rr : r.rate)
                out += tsvLine({r.query, u"rate"_s, rr.code + u' ' + rr.description});
            if (!r.codeFound)
                out += tsvLine({r.query, QString::fromUtf8(risk::text::kWrongCodeTitle), QString()});
        }
        printOut(out);
    }
    if (!results.empty() && !results.front().failures.isEmpty())
        return reportFailures(results.front().failures);
    if (badCodes)
        return ExitBadUse;
    for (const risk::SearchOutcome& r : results)
        if (!r.risk.empty() || !r.rate.empty())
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
        if (!o.code.isEmpty() || o.twelve)
            return badUse(u"--batch takes no CODE and no --twelve"_s, kUsage);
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
