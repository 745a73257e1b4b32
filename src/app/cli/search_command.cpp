// search: the legislation title search over every collection, one line per row in list order.
#include "cli_command.h"

#include "search/legislation_search.h"

namespace velora::cli {
namespace {

constexpr const char* kUsage =
    "search TEXT [--area N] [--loose]  legislation titles holding TEXT (N: 0 all, 1 laws, 2 decrees, "
    "3 regulations, 4 communiqués and foreign trade, 5 circulars, 6 letters; --loose: Turkish letters and "
    "their "
    "plain forms alike, \"gumruk\" finds \"gümrük\"); Konu, Tarih, No, Yön Mad., Klasör, path";

// The messages go to standard error as they happen; the search goes on after each. A file that
// could not be read whole is named with its line, and the run ends as broken data: the rows
// printed before it stay, but they are not everything the tree holds.
class CliSink : public SearchSink {
public:
    explicit CliSink(RowPrinter& printer) : m_printer(printer) {}
    void progress(const QString&) override {}
    void hit(SearchHit&& hit) override {
        m_printer.row(
            {hit.columns[0], hit.columns[1], hit.columns[2], hit.columns[3], hit.columns[4], hit.path});
    }
    void message(const SearchMessage& message) override {
        if (message.failure) {
            m_broken = true;
            reportFailure(*message.failure);
            return;
        }
        QString text = message.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        printErr(text + u'\n');
    }
    bool broken() const { return m_broken; }

private:
    RowPrinter& m_printer;
    bool m_broken = false;
};

int runSearch(const QStringList& args, const CliOptions& options) {
    int area = kAllAreas;
    Folding folding = Folding::Turkish;
    QStringList words;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--area") {
            bool ok = false;
            area = i + 1 < args.size() ? args[++i].toInt(&ok) : -1;
            if (!ok || area < 0 || area > kAreaCount)
                return badUse(QStringLiteral("--area needs a number from 0 to 6"), kUsage);
        } else if (a == u"--loose") {
            folding = Folding::Loose;
        } else if (a.startsWith(QStringLiteral("--"))) {
            return badUse(QStringLiteral("unknown option \"%1\"").arg(a), kUsage);
        } else {
            words << a;
        }
    }
    SearchQuery query = normaliseQuery(words.join(u' '));
    query.folding = folding;
    if (query.problem != SearchQuery::Problem::None) {
        printErr(queryProblemMessage(query.problem).text + u'\n');
        return ExitBadUse;
    }
    RowPrinter printer(options);
    CliSink sink(printer);
    LegislationSearch search(options.dataRoot, query);
    search.run(area, sink);
    printer.finish();
    if (sink.broken())
        return ExitBadUse;
    return printer.rows() > 0 ? ExitFound : ExitNothingFound;
}

} // namespace

VELORA_CLI_SEARCH_COMMAND(search, kUsage, runSearch);

} // namespace velora::cli
