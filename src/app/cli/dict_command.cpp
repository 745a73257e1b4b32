// dict: the terms dictionary's search, one line per listed entry.
#include "cli_command.h"

#include "tools/dictionary.h"

namespace velora::cli {
namespace {

constexpr const char* kUsage =
    "dict TERM [--turkish [--loose]]  terms beginning with TERM (English unless --turkish; "
    "--loose: Turkish letters and their plain forms alike, \"cikis\" finds \"çıkış\"): "
    "term, equivalent, meaning";

int runDict(const QStringList& args, const CliOptions& options) {
    DictionaryLanguage language = DictionaryLanguage::English;
    Folding folding = Folding::Turkish;
    QStringList words;
    // Options and words may come in any order; the last of --turkish and --english wins, and every
    // other argument becomes part of the term, so "dict exit code" searches "exit code".
    for (const QString& a : args) {
        if (a == u"--turkish")
            language = DictionaryLanguage::Turkish;
        else if (a == u"--loose")
            folding = Folding::Loose;
        else if (a == u"--english")
            language = DictionaryLanguage::English;
        else if (a.startsWith(u"--"))
            return badUse(QStringLiteral("unknown option \"%1\"").arg(a), kUsage);
        else
            words << a;
    }
    if (words.isEmpty())
        return badUse(QStringLiteral("dict needs a term"), kUsage);
    // The dictionary window offers the loose folding in its Turkish mode only.
    if (folding == Folding::Loose && language != DictionaryLanguage::Turkish)
        return badUse(QStringLiteral("--loose goes with --turkish"), kUsage);
    const Result<std::vector<DictionaryEntry>> found =
        searchDictionary(options.dataRoot, language, words.join(u' '), folding);
    RowPrinter printer(options);
    for (const DictionaryEntry& e : found.value) {
        QString meaning = e.meaning;
        // CRLF is turned into LF before lone CRs, so a CRLF pair yields one line break and not
        // two; the printer then escapes the breaks for TSV or JSON.
        meaning.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        printer.row({e.term(language), e.equivalent(language), meaning});
    }
    // Entries found before a failure are still printed and the output closed; only then is the
    // failure reported, with exit 2.
    printer.finish();
    if (found.failure)
        return reportFailure(*found.failure);
    return printer.rows() > 0 ? ExitFound : ExitNothingFound;
}

} // namespace

VELORA_CLI_SEARCH_COMMAND(dict, kUsage, runDict);

} // namespace velora::cli
