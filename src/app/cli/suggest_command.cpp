// suggest: ranked tariff codes for a description of the goods, with the evidence that ranks them;
// with --batch, for every item of a list.
#include "cli_command.h"

#include "btb/btb_records.h"
#include "suggest/suggest_batch.h"
#include "suggest/suggest_decisions.h"
#include "suggest/suggest_index.h"
#include "tariff/tariff_files.h"
#include "update/update_check.h"

#include <QDate>

namespace velora::cli {
namespace {

using namespace Qt::Literals::StringLiterals;

// The usage text is passed to badUse with every parse error. The --level values 4, 6 and 12 are
// mapped by parse to Heading, Subheading and Position.
constexpr const char* kUsage =
    "suggest TEXT | --batch FILE [--period YYYY] [--level 4|6|12] [--top N] [--xlsx OUT]  tariff codes "
    "ranked for a description of the goods, or for each line of a list (text, CSV or .xlsx)";

// The parsed command line. A period of 0 means no --period was given, and runSuggest then takes
// the current year. The level defaults to Position and top defaults to 10.
struct SuggestArgs {
    QStringList words;
    QString batch;
    QString xlsxOut;
    int period = 0;
    suggest::Level level = suggest::Level::Position;
    int top = 10;
};

// Returns an empty string when the arguments can be used, otherwise the message that runSuggest
// hands to badUse. Options are recognised only before "--". Every other argument becomes a word of
// the phrase, so `suggest --top 5 cotton shirts` gives top 5 and the words {cotton, shirts}.
QString parse(const QStringList& args, SuggestArgs& out) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that takes a value consumes the next argument with ++i, so that value is never
        // also read as a word.
        const bool hasValue = i + 1 < args.size();
        if (!optionsEnded && a == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && a == u"--period") {
            // A missing value gives 0, which fails the range check, so one message covers both a
            // missing year and a bad one.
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
            // With no value, ok stays false, so a missing number and a non-number get the same
            // message.
            const int n = hasValue ? args[++i].toInt(&ok) : 0;
            if (!ok || n < 1 || n > 1000)
                return u"--top takes a number from 1 to 1000"_s;
            out.top = n;
        } else if (!optionsEnded && a == u"--batch") {
            // An empty argument after --batch is refused here rather than consumed and later
            // opened as a path.
            if (!hasValue || args[i + 1].isEmpty())
                return u"--batch needs a list file"_s;
            out.batch = args[++i];
        } else if (!optionsEnded && a == u"--xlsx") {
            if (!hasValue || args[i + 1].isEmpty())
                return u"--xlsx needs an output file"_s;
            out.xlsxOut = args[++i];
        } else if (!optionsEnded && a.startsWith(u"--") && a.size() > 2) {
            return u"unknown option \""_s + a + u'"';
        } else {
            out.words << a;
        }
    }
    // In batch mode the words must join to blanks only, so empty quoted arguments next to --batch
    // are still accepted.
    if (!out.batch.isEmpty()) {
        if (!out.words.join(u' ').trimmed().isEmpty())
            return u"give either a phrase or --batch FILE, not both"_s;
        // The workbook output accepts a --top of at most 100, while printed batch rows accept up
        // to 1000.
        if (!out.xlsxOut.isEmpty() && out.top > 100)
            return u"--xlsx takes at most --top 100"_s;
        return {};
    }
    // Without --batch there is nothing to put in a workbook, so --xlsx on its own is a usage
    // error.
    if (!out.xlsxOut.isEmpty())
        return u"--xlsx goes with --batch"_s;
    // A phrase made only of blanks is refused. For example, `suggest " "` joins to " ", which
    // trims to empty.
    if (out.words.join(u' ').trimmed().isEmpty())
        return u"suggest needs a description of the goods (the phrase is empty)"_s;
    return {};
}

// What the words of a phrase matched: nothing said when every word is known.
void reportUnmatched(const suggest::PhraseCheck& check, const QString& where) {
    // In batch mode the notes are prefixed with "line N: ". For a single phrase the prefix is
    // empty.
    if (check.unmatched.isEmpty())
        return;
    QString note = u"velora-cli suggest: "_s + where + u"eşleşmeyen: "_s + check.unmatched.join(u", "_s);
    // When the head word itself matched nothing, the note also names that word.
    if (check.headUnmatched)
        note += u" (eşyanın adı \""_s + check.head + u"\" hiçbir kayıtta yok; öneriler zayıf)"_s;
    printErr(note + u'\n');
}

