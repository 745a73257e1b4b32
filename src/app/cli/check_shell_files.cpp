// Record files of the main window for `velora-cli check`: the menu's index files, the category
// lists the menu loads, the update list and the installed-update record.
#include "core/record_check.h"
#include "shell/catalogue.h"
#include "shell/dispatch.h"
#include "update/update_check.h"

namespace {

void checkMenuIndexes(velora::RecordCheck& check) {
    for (const velora::CatalogueArea& area : velora::catalogueAreas()) {
        if (area.source == velora::SubEntrySource::IndexLines)
            check.readFile(area.indexPath, 0);
        else if (area.source == velora::SubEntrySource::IndexField)
            check.readFile(area.indexPath, 1);
    }
}

void checkCategoryLists(velora::RecordCheck& check) {
    for (const QString& file : velora::dispatchListFiles())
        check.readFile(file, 3);
    check.readFile(QString::fromUtf8(velora::kUpdateListFile), 3);
}

// The number and the date: the updater reads the number, the main window shows the date.
void checkInstalledUpdate(velora::RecordCheck& check) {
    const QString stored = QString::fromUtf8(velora::kInstalledUpdatePath);
    if (!check.exists(stored) || !check.firstVisit(stored))
        return;
    const auto record = velora::readInstalledUpdate(check.dataRoot(), 2);
    if (!record.ok())
        check.fault(stored, record.failure->line, record.failure->number, record.failure->description);
}

} // namespace

VELORA_RECORD_FILES(menu_indexes, checkMenuIndexes);
VELORA_RECORD_FILES(category_lists, checkCategoryLists);
VELORA_RECORD_FILES(installed_update, checkInstalledUpdate);
