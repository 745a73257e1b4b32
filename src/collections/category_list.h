#pragma once

#include "core/errors.h"
#include "shell/document_opener.h" // isSpreadsheetPath: the opener rule lives with the openers

#include <QString>
#include <vector>

namespace velora {

// One document of a category list file: title, document path relative to the data root, and
// the free text the legislation search looks through.
struct CategoryListEntry {
    QString title;
    QString path;
    QString text;
};

// A category list as the document-list view shows it: the current documents in file order, and
// the repealed ones (title contains "mülga") held back, also in file order.
struct CategoryList {
    std::vector<CategoryListEntry> current;
    std::vector<CategoryListEntry> repealed;
};

// Reads the three-field category list file `fileName` (relative to the data root, "\" separators).
// A missing file fails with 53; a broken record stops the read with the reader's failure, keeping
// the documents read before it.
Result<CategoryList> readCategoryList(const QString& dataRoot, const QString& fileName);

} // namespace velora
