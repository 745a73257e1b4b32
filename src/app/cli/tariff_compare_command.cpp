// tariff compare / tariff changes: one heading of two periods side by side as the comparison
// window shows it, and every change of the whole schedule between two periods.
#include "tariff_compare_command.h"

#include "core/gtip.h"
#include "platform/workbook.h"
#include "tariff/comparison.h"
#include "tariff/schedule_changes.h"

#include <QDate>

namespace velora::cli {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace velora::tariff;

constexpr const char* kCompareUsage = "tariff compare KEY --period YYYY [--mode tr|en-tr|en]  "
                                      "a heading of two periods side by side, with the changes marked";
constexpr const char* kChangesUsage = "tariff changes --from YYYY --to YYYY [--english] [--xlsx OUT]  "
                                      "every position that disappeared, appeared or was reworded, with its "
                                      "replacements";

// Consumes the next argument as a year. Returns false when there is none or when periodYear gives
// a value below 1000.
bool readYear(const QStringList& args, qsizetype& i, int& year) {
    if (i + 1 >= args.size())
        return false;
    year = periodYear(args[++i]);
    return year >= 1000;
}

// Removed rows print as "red" and added rows as "green". Both level marks print as "level", and
// None prints as an empty string.
QString markText(RowMark mark) {
    switch (mark) {
    case RowMark::Removed:
        return u"red"_s;
    case RowMark::Added:
        return u"green"_s;
    case RowMark::TopLevel:
    case RowMark::FirstLevel:
        return u"level"_s;
    case RowMark::None:
        break;
    }
    return {};
}

// args[0] is "compare", so the scan starts at the second argument. The period defaults to the
// current year.
int runCompare(const QStringList& args, const CliOptions& options) {
    QString key;
    bool haveKey = false;
    int period = QDate::currentDate().year();
    ComparisonMode mode = ComparisonMode::TurkishPeriods;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--period") {
            if (!readYear(args, i, period))
                return badUse(u"--period needs a four-digit year"_s, kCompareUsage);
        } else if (a == u"--mode" && i + 1 < args.size()) {
            const QString m = args[++i];
            if (m == u"tr")
                mode = ComparisonMode::TurkishPeriods;
            else if (m == u"en-tr")
                mode = ComparisonMode::EnglishBesideTurkish;
            else if (m == u"en")
                mode = ComparisonMode::EnglishPeriods;
            else
                return badUse(u"--mode is tr, en-tr or en"_s, kCompareUsage);
        } else if (a.startsWith(u"--")) {
            return badUse(u"unknown option \""_s + a + u'"', kCompareUsage);
        } else if (!haveKey) {
            key = a;
            haveKey = true;
        } else {
            return badUse(u"one key only"_s, kCompareUsage);
        }
    }
    if (!haveKey)
        return badUse(u"tariff compare needs a key"_s, kCompareUsage);

    // The key as typed into the first two boxes: digits only, four into Gtip(0), two into Gtip(1).
    const QString digits = gtip::digitsOnly(key);
    // For example, "8471.30" gives the digits "847130", split into "8471" and "30". A shorter key
    // fills what it can, and the second box may be left empty.
    const ComparisonKey normalised = normaliseComparisonKey(digits.left(4), digits.mid(4, 2));
    if (normalised.refusal) {
        printErr(normalised.refusal->message + u'\n');
        return ExitBadUse;
    }
    // comparisonSetup chooses the left and right periods from the mode and the period, or refuses
    // the combination.
    const ComparisonSetup setup = comparisonSetup(mode, period);
    if (setup.refusal) {
        printErr(setup.refusal->message + u'\n');
        return ExitBadUse;
    }
    // Each list is read whole or up to its fault; neither is marked against a list cut short.
    ComparisonRead left = readComparisonList(options.dataRoot, normalised.key, setup.left);
    ComparisonRead right = readComparisonList(options.dataRoot, normalised.key, setup.right);
    // markComparison is told whether each list is complete. Its message, when not empty, becomes
    // the last printed row.
    const QString message =
        markComparison(setup, left.rows, right.rows, normalised.key, {!left.failure, !right.failure});

    RowPrinter printer(options);
    for (const ComparedRow& r : left.rows)
        printer.row({r.position, r.description, markText(r.mark)});
    // The "--" row separates the left list from the right one.
    printer.row({u"--"_s});
    for (const ComparedRow& r : right.rows)
        printer.row({r.position, r.description, markText(r.mark)});
    if (!message.isEmpty())
        printer.row({message});
    printer.finish();
    bool broken = false;
    for (const ComparisonRead* read : {&left, &right})
        if (read->failure) {
            // CR/LF pairs become spaces so each message stays on one stderr line.
            printErr(comparisonErrorMessage(normalised.key, *read->failure).replace(u"\r\n"_s, u" "_s) +
                     u'\n');
            broken = true;
        }
    // The periods' indexes are not needed for the rows, but a broken one is still broken data.
    for (const Period& p : {setup.left, setup.right})
        if (const Result<std::vector<IndexRecord>> index = readIndex(options.dataRoot, p);
            index.failure && index.failure->number != ErrFileNotFound) {
            reportFailure(*index.failure);
            broken = true;
        }
    if (broken)
        return ExitBadUse;
    // ExitNothingFound only when both lists are empty.
    return left.rows.empty() && right.rows.empty() ? ExitNothingFound : ExitFound;
}

