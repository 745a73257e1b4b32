// fulltext: the text of every document of the tree, from the index in the user's cache.
#include "cli_command.h"

#include "fulltext/document_catalogue.h"
#include "fulltext/fulltext_index.h"

namespace velora::cli {
namespace {

constexpr const char* kUsage =
    "fulltext QUERY [--area N] [--loose] [--top N] | fulltext --index  documents whose text holds every word "
    "(\"a phrase\", prefix*; N: 0 all, 1-8 the title search's sources, 9 explanatory notes, 10 other "
    "documents); "
    "score, path, title, passage with [matched] words. --index brings the index up to date";

using namespace fulltext;

// A query is answered from the index as it is when the index cannot be brought up to date (another
// program is writing it, or it is read-only), with a note; not when it holds nothing yet, and the
// index form needs the index itself.
Result<std::unique_ptr<FullTextIndex>> openAndUpdate(const CliOptions& options, IndexStats* stats) {
    // Opens the index at its default path for this data root; when opening had to make it anew, a
    // note with the reason goes to standard error.
    auto index = FullTextIndex::open(defaultIndexPath(options.dataRoot));
    if (!index.ok())
        return index;
    if (!index.value->rebuiltBecause().isEmpty())
        printErr(QStringLiteral("%1: index made anew (%2)\n")
                     .arg(index.value->path(), index.value->rebuiltBecause()));
    const Result<IndexStats> updated =
        index.value->update(options.dataRoot, documentCatalogue(options.dataRoot));
    // Only a plain query (stats is null) on an index that already holds documents falls back, and
    // only when the update failed because the index is in use or read-only; the result returned
    // carries no failure, so the search runs on the index as it is.
    if (!updated.ok() && (updated.value.inUse || updated.value.readOnly) && !stats &&
        index.value->documentCount() > 0) {
        printErr(QStringLiteral("%1: not brought up to date (%2); searched as it is\n")
                     .arg(index.value->path(), updated.failure->description));
        return index;
    }
    // Any other failed update is copied onto the returned result, so the caller reports it and no
    // search runs.
    if (!updated.ok()) {
        index.failure = updated.failure;
        return index;
    }
    // The counts are handed back only after a successful update.
    if (stats)
        *stats = updated.value;
    return index;
}

int runIndex(const CliOptions& options) {
    IndexStats stats;
    const auto index = openAndUpdate(options, &stats);
    if (!index.ok())
        return reportFailure(*index.failure);
    RowPrinter printer(options);
    // With --json the counts are rows of two strings, name and number, followed by one row per
    // failed document with its path and reason; this form exits 0 whatever the counts.
    if (options.json) {
        printer.row({QStringLiteral("documents"), QString::number(stats.documents)});
        printer.row({QStringLiteral("read"), QString::number(stats.read)});
        printer.row({QStringLiteral("failed"), QString::number(stats.failed)});
        for (const auto& [path, reason] : stats.failures)
            printer.row({path, reason});
        printer.finish();
        return ExitFound;
    }
    // The plain form writes three name and count lines, which hold nothing to escape, then each
    // failure as an escaped path, a tab and an escaped reason.
    QString out = QStringLiteral("documents %1\nread %2\nfailed %3\n")
                      .arg(stats.documents)
                      .arg(stats.read)
                      .arg(stats.failed);
    for (const auto& [path, reason] : stats.failures)
        out += tsvField(path) + u'\t' + tsvField(reason) + u'\n';
    printOut(out);
    return ExitFound;
}

int runFullText(const QStringList& args, const CliOptions& options) {
    FullTextQuery query;
    QStringList words;
    bool index = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        bool ok = true;
        if (a == u"--index") {
            index = true;
        } else if (a == u"--loose") {
            query.loose = true;
        } else if (a == u"--area") {
            // A missing value is taken as -1 and goes through the same range check; toInt clears
            // ok for text that is not a number.
            query.area = i + 1 < args.size() ? args[++i].toInt(&ok) : -1;
            if (!ok || query.area < kAnyArea || query.area > kLastArea)
                return badUse(QStringLiteral("--area needs a number from 0 to %1").arg(kLastArea), kUsage);
        } else if (a == u"--top") {
            // A missing value becomes -1, which is below 1 and so reported as bad use.
            query.top = i + 1 < args.size() ? args[++i].toInt(&ok) : -1;
            if (!ok || query.top < 1 || query.top > 10000)
                return badUse(QStringLiteral("--top needs a number from 1 to 10000"), kUsage);
        } else if (a.startsWith(QStringLiteral("--"))) {
            return badUse(QStringLiteral("unknown option \"%1\"").arg(a), kUsage);
        } else {
            words << a;
        }
    }
    // --index together with any query word is bad use; on its own it brings the index up to date
    // and prints the counts instead of searching.
    if (index) {
        if (!words.isEmpty())
            return badUse(QStringLiteral("--index takes no query"), kUsage);
        return runIndex(options);
    }
    // The words are joined with single spaces into one query text; phrase quotes and trailing
    // stars stay in it for the search to read.
    query.text = words.join(u' ');
    auto opened = openAndUpdate(options, nullptr);
    if (!opened.ok())
        return reportFailure(*opened.failure);
    const Result<std::vector<FullTextHit>> hits = opened.value->search(query);
    if (!hits.ok()) {
        if (hits.failure->file.isEmpty()) { // the query itself cannot be searched
            printErr(hits.failure->description + u'\n');
            return ExitBadUse;
        }
        return reportFailure(*hits.failure);
    }
    RowPrinter printer(options);
    // The score is printed with three decimals, so 2.5 prints as 2.500; passageWith marks the
    // matched words with square brackets.
    for (const FullTextHit& hit : hits.value)
        printer.row({QString::asprintf("%.3f", hit.score), hit.path, hit.title,
                     passageWith(hit.passage, QStringLiteral("["), QStringLiteral("]"))});
    printer.finish();
    // Exit 0 when at least one document matched, 1 when none did.
    return printer.rows() > 0 ? ExitFound : ExitNothingFound;
}

} // namespace

VELORA_CLI_COMMAND(fulltext, kUsage, runFullText);

} // namespace velora::cli
