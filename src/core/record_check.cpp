/*
 * Runs every registered record-file kind over one data tree and collects each fault with its path
 * shown relative to the root. Kinds add themselves to a function-local registry during static
 * initialization. checkDataTree builds one RecordCheck and calls the kinds in registration order.
 * A kind's readFile passes through exists (one cached listing per folder) and firstVisit (resolved
 * paths already read), then scans with RecordReader and keeps the first failure as a fault.
 */
#include "core/record_check.h"

#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"

#include <QDir>
#include <array>

namespace velora {

RecordCheck::RecordCheck(QString dataRoot) : m_dataRoot(std::move(dataRoot)) {}

namespace {

// Keys under which names that the path resolver takes as the same name meet: letter case
// ignored the plain way and the Turkish way, composed and decomposed forms alike.
std::array<QString, 2> nameKeys(const QString& name) {
    const QString composed = name.normalized(QString::NormalizationForm_C);
    return {composed.toCaseFolded(), turkishFold(composed)};
}

} // namespace

bool RecordCheck::exists(const QString& storedPath) const {
    if (!staysInsideRoot(storedPath))
        return false;
    // Most names a check asks about are missing (every period's chapter files): one listing of
    // their folder answers for all of them, where the resolver would list it once per name.
    QString path = storedPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "Risk\\risk.dll" becomes "Risk/risk.dll", so slash is 4, the folder is "Risk" and the name
    // is "risk.dll". A bare name gives an empty folder, which lists the root.
    const QString folder = slash < 0 ? QString() : path.left(slash);
    auto names = m_folderNames.constFind(folder);
    if (names == m_folderNames.constEnd()) {
        QSet<QString> keys;
        const QDir dir(folder.isEmpty() ? m_dataRoot : resolvePath(m_dataRoot, folder));
        for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            for (const QString& key : nameKeys(entry))
                keys.insert(key);
        // The listing is cached even when empty, so each folder is listed once per check run.
        names = m_folderNames.insert(folder, keys);
    }
    bool listed = false;
    for (const QString& key : nameKeys(path.mid(slash + 1)))
        listed = listed || names->contains(key);
    // The listing only rules names out. fileExists still decides for a name that matched.
    return listed && fileExists(m_dataRoot, storedPath);
}

QString RecordCheck::shownPath(const QString& storedPath) const {
    const QString found = resolvePath(m_dataRoot, storedPath);
    const QString relative = QDir(m_dataRoot).relativeFilePath(found);
    // A found path that climbs out of the root ("..") is not shown. The stored path with "/"
    // separators is shown instead.
    return relative.startsWith(QLatin1String(".."))
               ? QString(storedPath).replace(QLatin1Char('\\'), QLatin1Char('/'))
               : relative;
}

void RecordCheck::fault(const QString& storedPath, int line, int number, const QString& description) {
    m_faults.push_back(RecordFault{shownPath(storedPath), line, number, description});
}

void RecordCheck::report(const Failure& failure) {
    // Readers name their file as stored, or by the full path they opened.
    QString stored = failure.file;
    if (QDir::isAbsolutePath(stored))
        stored = QDir(m_dataRoot).relativeFilePath(stored);
    fault(stored, failure.line, failure.number, failure.description);
}

bool RecordCheck::firstVisit(const QString& storedPath) {
    // Keyed by the cleaned resolved path, so two spellings of the same file count as one read.
    const QString found = QDir::cleanPath(resolvePath(m_dataRoot, storedPath));
    if (m_read.contains(found))
        return false;
    m_read.insert(found);
    ++m_filesRead;
    return true;
}

bool RecordCheck::readFile(const QString& storedPath, int fieldCount) {
    // exists comes first so a missing file is neither marked as read nor counted.
    if (!exists(storedPath) || !firstVisit(storedPath))
        return false;
    Result<RecordReader> opened = RecordReader::open(resolvePath(m_dataRoot, storedPath));
    if (!opened.ok()) {
        fault(storedPath, 0, opened.failure->number, opened.failure->description);
        return false;
    }
    RecordReader& reader = opened.value;
    QString line;
    while (!reader.atEnd()) {
        // Taken before the read, so a fault points at the line where the broken record starts.
        const int recordLine = reader.line();
        // Any fieldCount of 0 or less reads whole lines.
        const bool read = fieldCount > 0 ? reader.skipFields(fieldCount) : reader.readLine(line);
        if (!read) {
            // Reading stops at the first failure, so a file gives at most one fault.
            fault(storedPath, recordLine, reader.failure().number, reader.failure().description);
            return false;
        }
    }
    return true;
}

namespace {
std::vector<RecordFileKind>& registry() {
    // A function-local static exists before any registration made from another file's static
    // initializer.
    static std::vector<RecordFileKind> kinds;
    return kinds;
}
} // namespace

bool registerRecordFiles(const char* name, RecordFileCheck check) {
    registry().push_back(RecordFileKind{name, check});
    // Returns a value so the macro can keep it in a static bool.
    return true;
}

const std::vector<RecordFileKind>& recordFileKinds() {
    return registry();
}

std::vector<RecordFault> checkDataTree(const QString& dataRoot, int* filesRead) {
    RecordCheck check(dataRoot);
    for (const RecordFileKind& kind : recordFileKinds())
        kind.check(check);
    if (filesRead)
        *filesRead = check.filesRead();
    return check.faults();
}

QString recordFaultLine(const RecordFault& fault) {
    auto clean = [](QString text) {
        // Keeps the fault on one line with exactly four tab-separated fields.
        for (QChar& c : text)
            if (c == u'\t' || c == u'\r' || c == u'\n')
                c = u' ';
        return text;
    };
    return clean(fault.path) + u'\t' + QString::number(fault.line) + u'\t' + QString::number(fault.number) +
           u'\t' + clean(fault.description);
}

} // namespace velora
