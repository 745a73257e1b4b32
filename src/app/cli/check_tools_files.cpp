// Record files of the reference tools for `velora-cli check`: the terms dictionary's files, each
// read whole entry by entry by the search's own reader (four reads an entry, not a field count).
#include "core/paths.h"
#include "core/record_check.h"
#include "tools/dictionary.h"

namespace {

void checkDictionary(velora::RecordCheck& check) {
    for (const QString& stored : velora::dictionaryFiles(check.dataRoot())) {
        if (!check.exists(stored) || !check.firstVisit(stored))
            continue;
        if (const auto failure = velora::checkDictionaryFile(velora::resolvePath(check.dataRoot(), stored)))
            check.fault(stored, failure->line, failure->number, failure->description);
    }
}

} // namespace

VELORA_RECORD_FILES(dictionary, checkDictionary);
