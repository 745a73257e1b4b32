// tariff: the chapter index, a chapter listing, a GTİP lookup and the word search of a period,
// exactly as the lookup window lists them.
#include "cli_command.h"
#include "full_program.h"
#include "tariff_compare_command.h"

#include "core/text_rules.h"
#include "tariff/chapter.h"
#include "tariff/tariff_files.h"
#include "tariff/word_search.h"

#include <QDate>

namespace velora::cli {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace velora::tariff;

// The compare and changes actions in this text are never parsed here, because runTariff diverts
// them first.
constexpr const char* kUsage = "tariff index|chapter N|find CODE|words PHRASE|compare KEY|changes [--period "
                               "YYYY] [--english] [--split] [--loose]  "
                               "the tariff schedule as the lookup window lists it";

struct TariffArgs {
    QString action;
    QString value; // N, CODE or PHRASE (as typed)
    // The year and the Turkish or English version of the schedule that is read. parse fills in its
    // defaults.
    Period period;
    bool split = false;
    bool loose = false; // words: Turkish letters and their plain forms match each other
};

// Options are the exact words below; anything else is the action or its value, so a phrase may
// begin with "-". "--" ends the options.
int parse(const QStringList& args, TariffArgs& out) {
    // Defaults are the current year and the Turkish version. --period and --english override them
    // in any order.
    out.period = {QDate::currentDate().year(), Version::Turkish};
    QStringList positional;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!optionsEnded && a == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && a == u"--period") {
            if (i + 1 >= args.size())
                return badUse(u"--period needs a year"_s, kUsage);
            const int year = periodYear(args[++i]);
            // Any result below 1000 is refused. Unlike suggest, no first period year is enforced
            // here.
            if (year < 1000)
                return badUse(u"--period needs a four-digit year"_s, kUsage);
            out.period.year = year;
        } else if (!optionsEnded && a == u"--english") {
            out.period.version = Version::English;
        } else if (!optionsEnded && a == u"--split") {
            out.split = true;
        } else if (!optionsEnded && a == u"--loose") {
            out.loose = true;
        } else if (!optionsEnded && a.startsWith(u"--") && a.size() > 2) {
            return badUse(u"unknown option \""_s + a + u'"', kUsage);
        } else {
            positional << a;
        }
    }
    // The first non-option argument is the action, and whatever follows is its value.
    if (positional.isEmpty())
        return badUse(u"tariff needs index, chapter, find or words"_s, kUsage);
    out.action = positional.takeFirst();
    if (out.action == u"index") {
        if (!positional.isEmpty())
            return badUse(u"tariff index takes no value"_s, kUsage);
        return -1;
    }
    if (out.action != u"chapter" && out.action != u"find" && out.action != u"words")
        return badUse(u"unknown tariff action \""_s + out.action + u'"', kUsage);
    // Exactly one value is allowed. For example, `tariff words cotton shirt` unquoted gives two
    // values and is refused.
    if (positional.size() != 1)
        return badUse(u"tariff "_s + out.action + u" needs one value (quote a phrase of several words)"_s,
                      kUsage);
    out.value = positional.first();
    // --split and --loose are checked only after the action is known, so their position on the
    // command line does not matter.
    if (out.split && out.action != u"words")
        return badUse(u"--split belongs to tariff words"_s, kUsage);
    if (out.loose && out.action != u"words")
        return badUse(u"--loose belongs to tariff words"_s, kUsage);
    return -1;
}

QStringList rowFields(const TariffRow& row) {
    QStringList fields;
    for (const QString& c : row.columns)
        fields << c;
    return fields;
}

// A separator item prints as a single "-". Every other item prints its level followed by the row's
// columns.
void printListed(RowPrinter& printer, const std::vector<ListItem>& items) {
    for (const ListItem& item : items) {
        if (item.separator) {
            printer.row({u"-"_s});
            continue;
        }
        printer.row(QStringList{QString::number(item.row.level)} + rowFields(item.row));
    }
}

