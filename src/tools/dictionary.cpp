#include "tools/dictionary.h"

#include "core/failure_place.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"

#include <QDir>
#include <QFileInfo>

namespace velora {

namespace {

bool isBlank(QChar c) {
    return c.isSpace();
}

bool isWildcard(QChar c) {
    return c == u'*' || c == u'?' || c == u'#' || c == u'[';
}

QString prefix(DictionaryLanguage language) {
    return language == DictionaryLanguage::Turkish ? QStringLiteral("t") : QStringLiteral("e");
}

QString nameKey(const QString& name, DictionaryLanguage language) {
    return dictionaryFold(name.normalized(QString::NormalizationForm_C), language);
}

} // namespace

QString dictionaryFold(QStringView text, DictionaryLanguage language) {
    QString folded = turkishFold(text);
    if (language == DictionaryLanguage::English)
        folded.replace(u'ı', u'i');
    return folded;
}

QString dictionaryKey(QStringView searchText, DictionaryLanguage language) {
    return dictionaryFold(searchText, language).trimmed();
}

QChar dictionaryInitial(QStringView searchText) {
    for (QChar c : searchText)
        if (!isBlank(c))
            return c;
    return QChar();
}

QString dictionaryFile(DictionaryLanguage language, QChar initial) {
    // A separator or a control character would make the name reach outside the folder.
    if (initial.isNull() || initial == u'/' || initial == u'\\' ||
        initial.category() == QChar::Other_Control || initial.isSurrogate())
        return {};
    return kDictionaryFolder + prefix(language) + dictionaryFold(QString(initial), language);
}

QString findDictionaryFile(const QString& dataRoot, DictionaryLanguage language, QChar initial) {
    const QString stored = dictionaryFile(language, initial);
    if (stored.isEmpty())
        return {};
    const QString folder = resolvePath(dataRoot, kDictionaryFolder);
    const QDir dir(folder);
    const QString folded = stored.mid(kDictionaryFolder.size());
    const QString typed = prefix(language) + QString(initial);
    for (const QString& name : {folded, typed}) {
        const QFileInfo info(dir.filePath(name));
        if (info.isFile())
            return info.filePath();
    }
    const QString wanted = nameKey(folded, language);
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : std::as_const(names))
        if (name.size() <= 4 && nameKey(name, language) == wanted)
            return dir.filePath(name);
    return {};
}

DictionaryMatcher::DictionaryMatcher(const QString& key) : m_key(key) {
    for (QChar c : key)
        if (isWildcard(c))
            m_plain = false;
    if (!m_plain)
        m_pattern = key + u'*';
}

bool DictionaryMatcher::operator()(QStringView foldedTerm) const {
    if (m_plain)
        return foldedTerm.startsWith(m_key);
    return wildcardMatch(foldedTerm, m_pattern);
}

namespace {

// One entry: four reads (two whole lines, the meaning field, a whole line skipped). The skipped
// fourth line may be missing at the very end of the file.
bool readEntry(RecordReader& reader, DictionaryEntry& entry, QString& skipped) {
    return reader.readLine(entry.turkish) && reader.readLine(entry.english) &&
           reader.readString(entry.meaning) && (reader.atEnd() || reader.readLine(skipped));
}

} // namespace

std::optional<Failure> readDictionaryEntries(const QString& path,
                                             const std::function<void(const DictionaryEntry&)>& onEntry,
                                             int* brokenEntryLine) {
    Result<RecordReader> opened = RecordReader::open(path);
    if (!opened.ok())
        return opened.failure;
    RecordReader& reader = opened.value;
    DictionaryEntry entry;
    QString skipped;
    while (!reader.atEnd()) {
        const int entryLine = brokenEntryLine ? reader.line() : 0; // counted only when wanted
        if (!readEntry(reader, entry, skipped)) {
            if (brokenEntryLine)
                *brokenEntryLine = entryLine;
            return reader.failure();
        }
        onEntry(entry);
    }
    return std::nullopt;
}

std::optional<Failure> checkDictionaryFile(const QString& path) {
    int entryLine = 0;
    std::optional<Failure> failure = readDictionaryEntries(
        path, [](const DictionaryEntry&) {}, &entryLine);
    if (failure && failure->line > 0)
        failure->line = entryLine;
    return failure;
}

QStringList dictionaryFiles(const QString& dataRoot) {
    const QDir dir(resolvePath(dataRoot, kDictionaryFolder));
    QStringList stored;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString nfc = name.normalized(QString::NormalizationForm_C);
        if (nfc.size() == 2 && (nfc[0].toLower() == u'e' || nfc[0].toLower() == u't'))
            stored << kDictionaryFolder + name;
    }
    return stored;
}

Result<std::vector<DictionaryEntry>> searchDictionary(const QString& dataRoot, DictionaryLanguage language,
                                                      const QString& searchText) {
    Result<std::vector<DictionaryEntry>> result;
    const QString key = dictionaryKey(searchText, language);
    if (key.size() < 2)
        return result;
    const QString path = findDictionaryFile(dataRoot, language, dictionaryInitial(searchText));
    if (path.isEmpty())
        return result; // no file for this letter: nothing listed, nothing reported
    const DictionaryMatcher matches(key);
    result.failure = readDictionaryEntries(path, [&](const DictionaryEntry& entry) {
        if (matches(dictionaryFold(entry.term(language), language)))
            result.value.push_back(entry);
    });
    return result;
}

QString dictionaryFailureText(const Failure& failure) {
    // The letter file by its name and the line, so the broken entry can be found and mended.
    Failure place = failure;
    place.file = QFileInfo(failure.file).fileName();
    return QStringLiteral("Sözlük dosyalarında hata tespit edildi.\r\n") + failurePlace(place);
}

QString dictionaryFailureTitle(const Failure& failure) {
    return QStringLiteral("Hata #") + QString::number(failure.number);
}

} // namespace velora
