// risk --batch: the risk criteria and duty rates of every code of a list (text or workbook), as
// lines or as a workbook (the full program only: workbooks).
#include "risk_command.h"

#include "risk/code_list.h"
#include "risk/risk_export.h"
#include "risk/risk_search.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace velora::cli::risk_cli {
namespace {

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

const bool registered = (riskBatchRunner = &runBatch, true);

} // namespace
} // namespace velora::cli::risk_cli
