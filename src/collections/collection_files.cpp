/*
 * Reads a collection's category index and its record files through RecordReader, turning each
 * record into a list of field texts. readCollectionFile checks that the file exists, opens it,
 * reads records of a fixed field count, runs prepareRecord on each and passes the fields to the
 * caller's visitor. It stops at the first read or preparation fault and keeps the count of records
 * already handed over. fieldNumber gives the numeric reading that prepareRecord uses, with a fast
 * path for short digit runs. A missing file comes back as an ErrFileNotFound failure naming the
 * stored path.
 */
#include "collections/collection_files.h"

#include "core/error_texts.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"

#include <vector>

namespace velora {

namespace {

// The failure keeps the stored, relative path rather than the resolved one, so messages show the
// path as the configuration names it.
Failure missingFile(const QString& storedPath) {
    Failure f;
    f.number = ErrFileNotFound;
    f.file = storedPath;
    f.description = errorDescription(ErrFileNotFound);
    return f;
}

} // namespace

Result<QStringList> readCategoryIndex(const CollectionConfig& config, const QString& dataRoot) {
    Result<QStringList> result;
    const QString stored = config.categoryFolder + QStringLiteral("index.dll");
    // An empty categoryFolder is treated as no index at all, the same as a missing file.
    if (config.categoryFolder.isEmpty() || !fileExists(dataRoot, stored)) {
        result.failure = missingFile(stored);
        return result;
    }
    Result<RecordReader> opened = RecordReader::open(resolvePath(dataRoot, stored));
    if (!opened.ok()) {
        result.failure = opened.failure;
        return result;
    }
    RecordReader& reader = opened.value;
    QString name;
    while (!reader.atEnd()) {
        // indexWholeLines picks the line reader; otherwise each category name is read as one
        // string field.
        const bool read = config.indexWholeLines ? reader.readLine(name) : reader.readString(name);
        if (!read) {
            // Names read before the fault stay in result.value alongside the failure.
            result.failure = reader.failure();
            break;
        }
        result.value << name;
    }
    return result;
}

double fieldNumber(QStringView text) {
    // At most nine digits keeps value within int, since 999999999 is below 2147483647. Longer
    // text, signs or other characters go to leadingNumber. For example, "0042" gives 42 here,
    // while "12a" falls through to the general parser.
    if (!text.isEmpty() && text.size() <= 9) {
        int value = 0;
        bool digits = true;
        for (QChar c : text) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return value;
    }
    return leadingNumber(text);
}

QString categoryFilePath(const CollectionConfig& config, const QString& category) {
    return config.categoryFolder + category + QStringLiteral(".dll");
}

bool prepareRecord(const CollectionConfig& config, QStringList& fields, Failure& failure) {
    if (config.khkNumberField > 0) {
        // khkNumberField counts from 1, with 0 meaning off, and fields index from 0, hence the -1;
        // fields must hold at least that many entries.
        QString& number = fields[config.khkNumberField - 1];
        if (fieldNumber(number) == 0)
            number = QString::fromUtf16(kBila);
    }
    if (config.letters) {
        // Letters keep the month number in the third field, index 2.
        QString& month = fields[2];
        const double value = fieldNumber(month);
        // Fractions pass this check and are cut by the cast: 3.7 gives index 3 and months.at(2),
        // while 0.5 gives index 0 and kBila.
        if (value < 0 || value > 12) {
            failure.number = ErrTypeMismatch;
            failure.description = QStringLiteral("Month number out of range: ") + month;
            return false;
        }
        const int index = static_cast<int>(value);
        // Built once on first use and shared by every later call.
        static const QStringList months = monthNames();
        month = index == 0 ? QString::fromUtf16(kBila) : months.at(index - 1);
    }
    return true;
}

Result<int> readCollectionFile(const CollectionConfig& config, const QString& dataRoot,
                               const QString& storedPath, int fieldCount,
                               const std::function<void(QStringList& fields)>& visit) {
    Result<int> result;
    if (!fileExists(dataRoot, storedPath)) {
        result.failure = missingFile(storedPath);
        return result;
    }
    Result<RecordReader> opened = RecordReader::open(resolvePath(dataRoot, storedPath));
    if (!opened.ok()) {
        result.failure = opened.failure;
        return result;
    }
    RecordReader& reader = opened.value;
    // views is reused for each record, and fields is rebuilt from it so that prepareRecord and
    // visit get editable QString copies.
    std::vector<FieldView> views;
    views.reserve(fieldCount);
    QStringList fields;
    while (!reader.atEnd()) {
        if (!reader.readFields(fieldCount, views)) {
            result.failure = reader.failure();
            break;
        }
        fields.clear();
        for (const FieldView& view : views)
            fields.append(view.text());
        Failure fault;
        if (!prepareRecord(config, fields, fault)) {
            // A preparation fault is tagged with the stored path and the reader's current line.
            fault.file = storedPath;
            fault.line = reader.line();
            result.failure = fault;
            break;
        }
        visit(fields);
        // The count covers only records handed to visit; on a fault it still holds those read
        // before it.
        ++result.value;
    }
    return result;
}

} // namespace velora