int runChanges(const QStringList& args, const CliOptions& options) {
    int from = 0, to = 0;
    bool english = false;
    QString xlsx;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--from") {
            if (!readYear(args, i, from))
                return badUse(u"--from needs a four-digit year"_s, kChangesUsage);
        } else if (a == u"--to") {
            if (!readYear(args, i, to))
                return badUse(u"--to needs a four-digit year"_s, kChangesUsage);
        } else if (a == u"--english") {
            english = true;
        } else if (a == u"--xlsx" && i + 1 < args.size()) {
            xlsx = args[++i];
        } else {
            return badUse(u"unknown argument \""_s + a + u'"', kChangesUsage);
        }
    }
    // A zero year means the option was never given, because readYear rejects anything below 1000.
    if (from == 0 || to == 0)
        return badUse(u"tariff changes needs --from and --to"_s, kChangesUsage);
    const Version version = english ? Version::English : Version::Turkish;
    const Period older{from, version}, newer{to, version};
    const ScheduleChanges changes = compareSchedules(options.dataRoot, older, newer);
    // A non-empty refusal text ends the run before anything is printed or written.
    if (!changes.refusal.isEmpty()) {
        printErr(changes.refusal + u'\n');
        return ExitBadUse;
    }
    if (!xlsx.isEmpty()) {
        Workbook book;
        changesWorkbook(changes, older, newer, book);
        if (const Result<bool> written = writeXlsx(book, xlsx); !written.ok())
            return reportFailure(*written.failure);
    } else {
        // Removed, added, new positions in place of removed ones, possible merges, rewordings.
        RowPrinter printer(options);
        for (const ChangedPosition& p : changes.removed)
            printer.row({u"-"_s, p.position, p.description});
        for (const ChangedPosition& p : changes.added)
            printer.row({u"+"_s, p.position, p.description});
        // Replacements are printed in two passes: plain ones first with ">", then possible merges
        // with "?".
        for (bool merges : {false, true})
            for (const Replacement& r : changes.replacements)
                if (r.possibleMerge == merges)
                    printer.row({merges ? u"?"_s : u">"_s, r.removed, r.candidate});
        for (const ChangedWording& w : changes.wordings)
            printer.row({u"~"_s, w.position, w.older, w.newer});
        printer.finish();
    }
    // A chapter that could not be read is named and left out; it is never shown as a change.
    for (const Failure& f : changes.failures)
        reportFailure(f);
    // Unreadable chapters make the run ExitBadUse, even when changes were printed or written.
    if (!changes.failures.empty())
        return ExitBadUse;
    return changes.anyChange() ? ExitFound : ExitNothingFound;
}

} // namespace

namespace {
// isTariffComparisonAction has already made the first argument "compare" or "changes", so anything
// other than "compare" runs as changes.
int runTariffComparison(const QStringList& args, const CliOptions& options) {
    return args.first() == u"compare" ? runCompare(args, options) : runChanges(args, options);
}

// The static initialisation stores the runner whenever this file is linked in. The bool exists
// only to carry that assignment.
const bool registered = (tariffComparisonRunner = &runTariffComparison, true);
} // namespace

} // namespace velora::cli
