#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace velora {

// Comma-separated text: a field in double quotes may hold the separator and line breaks, and ""
// inside it stands for one quote.
struct CsvRecord {
    int line = 0; // 1-based line the record starts on
    QStringList fields;
};
std::vector<CsvRecord> csvRecords(QStringView text, QChar separator = u',');

// The fields of one line.
QStringList csvFields(QStringView line, QChar separator = u',');

} // namespace velora