// The line number is appended only when it is above 0. The error title and the file are always
// named.
void reportChapterFailure(int chapter, const Failure& failure) {
    printErr(chapterErrorMessage(chapter) + u" ("_s + errorTitle(failure.number) + u", "_s + failure.file +
             (failure.line > 0 ? u" line "_s + QString::number(failure.line) : QString()) + u")\n"_s);
}

int runIndex(const TariffArgs& a, const CliOptions& options) {
    const Result<std::vector<IndexRecord>> index = readIndex(options.dataRoot, a.period);
    // A missing index file is a usage error with its own message. Any other index failure still
    // prints the records read, and is reported after them.
    if (!index.ok() && index.failure->number == ErrFileNotFound) {
        printErr(indexMissingMessage(a.period.year) + u'\n');
        return ExitBadUse;
    }
    RowPrinter printer(options);
    for (const IndexRecord& r : index.value)
        printer.row({r.key, r.title});
    printer.finish();
    if (!index.ok())
        return reportFailure(*index.failure);
    // Returns ExitNothingFound when the index was read without fault but held no records.
    return printer.rows() > 0 ? ExitFound : ExitNothingFound;
}

// The chapter as the lookup lists it; false (message printed) when it could not be read at all.
struct LoadedChapter {
    // The chapter's rows as chapterListing arranges them. After a read failure this holds only
    // what was read before the fault.
    std::vector<ListItem> items;
    // The failure from reading the chapter file, if any.
    std::optional<Failure> failure;
    std::optional<Failure> indexFailure; // a broken index (a missing one only leaves the title blank)
};

LoadedChapter loadChapter(const CliOptions& options, const Period& period, int chapter) {
    const Result<std::vector<IndexRecord>> index = readIndex(options.dataRoot, period);
    // When the index cannot be read, chapterTitle works on whatever records were returned, so the
    // chapter is still read.
    const QString title = chapterTitle(index.value, chapter);
    Result<Chapter> read = readChapter(options.dataRoot, period, chapter, title, lookupLayout(period.year));
    LoadedChapter loaded{chapterListing(std::move(read.value.rows)), read.failure, {}};
    // Only index failures other than a missing file are kept.
    if (index.failure && index.failure->number != ErrFileNotFound)
        loaded.indexFailure = index.failure;
    return loaded;
}

// Says what of the index is broken; true when something was.
bool reportIndexFailure(const LoadedChapter& loaded) {
    if (!loaded.indexFailure)
        return false;
    reportFailure(*loaded.indexFailure);
    return true;
}

int runChapter(const TariffArgs& a, const CliOptions& options) {
    bool ok = false;
    // The value is trimmed before conversion, so " 7 " is accepted, while "0", "100" and "7a" are
    // refused.
    const int chapter = a.value.trimmed().toInt(&ok);
    if (!ok || chapter < 1 || chapter > 99)
        return badUse(u"tariff chapter needs a chapter number from 1 to 99"_s, kUsage);
    const LoadedChapter loaded = loadChapter(options, a.period, chapter);
    // A missing chapter file prints the file's name. The exit is ExitBadUse only if the index is
    // also broken, otherwise ExitNothingFound.
    if (loaded.failure && loaded.failure->number == ErrFileNotFound) {
        printErr(u"Fasıl "_s + QString::number(chapter) + u": "_s + loaded.failure->file +
                 u": dosya bulunamadı\n"_s);
        return reportIndexFailure(loaded) ? ExitBadUse : ExitNothingFound;
    }
    RowPrinter printer(options);
    printListed(printer, loaded.items);
    printer.finish();
    const bool brokenIndex = reportIndexFailure(loaded);
    // A chapter read only partly still prints its rows first, then names the fault and ends with
    // ExitBadUse.
    if (loaded.failure) {
        reportChapterFailure(chapter, *loaded.failure);
        return ExitBadUse;
    }
    if (brokenIndex)
        return ExitBadUse;
    return printer.rows() > 0 ? ExitFound : ExitNothingFound;
}

