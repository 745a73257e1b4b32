// btb: binding tariff information by GTİP, words, period, office and reference number, in the
// order the BTB window lists them; or the print page of one record as a PDF file.
#include "btb_command.h"
#include "cli_command.h"
#include "full_program.h"

#include "btb/btb_outputs.h"
#include "btb/btb_records.h"
#include "core/paths.h"
#include "core/text_rules.h"
#include "update/update_check.h"

#include <QDate>
#include <QDir>

namespace velora::cli {
namespace {

// The usage text handed to badUse on every argument error and registered with the command.
constexpr const char* kUsage =
    "btb [--gtip CODE | --words PHRASE [--split] [--loose]] [--year YYYY] [--office CODE] [--ref N] [--all] "
    "[--data-date dd.mm.yyyy] | btb --ref-exact REF [--pdf OUT.pdf]  binding tariff information";

// The has flags tell a given option apart from an empty value; officeIndex is a position in
// btb::offices(), not the office code, and year stays 0 unless --year is given.
struct Options {
    QString gtip;
    bool hasGtip = false;
    QString words;
    bool hasWords = false;
    bool split = false;
    bool loose = false;
    int year = 0;
    int officeIndex = 0;
    QString ref;
    bool all = false;
    QString dataDate;
    QString refExact;
    QString pdf;
};

// An empty view gives true, so --office and --ref test for emptiness on their own.
bool allDigits(QStringView s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Parses the arguments; an error text when they are bad.
QString parse(const QStringList& args, Options& o) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option; false when the option is the last argument.
        const auto value = [&](QString& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        QString v;
        if (a == u"--gtip") {
            if (!value(o.gtip))
                return QStringLiteral("--gtip needs a code");
            o.hasGtip = true;
            const QString plain = gtip::plain(o.gtip);
            // The test runs on gtip::plain's result, so "0101.21" is judged by its digits alone
            // and the limit of 12 counts no dots.
            if (!allDigits(plain) || plain.size() > 12)
                return QStringLiteral("--gtip takes up to 12 digits (dots allowed): \"%1\"").arg(o.gtip);
        } else if (a == u"--words") {
            if (!value(o.words))
                return QStringLiteral("--words needs a phrase");
            o.hasWords = true;
        } else if (a == u"--split") {
            o.split = true;
        } else if (a == u"--loose") {
            o.loose = true;
        } else if (a == u"--year") {
            // "2024" passes, while "24" fails the length test and "1999" fails the lower bound.
            if (!value(v) || v.size() != 4 || !allDigits(v) || v.toInt() < 2000)
                return QStringLiteral("--year takes a four-digit year from 2000 on");
            o.year = v.toInt();
        } else if (a == u"--office") {
            if (!value(v) || v.isEmpty() || !allDigits(v))
                return QStringLiteral("--office takes an office code (0, 6, 16, 34, 41, 35 or 33)");
            // -1 marks no match; the loop turns a code into its position, so a code found at
            // position 3 of offices() gives officeIndex 3.
            o.officeIndex = -1;
            const auto& list = btb::offices();
            for (size_t k = 0; k < list.size(); ++k)
                if (list[k].code == v.toInt())
                    o.officeIndex = static_cast<int>(k);
            if (o.officeIndex < 0)
                return QStringLiteral("unknown office code \"%1\" (0, 6, 16, 34, 41, 35 or 33)").arg(v);
        } else if (a == u"--ref") {
            // "0123" passes; "12345" and "12a" fail.
            if (!value(o.ref) || o.ref.isEmpty() || !allDigits(o.ref) || o.ref.size() > 4)
                return QStringLiteral("--ref takes up to four digits");
        } else if (a == u"--all") {
            o.all = true;
        } else if (a == u"--data-date") {
            if (!value(o.dataDate) || !btb::parseDate(QStringView(o.dataDate)))
                return QStringLiteral("--data-date takes a date as dd.mm.yyyy");
        } else if (a == u"--ref-exact") {
            if (!value(o.refExact) || o.refExact.isEmpty())
                return QStringLiteral("--ref-exact needs a reference number");
        } else if (a == u"--pdf") {
            if (!value(o.pdf) || o.pdf.isEmpty())
                return QStringLiteral("--pdf needs a file name");
        } else {
            return QStringLiteral("unknown argument \"%1\"").arg(a);
        }
    }
    // The cross-checks run after the loop, so the order in which options are given does not
    // matter.
    if (o.hasGtip && o.hasWords)
        return QStringLiteral("--gtip and --words cannot be used together");
    if (o.hasWords && o.words.trimmed().isEmpty())
        return QStringLiteral("--words needs a phrase that is not blank");
    if (o.split && !o.hasWords)
        return QStringLiteral("--split goes with --words");
    if (o.loose && !o.hasWords)
        return QStringLiteral("--loose goes with --words");
    if (!o.pdf.isEmpty() && o.refExact.isEmpty())
        return QStringLiteral("--pdf goes with --ref-exact REF");
    return {};
}

// The data date: given, else the installed update's date; a date that cannot be read gives
// today's (records are then never kept in force longer than with the real date).
QDate cutoff(const Options& o, const CliOptions& options) {
    // Without --data-date the installed update's date is used, trimmed only for the readability
    // test; btb::cutoffFor gets today's date as the fallback.
    QString text = o.dataDate;
    if (text.isEmpty()) {
        const Result<InstalledUpdate> installed = readInstalledUpdate(options.dataRoot);
        text = installed.value.date;
        if (!btb::parseDate(QStringView(text).trimmed()))
            printErr(QStringLiteral("velora-cli btb: no readable date of the installed update; "
                                    "validity is judged against today's date\n"));
    }
    return btb::cutoffFor(text, QDate::currentDate());
}

// The fields in print order: reference, issue date, GTİP, validity label and description.
QStringList line(const btb::Listing& listing, int index) {
    // Only the printed fields are decoded: the legal basis can be longer than all of them.
    const QString issued = listing.field(index, btb::IssueDate);
    return {listing.field(index, btb::Reference), issued, listing.field(index, btb::Gtip),
            btb::validityLabel(listing.validity(index), issued), listing.field(index, btb::Description)};
}

// Parses, picks the data date, builds one query, searches and orders the rows; then either writes
// one record as a PDF or prints every row.
int runBtb(const QStringList& args, const CliOptions& options) {
    Options o;
    if (const QString error = parse(args, o); !error.isEmpty())
        return badUse(error, kUsage);
    // With --pdf but no writer linked, the whole command is handed over instead of running here.
    if (!o.pdf.isEmpty() && !btbPdfWriter)
        return handOverToFullProgram();

    const QString file = resolvePath(options.dataRoot, btb::recordFile());
    const QDate cut = cutoff(o, options);

    btb::Query query;
    query.filters.periodMarker = btb::periodMarker(o.year);
    query.filters.officePattern = btb::officePattern(o.officeIndex);
    query.filters.referencePattern = btb::referencePattern(o.ref);
    if (o.hasWords) {
        query.kind = btb::Query::Kind::Words;
        query.terms = QStringList{turkishFold(o.words)};
        query.folding = o.loose ? Folding::Loose : Folding::Turkish;
    } else {
        query.kind = btb::Query::Kind::Code;
        const QString plain = gtip::plain(o.gtip);
        query.code = btb::codeKey(gtip::split(plain));
    }
    btb::Listing listing = btb::search(file, query, cut);
    // The word-by-word retry happens only with --split, when the whole phrase found nothing and
    // the search did not fail.
    if (o.hasWords && o.split && listing.isEmpty() && !listing.failure()) {
        const QStringList terms = btb::wordByWordTerms(turkishFold(o.words));
        if (!terms.isEmpty()) {
            query.terms = terms;
            listing = btb::search(file, query, cut);
        }
    }

    btb::ListOrder order;
    // --ref-exact fills the order the same way as --all before its rows are narrowed down.
    order.fill(listing, o.all || !o.refExact.isEmpty());
    std::vector<int> rows = order.rows();
    // Only rows whose reference equals the given text exactly are kept; the first one left is the
    // one written as a PDF.
    if (!o.refExact.isEmpty())
        std::erase_if(rows, [&](int i) { return listing.field(i, btb::Reference) != o.refExact; });

    if (!o.pdf.isEmpty()) {
        // A broken file: the page is still written when the record was read before the fault.
        if (listing.failure() && rows.empty())
            return reportFailure(*listing.failure());
        if (rows.empty()) {
            printErr(QStringLiteral("velora-cli btb: no BTB with the reference \"%1\"\n").arg(o.refExact));
            return ExitNothingFound;
        }
        // An exit code other than ExitFound from the writer is returned as it is; a read fault is
        // reported only after the page has been written.
        if (const int written = btbPdfWriter(listing, rows.front(), o.pdf, options); written != ExitFound)
            return written;
        if (listing.failure())
            return reportFailure(*listing.failure());
        return ExitFound;
    }

    RowPrinter printer(options);
    for (int i : rows)
        printer.row(line(listing, i));
    // A read fault comes after the rows that were read, so those rows are still printed.
    printer.finish();
    if (listing.failure())
        return reportFailure(*listing.failure());
    // ExitFound only when at least one row was printed.
    return printer.rows() > 0 ? ExitFound : ExitNothingFound;
}

} // namespace

// Null unless btb_pdf_command.cpp is linked and sets it when static objects are set up.
BtbPdfWriter btbPdfWriter = nullptr;

// Registers runBtb under the name btb with its usage text.
VELORA_CLI_SEARCH_COMMAND(btb, kUsage, runBtb);

} // namespace velora::cli
