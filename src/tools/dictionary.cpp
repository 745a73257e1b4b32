#include "tools/dictionary.h"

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

Result<std::vector<DictionaryEntry>> searchDictionary(const QString& dataRoot, DictionaryLanguage language,
                                                      const QString& searchText) {
    Result<std::vector<DictionaryEntry>> result;
    const QString key = dictionaryKey(searchText, language);
    if (key.size() < 2)
        return result;
    const QString path = findDictionaryFile(dataRoot, language, dictionaryInitial(searchText));
    if (path.isEmpty())
        return result; // no file for this letter: nothing listed, nothing reported
    Result<RecordReader> opened = RecordReader::open(path);
    if (!opened.ok()) {
        result.failure = opened.failure;
        return result;
    }
    RecordReader& reader = opened.value;
    const DictionaryMatcher matches(key);
    DictionaryEntry entry;
    QString skipped;
    while (!reader.atEnd()) {
        if (!reader.readLine(entry.turkish) || !reader.readLine(entry.english) ||
            !reader.readString(entry.meaning)) {
            result.failure = reader.failure();
            break;
        }
        // The skipped fourth line may be missing at the very end of the file.
        if (!reader.atEnd() && !reader.readLine(skipped)) {
            result.failure = reader.failure();
            break;
        }
        if (matches(dictionaryFold(entry.term(language), language)))
            result.value.push_back(entry);
    }
    return result;
}

QString dictionaryFailureText(const Failure& failure) {
    return QStringLiteral("Sözlük dosyalarında hata tespit edildi.\r\n") + failure.description;
}

QString dictionaryFailureTitle(const Failure& failure) {
    return QStringLiteral("Hata #") + QString::number(failure.number);
}

} // namespace velora