int runFind(const TariffArgs& a, const CliOptions& options) {
    gtip::Boxes boxes;
    // The code must both convert into boxes and pass lookupCodeValid before any file is read.
    if (!boxesFromCode(a.value, boxes) || !lookupCodeValid(boxes)) {
        printErr(kCodeInvalidMessage + u'\n');
        return ExitBadUse;
    }
    const int chapter = lookupChapter(boxes);
    const LoadedChapter loaded = loadChapter(options, a.period, chapter);
    // broken collects a damaged index and chapter faults other than a missing file. A missing
    // chapter file is not reported and simply leads to "not found".
    bool broken = reportIndexFailure(loaded);
    if (loaded.failure && loaded.failure->number != ErrFileNotFound) {
        reportChapterFailure(chapter, *loaded.failure);
        broken = true;
    }
    // A negative result means no position matched. Otherwise it indexes loaded.items.
    const int row = findPosition(loaded.items, lookupKeys(boxes), -1);
    if (row < 0) {
        printErr(kCodeNotFoundMessage + u'\n');
        return broken ? ExitBadUse : ExitNothingFound;
    }
    const TariffRow& found = loaded.items[static_cast<size_t>(row)].row;
    RowPrinter printer(options);
    printer.row(rowFields(found));
    // The row's columns print first, then each wording line as a row of one field.
    for (const QString& line : wordingLines(found))
        printer.row({line});
    printer.finish();
    return broken ? ExitBadUse : ExitFound;
}

int runWords(const TariffArgs& a, const CliOptions& options) {
    if (a.value.isEmpty()) { // as the window: a phrase of blanks is searched as typed
        printErr(kEmptyPhraseMessage + u'\n');
        return ExitBadUse;
    }
    // The phrase is folded once here, and both search passes use the folded text.
    const QString folded = turkishFold(a.value);
    WordSearchOptions search;
    search.folding = a.loose ? Folding::Loose : Folding::Turkish;
    // The first pass searches the whole phrase as a single term.
    WordSearchOutcome out = wordSearchPass(options.dataRoot, a.period, {folded}, {}, nullptr, search);
    if (out.indexFailure && out.indexFailure->number == ErrFileNotFound) {
        printErr(indexMissingMessage(a.period.year) + u'\n');
        return ExitBadUse;
    }
    // The second, word-by-word pass runs only with --split and only when the whole phrase found
    // nothing. Its results replace those of the first pass.
    if (out.items.empty() && a.split) {
        const QStringList terms = wordByWordTerms(folded);
        if (!terms.isEmpty()) {
            // The first pass's chapter failures are kept aside so they can be restored if the
            // second pass met none.
            const std::vector<ChapterFailure> earlier = std::move(out.chapterFailures);
            out = wordSearchPass(options.dataRoot, a.period, terms, {}, nullptr, search);
            // A broken chapter is reported once even when both passes met it.
            if (out.chapterFailures.empty())
                out.chapterFailures = earlier;
        }
    }
    RowPrinter printer(options);
    printListed(printer, out.items);
    printer.finish();
    for (const ChapterFailure& f : out.chapterFailures)
        reportChapterFailure(f.chapter, f.failure);
    if (out.indexFailure)
        reportFailure(*out.indexFailure);
    // Any broken chapter or index makes the exit ExitBadUse, even when rows were printed.
    if (!out.chapterFailures.empty() || out.indexFailure)
        return ExitBadUse;
    return out.items.empty() ? ExitNothingFound : ExitFound;
}

int runTariff(const QStringList& args, const CliOptions& options) {
    // compare and changes are diverted before parse. With no runner set, the command line is
    // handed to handOverToFullProgram.
    if (isTariffComparisonAction(args))
        return tariffComparisonRunner ? tariffComparisonRunner(args, options) : handOverToFullProgram();
    TariffArgs a;
    if (const int bad = parse(args, a); bad >= 0)
        return bad;
    if (a.action == u"index")
        return runIndex(a, options);
    if (a.action == u"chapter")
        return runChapter(a, options);
    if (a.action == u"find")
        return runFind(a, options);
    // parse lets only index, chapter, find and words through, so what remains here is words.
    return runWords(a, options);
}

} // namespace

// Stays null unless the comparison file's static registration assigns it.
TariffComparisonRunner tariffComparisonRunner = nullptr;

VELORA_CLI_SEARCH_COMMAND(tariff, kUsage, runTariff);

} // namespace velora::cli
