// suggest: ranked tariff codes for a description of the goods, with the evidence that ranks them.
#include "cli_command.h"

#include "btb/btb_records.h"
#include "suggest/suggest_index.h"
#include "tariff/tariff_files.h"
#include "update/update_check.h"

#include <QDate>

namespace velora::cli {
namespace {

using namespace Qt::Literals::StringLiterals;

constexpr const char* kUsage = "suggest TEXT [--period YYYY] [--level 4|6|12] [--top N]  tariff codes ranked "
                               "for a description of the goods";

struct SuggestArgs {
    QStringList words;
    int period = 0;
    suggest::Level level = suggest::Level::Position;
    int top = 10;
};

QString parse(const QStringList& args, SuggestArgs& out) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (!optionsEnded && a == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && a == u"--period") {
            const int year = hasValue ? tariff::periodYear(args[++i]) : 0;
            if (year < tariff::kFirstPeriodYear || year > 9999)
                return u"--period needs a four-digit year from %1 on"_s.arg(tariff::kFirstPeriodYear);
            out.period = year;
        } else if (!optionsEnded && a == u"--level") {
            const QString v = hasValue ? args[++i] : QString();
            if (v == u"4")
                out.level = suggest::Level::Heading;
            else if (v == u"6")
                out.level = suggest::Level::Subheading;
            else if (v == u"12")
                out.level = suggest::Level::Position;
            else
                return u"--level takes 4, 6 or 12"_s;
        } else if (!optionsEnded && a == u"--top") {
            bool ok = false;
            const int n = hasValue ? args[++i].toInt(&ok) : 0;
            if (!ok || n < 1 || n > 1000)
                return u"--top takes a number from 1 to 1000"_s;
            out.top = n;
        } else if (!optionsEnded && a.startsWith(u"--") && a.size() > 2) {
            return u"unknown option \""_s + a + u'"';
        } else {
            out.words << a;
        }
    }
    if (out.words.join(u' ').trimmed().isEmpty())
        return u"suggest needs a description of the goods (the phrase is empty)"_s;
    return {};
}

int runSuggest(const QStringList& args, const CliOptions& options) {
    SuggestArgs a;
    if (const QString error = parse(args, a); !error.isEmpty())
        return badUse(error, kUsage);

    suggest::Sources sources;
    sources.dataRoot = options.dataRoot;
    sources.today = QDate::currentDate();
    sources.period = a.period > 0 ? a.period : sources.today.year();
    // The rulings' validity is judged at the installed update's date; without one, at today's.
    const Result<InstalledUpdate> installed = readInstalledUpdate(options.dataRoot);
    if (btb::parseDate(QStringView(installed.value.date).trimmed()))
        sources.dataDate = installed.value.date.trimmed();

    const suggest::SuggestIndex index = suggest::SuggestIndex::build(sources);
    if (index.positionCount() == 0) {
        if (!index.failures().empty())
            return reportFailure(index.failures().front());
        printErr(u"velora-cli suggest: no tariff positions for the period %1 under the data root\n"_s.arg(
            sources.period));
        return ExitBadUse;
    }
    // A broken file elsewhere (a chapter, the BTB file) is reported; what was read still answers.
    for (const Failure& f : index.failures())
        printErr(u"velora-cli suggest: warning: %1: error %2 at line %3: %4\n"_s.arg(f.file)
                     .arg(f.number)
                     .arg(f.line)
                     .arg(f.description));

    const std::vector<suggest::Suggestion> found = index.suggest(a.words.join(u' '), {a.level, a.top, {}});
    RowPrinter printer(options);
    for (const suggest::Suggestion& s : found)
        printer.row({s.code, QString::number(s.score, 'f', 3), s.evidence});
    printer.finish();
    return found.empty() ? ExitNothingFound : ExitFound;
}

} // namespace

VELORA_CLI_COMMAND(suggest, kUsage, runSuggest);

} // namespace velora::cli
