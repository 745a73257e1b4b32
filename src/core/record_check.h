#pragma once

#include "core/errors.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

namespace velora {

// `velora-cli check`: reads every record file of a data tree that the program knows and lists each
// fault, so a user who copied a data tree between machines finds the broken file and line.
//
// Each subsystem tells which files it knows, in its own source file under src/app/cli/, named
// check_<subsystem>_files.cpp, with one registration per file kind:
//
//     #include "core/record_check.h"
//     namespace {
//     void checkRiskFiles(velora::RecordCheck& check) {
//         check.readFile(QStringLiteral("Risk\\risk.dll"), 7);       // seven fields a record
//         check.readFile(QStringLiteral("Risk\\notlar.dll"), 0);     // whole lines
//     }
//     } // namespace
//     VELORA_RECORD_FILES(risk, checkRiskFiles);
//
// A file kind whose reader knows more than the field count (a date that must be a date, a first
// record of its own shape) reads the file with its own engine function and hands the failure to
// report(). Files the data tree does not hold are not faults unless the kind says so with fault().
struct RecordFault {
    QString path; // relative to the data root as found on disk, "/" separators
    int line = 0; // line where the broken record starts (0: not about a line)
    int number = 0;
    QString description;
};

class RecordCheck {
public:
    explicit RecordCheck(QString dataRoot);
    const QString& dataRoot() const { return m_dataRoot; }

    // Reads the stored path (relative, "\" separators, letter case as stored) record by record,
    // `fieldCount` fields each, or whole lines when `fieldCount` is 0. A missing file is skipped
    // (false). False with a fault when the file cannot be read whole.
    bool readFile(const QString& storedPath, int fieldCount);
    bool exists(const QString& storedPath) const;
    // True the first time a stored path is named: lets a kind with its own reader skip a file
    // another kind has read already.
    bool firstVisit(const QString& storedPath);
    // A fault found by a subsystem's own reader (its file is the stored path it names).
    void report(const Failure& failure);
    void fault(const QString& storedPath, int line, int number, const QString& description);

    const std::vector<RecordFault>& faults() const { return m_faults; }
    int filesRead() const { return m_filesRead; }

private:
    QString shownPath(const QString& storedPath) const;
    QString m_dataRoot;
    // Matching keys of the names in each folder a check asked about, by stored folder path.
    mutable QHash<QString, QSet<QString>> m_folderNames;
    QSet<QString> m_read; // files already read (several kinds may name the same index)
    std::vector<RecordFault> m_faults;
    int m_filesRead = 0;
};

using RecordFileCheck = void (*)(RecordCheck& check);
struct RecordFileKind {
    const char* name;
    RecordFileCheck check;
};

bool registerRecordFiles(const char* name, RecordFileCheck check);
// Every registered kind, in registration order.
const std::vector<RecordFileKind>& recordFileKinds();
// Runs every registered kind over the data root.
std::vector<RecordFault> checkDataTree(const QString& dataRoot, int* filesRead = nullptr);
// "path TAB line TAB number TAB description" (tabs and line breaks in the text become blanks).
QString recordFaultLine(const RecordFault& fault);

#define VELORA_RECORD_FILES(id, function)                                                                    \
    static const bool velora_record_files_##id = ::velora::registerRecordFiles(#id, function)

} // namespace velora
