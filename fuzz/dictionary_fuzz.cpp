// Feeds arbitrary bytes to the terms dictionary's file reader (the search's record rules and the
// check's), and searches the file as the window does.

#include "fuzz_input.h"
#include "tools/dictionary.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The search finds the file by the key's initial: "ta…" in the Turkish file of "t".
    QString relative = dictionaryFile(DictionaryLanguage::Turkish, QLatin1Char('t'));
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = fuzz::writeInput(relative, data, size);

    int entries = 0;
    int brokenLine = 0;
    const std::optional<Failure> read = readDictionaryEntries(
        path, [&](const DictionaryEntry&) { ++entries; }, &brokenLine);
    const std::optional<Failure> checked = checkDictionaryFile(path);
    // The check and the reader agree on whether the file is broken, and a failure names a line.
    if (read.has_value() != checked.has_value())
        std::abort();
    if (read && (read->number == 0 || brokenLine < 1 || (read->line > 0 && checked->line != brokenLine)))
        std::abort();

    const Result<std::vector<DictionaryEntry>> found =
        searchDictionary(fuzz::scratchFolder(), DictionaryLanguage::Turkish, QStringLiteral("ta*"));
    if (found.value.size() > size_t(entries))
        std::abort(); // the search never finds more entries than the file holds
    if (read)
        dictionaryFailureText(*read);
    return 0;
}
