// Record files of the indexed collections and the favourites for `velora-cli check`.
#include "collections/collection_config.h"
#include "collections/collection_files.h"
#include "collections/favourites.h"
#include "core/paths.h"
#include "core/record_check.h"

namespace {

using namespace velora;

// Each collection's index, every category file it names (a name without its file is a fault:
// the view would show an empty category), and YEkleri's sources.
void checkCollections(RecordCheck& check) {
    for (const CollectionKind kind :
         {CollectionKind::Teblig, CollectionKind::Genelge, CollectionKind::Khk, CollectionKind::Ticaret,
          CollectionKind::Tasarruflu, CollectionKind::YEkleri}) {
        const CollectionConfig& config = collectionConfig(kind);
        for (const YEkleriSource& source : config.sources)
            check.readFile(source.file, config.fieldCount);
        if (config.categoryFolder.isEmpty())
            continue;
        const QString index = config.categoryFolder + QStringLiteral("index.dll");
        if (!check.exists(index))
            continue;
        check.readFile(index, config.indexWholeLines ? 0 : 1);
        const Result<QStringList> categories = readCategoryIndex(config, check.dataRoot());
        for (qsizetype i = 0; i < categories.value.size(); ++i) {
            const QString file = categoryFilePath(config, categories.value[i]);
            if (!staysInsideRoot(file)) {
                check.fault(index, int(i) + 1, ErrFileAccess,
                            QStringLiteral("Kategori adı veri klasörünün dışını gösteriyor, okunmadı: ") +
                                categories.value[i]);
                continue;
            }
            if (!check.exists(file)) {
                check.fault(index, int(i) + 1, ErrFileNotFound,
                            QStringLiteral("The category file is missing: ") + file);
                continue;
            }
            const int fields = i == 0 && config.firstCategoryFieldCount > 0 ? config.firstCategoryFieldCount
                                                                            : config.fieldCount;
            check.readFile(file, fields);
        }
    }
}

// The favourites' own reader also checks that the added value is a date.
void checkFavourites(RecordCheck& check) {
    if (!check.exists(kFavouritesFile) || !check.firstVisit(kFavouritesFile))
        return;
    const Result<std::vector<Favourite>> read = readFavourites(check.dataRoot());
    if (!read.ok())
        check.report(*read.failure);
}

} // namespace

VELORA_RECORD_FILES(collections, checkCollections);
VELORA_RECORD_FILES(favourites, checkFavourites);
