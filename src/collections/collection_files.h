#pragma once

#include "collections/collection_config.h"
#include "core/errors.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace velora {

// The category names of a collection's index in file order (Teblig: whole lines, the others:
// one field per line). Failure 53 when the index does not exist.
Result<QStringList> readCategoryIndex(const CollectionConfig& config, const QString& dataRoot);

// Stored path (relative to the data root) of a category's record file.
QString categoryFilePath(const CollectionConfig& config, const QString& category);

// The numeric value of a field the classic way (leading number, 0 when none); plain digit runs,
// the usual case, are read without the general parser.
double fieldNumber(QStringView text);

// Readies a record's fields for listing and filtering: Khk's number 0 becomes "Bila", a
// letter's month number becomes its month name ("Bila" for 0). False (with `failure` set) when a
// letter's month lies outside 0–12.
bool prepareRecord(const CollectionConfig& config, QStringList& fields, Failure& failure);

// Reads the records of one record file, `fieldCount` fields each, prepares each and hands it to
// `visit` (fields numbered from 0 here). Stops at the first fault; the records handed over
// before it stay handed over. Failure 53 when the file does not exist.
Result<int> readCollectionFile(const CollectionConfig& config, const QString& dataRoot,
                               const QString& storedPath, int fieldCount,
                               const std::function<void(QStringList& fields)>& visit);

} // namespace velora