// Each entry of the list is answered as it is read, so a list of any length streams through.
int runBatch(const SuggestArgs& a, const suggest::SuggestIndex& index, const CliOptions& options) {
    const QString path = commandLineFile(a.batch, options);
    std::optional<suggest::BatchWorkbook> book;
    // The book exists only with --xlsx, and its presence switches every answered entry from
    // printed rows to workbook rows, each entry holding up to a.top suggestions.
    if (!a.xlsxOut.isEmpty())
        book.emplace(a.top);
    RowPrinter printer(options);
    int answered = 0, items = 0;
    // forEachBatchEntry calls the lambda for each entry as it is read. The failure it returns can
    // come after some entries were already answered.
    const std::optional<Failure> failure =
        suggest::forEachBatchEntry(path, index, [&](const suggest::BatchEntry& e) {
            // Header rows and skipped lines are only reported on stderr. They do not count toward
            // items or answered.
            if (e.kind == suggest::BatchEntry::Kind::Header) {
                printErr(u"velora-cli suggest: line %1: header row left out\n"_s.arg(e.line));
                return;
            }
            if (e.kind == suggest::BatchEntry::Kind::Skipped) {
                printErr(u"velora-cli suggest: line %1: %2\n"_s.arg(e.line).arg(e.text));
                return;
            }
            // items counts the entries actually searched, while answered counts those that got at
            // least one suggestion.
            ++items;
            const suggest::BatchItem item{e.line, e.text};
            const std::vector<suggest::Suggestion> found = index.suggest(item.text, {a.level, a.top, {}});
            const suggest::PhraseCheck check = index.check(item.text);
            reportUnmatched(check, u"line %1: "_s.arg(item.line));
            // "No suggestion" is printed only when reportUnmatched said nothing, so the same entry
            // never gets two explanations.
            if (found.empty() && check.unmatched.isEmpty())
                printErr(u"velora-cli suggest: line %1: öneri yok\n"_s.arg(item.line));
            if (book)
                book->add(item, found);
            else
                for (size_t rank = 0; rank < found.size(); ++rank) {
                    const suggest::Suggestion& s = found[rank];
                    printer.row({QString::number(item.line), QString::number(rank + 1), s.code,
                                 QString::number(s.score, 'f', 3), suggest::confidenceWord(s.confidence),
                                 s.evidence});
                }
            answered += !found.empty();
        });
    // The rows are finished before any failure is reported, so everything read is printed first.
    printer.finish();
    // A failure with no searched items is reported at once and no workbook is written. Otherwise
    // the workbook is written with what was read, and the failure is reported afterwards.
    if (failure && items == 0)
        return reportFailure(*failure);
    if (book) {
        const Result<bool> written = writeXlsx(book->workbook(), a.xlsxOut);
        if (written.failure)
            return reportFailure(*written.failure);
    }
    if (failure)
        return reportFailure(*failure);
    // ExitFound needs at least one entry with a suggestion. A list whose every entry found nothing
    // ends with ExitNothingFound.
    return answered > 0 ? ExitFound : ExitNothingFound;
}

// Parses the arguments, opens the index for the period, adds the user's decisions, answers the
// batch or the single phrase, and finally turns any damaged data into ExitBadUse.
int runSuggest(const QStringList& args, const CliOptions& options) {
    SuggestArgs a;
    if (const QString error = parse(args, a); !error.isEmpty())
        return badUse(error, kUsage);

    suggest::Sources sources;
    sources.dataRoot = options.dataRoot;
    sources.today = QDate::currentDate();
    // With no --period, the current year is used. For example, a run in a year Y searches period
    // Y.
    sources.period = a.period > 0 ? a.period : sources.today.year();
    // The rulings' validity is judged at the installed update's date; without one, at today's.
    const Result<InstalledUpdate> installed = readInstalledUpdate(options.dataRoot);
    // The date is used, trimmed, only when btb::parseDate accepts it. Otherwise dataDate stays
    // unset.
    if (btb::parseDate(QStringView(installed.value.date).trimmed()))
        sources.dataDate = installed.value.date.trimmed();

    suggest::SuggestIndex index = suggest::SuggestIndex::open(sources, suggest::suggestCacheFolder());
    // An index with no positions ends the run. A recorded failure is reported when there is one,
    // otherwise a plain message naming the period.
    if (index.positionCount() == 0) {
        if (!index.failures().empty())
            return reportFailure(index.failures().front());
        printErr(u"velora-cli suggest: no tariff positions for the period %1 under the data root\n"_s.arg(
            sources.period));
        return ExitBadUse;
    }
    // The user's own decisions count as precedents; a damaged file keeps the decisions read.
    const Result<std::vector<suggest::Decision>> decisions = suggest::readDecisions(options.dataRoot);
    index.setDecisions(decisions.value);

    int exit = ExitFound;
    if (!a.batch.isEmpty()) {
        exit = runBatch(a, index, options);
    } else {
        const QString phrase = a.words.join(u' ');
        const std::vector<suggest::Suggestion> found = index.suggest(phrase, {a.level, a.top, {}});
        RowPrinter printer(options);
        for (const suggest::Suggestion& s : found)
            printer.row({s.code, QString::number(s.score, 'f', 3), s.evidence});
        printer.finish();
        // Unmatched words are reported after the rows, with no "line" prefix.
        reportUnmatched(index.check(phrase), QString());
        exit = found.empty() ? ExitNothingFound : ExitFound;
    }
    // A broken file (the period's index, a chapter, the BTB file, the decisions) is said with its
    // place; what was read still answered, but the run is no success.
    if (!index.failures().empty() || decisions.failure) {
        for (const Failure& f : index.failures())
            reportFailure(f);
        if (decisions.failure && decisions.failure->number != ErrFileNotFound)
            reportFailure(*decisions.failure);
        if (!index.failures().empty() || (decisions.failure && decisions.failure->number != ErrFileNotFound))
            return ExitBadUse;
    }
    return exit;
}

} // namespace

// Registers runSuggest under the name "suggest" with its usage text.
VELORA_CLI_COMMAND(suggest, kUsage, runSuggest);

} // namespace velora::cli
