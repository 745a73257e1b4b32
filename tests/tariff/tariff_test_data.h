#pragma once
// Chapter and index files for the tariff engine tests.

#include "support/fixture_builder.h"
#include "tariff/tariff_files.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace velora::test {

// A chapter file: the notes, the unused second header value, then the records as given.
inline void writeChapter(const TempDataRoot& data, const tariff::Period& period, int chapter,
                         const std::vector<QStringList>& records,
                         const QString& notes = QStringLiteral("Notlar")) {
    std::vector<QStringList> all{{notes}, {QString()}};
    all.insert(all.end(), records.begin(), records.end());
    data.writeRecords(tariff::chapterPath(period, chapter), all);
}

inline void writeIndex(const TempDataRoot& data, const tariff::Period& period,
                       const std::vector<QStringList>& records) {
    data.writeRecords(tariff::indexPath(period), records);
}

} // namespace velora::test
