/*
 * Reads a category list file of three-field records into the current and repealed documents,
 * splitting each by whether its title counts as repealed, both lists kept in file order. Any
 * failure is reported under the stored file name; a broken record ends the read but keeps the
 * documents read before it.
 */
#include "collections/category_list.h"

#include "core/error_texts.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"

namespace velora {

Result<CategoryList> readCategoryList(const QString& dataRoot, const QString& fileName) {
    Result<CategoryList> result;
    // Existence is checked before opening, so a missing file gets the not-found failure with the
    // stored name.
    if (!fileExists(dataRoot, fileName)) {
        result.failure = Failure{ErrFileNotFound, fileName, 0, errorDescription(ErrFileNotFound)};
        return result;
    }
    Result<RecordReader> opened = RecordReader::open(resolvePath(dataRoot, fileName));
    if (!opened.ok()) {
        result.failure = opened.failure;
        result.failure->file = fileName;
        return result;
    }
    RecordReader& reader = opened.value;
    std::vector<FieldView> fields;
    fields.reserve(3);
    while (!reader.atEnd()) {
        // A record that does not yield three fields stops the loop; the entries already sorted
        // stay in the result beside the failure.
        if (!reader.readFields(3, fields)) {
            result.failure = reader.failure();
            result.failure->file = fileName;
            break;
        }
        CategoryListEntry entry{fields[0].text(), fields[1].text(), fields[2].text()};
        if (isRepealed(entry.title))
            result.value.repealed.push_back(std::move(entry));
        else
            result.value.current.push_back(std::move(entry));
    }
    return result;
}

} // namespace velora
