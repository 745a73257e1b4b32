// goods: the goods index search, one line per entry with the code the tariff would open.
#include "cli_command.h"

#include "core/text_rules.h"
#include "tariff/goods_index.h"
#include "tariff/word_search.h"

namespace velora::cli {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace velora::tariff;

constexpr const char* kUsage =
    "goods PHRASE [--split] [--loose]  goods index entries whose name holds the phrase";

// Arguments are read in order. "--" ends the options, so a phrase that begins with "--" can be
// given after it. A second phrase is refused. The rows are printed before any failure is reported,
// so the entries found before it still show.
int runGoods(const QStringList& args, const CliOptions& options) {
    QString phrase;
    bool havePhrase = false, split = false, optionsEnded = false;
    GoodsSearchOptions search;
    for (const QString& a : args) {
        if (!optionsEnded && a == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && a == u"--split") {
            split = true;
        } else if (!optionsEnded && a == u"--loose") {
            search.folding = Folding::Loose;
        } else if (!optionsEnded && a.startsWith(u"--") && a.size() > 2) {
            return badUse(u"unknown option \""_s + a + u'"', kUsage);
        } else if (!havePhrase) {
            phrase = a;
            havePhrase = true;
        } else {
            return badUse(u"one phrase only (quote a phrase of several words)"_s, kUsage);
        }
    }
    // havePhrase tells an absent phrase (the usage text) apart from an empty argument such as ""
    // (the empty-phrase message below).
    if (!havePhrase)
        return badUse(u"goods needs a phrase"_s, kUsage);
    if (phrase.isEmpty()) { // as the window: a phrase of blanks is searched as typed
        printErr(kEmptyPhraseMessage + u'\n');
        return ExitBadUse;
    }
    const QString folded = turkishFold(phrase);
    const QStringList files = goodsIndexFiles(options.dataRoot);
    GoodsSearchOutcome out = searchGoods(options.dataRoot, files, {folded}, {}, nullptr, search);
    // The word-by-word search runs only when the whole phrase found nothing and did not fail, and
    // --split was asked. If the phrase yields no terms, the first, empty outcome stands.
    if (out.entries.empty() && !out.failure && split) {
        const QStringList terms = wordByWordTerms(folded);
        if (!terms.isEmpty())
            out = searchGoods(options.dataRoot, files, terms, {}, nullptr, search);
    }
    RowPrinter printer(options);
    for (const GoodsEntry& e : out.entries)
        printer.row({e.name, e.hsNumber, e.reference, goodsCode(e)});
    printer.finish();
    if (out.failure)
        return reportFailure(*out.failure);
    return out.entries.empty() ? ExitNothingFound : ExitFound;
}

} // namespace

VELORA_CLI_SEARCH_COMMAND(goods, kUsage, runGoods);

} // namespace velora::cli
