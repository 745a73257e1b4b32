/*
 * Finds and reads the dictionary's per-letter files. A search folds the typed text into a key and
 * picks files by the first non-blank character: the stored name, then the name as typed, then any
 * name that folds to the same text, plus loosely matching files when loose folding is on. Each
 * file is then scanned entry by entry as raw bytes. TermFilter compares the key's text before its
 * first wildcard with each term through a byte fold table, and only entries that pass are decoded;
 * a key with wildcards is then matched against the decoded and folded term. readDictionaryEntries
 * and checkDictionaryFile decode every entry instead, and a broken entry stops any read with the
 * reader's failure.
 */
#include "tools/dictionary.h"

#include "core/codepage.h"
#include "core/failure_place.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"

#include <QDir>
#include <QFileInfo>

namespace velora {

namespace {

// Any Unicode space counts, so dictionaryInitial skips tabs and non-breaking spaces as well as
// plain spaces.
bool isBlank(QChar c) {
    return c.isSpace();
}

// The characters that make a key a pattern: one of them anywhere in a key turns off the plain
// prefix test in both DictionaryMatcher and TermFilter.
bool isWildcard(QChar c) {
    return c == u'*' || c == u'?' || c == u'#' || c == u'[';
}

// The first letter of every file name: 't' for Turkish terms, 'e' for English.
QString prefix(DictionaryLanguage language) {
    return language == DictionaryLanguage::Turkish ? QStringLiteral("t") : QStringLiteral("e");
}

// File names are NFC-normalized before folding, so a letter stored as base plus combining mark
// compares equal to its composed form.
QString nameKey(const QString& name, DictionaryLanguage language) {
    return dictionaryFold(name.normalized(QString::NormalizationForm_C), language);
}

} // namespace

// Loose folding has no language step. The language only matters for the dotless ı that Turkish
// folding leaves behind.
QString dictionaryFold(QStringView text, DictionaryLanguage language, Folding folding) {
    if (folding == Folding::Loose)
        return looseFold(text);
    QString folded = turkishFold(text);
    if (language == DictionaryLanguage::English)
        folded.replace(u'ı', u'i');
    return folded;
}

// Trimming after folding means blanks around the text never count toward searchDictionary's
// two-character minimum: " a " gives the key "a" and lists nothing.
QString dictionaryKey(QStringView searchText, DictionaryLanguage language, Folding folding) {
    return dictionaryFold(searchText, language, folding).trimmed();
}

// Gives a null QChar for empty or all-blank text, which dictionaryFile then turns into no name.
QChar dictionaryInitial(QStringView searchText) {
    for (QChar c : searchText)
        if (!isBlank(c))
            return c;
    return QChar();
}

// A null initial (blank text) and a lone surrogate half (the first unit of a character outside the
// 16-bit range) also give no name, so such text opens no file.
QString dictionaryFile(DictionaryLanguage language, QChar initial) {
    // A separator or a control character would make the name reach outside the folder.
    if (initial.isNull() || initial == u'/' || initial == u'\\' ||
        initial.category() == QChar::Other_Control || initial.isSurrogate())
        return {};
    return kDictionaryFolder + prefix(language) + dictionaryFold(QString(initial), language);
}

QString findDictionaryFile(const QString& dataRoot, DictionaryLanguage language, QChar initial) {
    // An empty stored name means the initial cannot name a file, so no folder is listed or
    // searched.
    const QString stored = dictionaryFile(language, initial);
    if (stored.isEmpty())
        return {};
    const QString folder = resolvePath(dataRoot, kDictionaryFolder);
    const QDir dir(folder);
    // The bare file name without the folder. When the letter folds to itself, the exact name and
    // the typed name are the same and that one name is checked twice.
    const QString folded = stored.mid(kDictionaryFolder.size());
    const QString typed = prefix(language) + QString(initial);
    for (const QString& name : {folded, typed}) {
        const QFileInfo info(dir.filePath(name));
        // isFile rejects a folder with the same name, so only a file is returned.
        if (info.isFile())
            return info.filePath();
    }
    // Last resort: the NFC-normalized, folded form of each name is compared with the folded wanted
    // name, so a name stored in another case or in decomposed form still matches.
    const QString wanted = nameKey(folded, language);
    // Hidden and system files are listed too. The list is in name order, so the first matching
    // name in that order wins.
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : std::as_const(names))
        if (name.size() <= 4 && nameKey(name, language) == wanted)
            return dir.filePath(name);
    return {};
}

QStringList findDictionaryFiles(const QString& dataRoot, DictionaryLanguage language, QChar initial,
                                Folding folding) {
    QStringList paths;
    // The primary file always comes first, so with loose folding its entries stay ahead of those
    // from the other files.
    const QString first = findDictionaryFile(dataRoot, language, initial);
    if (!first.isEmpty())
        paths << first;
    const QString stored = dictionaryFile(language, initial);
    // With Turkish folding, or with an initial that names no file, the primary file (or nothing)
    // is the whole list.
    if (folding == Folding::Turkish || stored.isEmpty())
        return paths;
    // The stored letter folded loosely: every folder name whose NFC, loosely folded form equals it
    // is read as well.
    const QString wanted = dictionaryFold(stored.mid(kDictionaryFolder.size()), language, folding);
    const QDir dir(resolvePath(dataRoot, kDictionaryFolder));
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        // The same four-unit length limit as findDictionaryFile applies here.
        if (name.size() > 4 ||
            dictionaryFold(name.normalized(QString::NormalizationForm_C), language, folding) != wanted)
            continue;
        const QString path = dir.filePath(name);
        // dir.filePath builds the same string findDictionaryFile returned, so the primary file is
        // skipped when the scan reaches it again and no file is read twice.
        if (!paths.contains(path))
            paths << path;
    }
    return paths;
}

// Any wildcard switches to pattern matching. The appended '*' turns the pattern into a prefix
// test, the same as startsWith does for a plain key: "a?c" becomes "a?c*" and matches "abcde".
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
    // The && chain stops at the first failed read and leaves the failure in the reader. The fields
    // read before it already hold the new entry's text.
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
    // Only a failure that carries a line (line > 0) is moved to the line where the entry starts; a
    // failure without a line, such as one from opening the file, keeps its own value.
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
        // The NFC form must be exactly two UTF-16 units, with the first being 'e' or 't' in either
        // case. The stored path keeps the name as found on disk, not the normalized form.
        if (nfc.size() == 2 && (nfc[0].toLower() == u'e' || nfc[0].toLower() == u't'))
            stored << kDictionaryFolder + name;
    }
    return stored;
}

namespace {

// The byte table of dictionaryFold for a language and folding: terms are compared as raw bytes.
const std::array<unsigned char, 256>& termFoldTable(DictionaryLanguage language, Folding folding) {
    if (folding == Folding::Loose)
        return cp1254LooseFoldTable();
    if (language == DictionaryLanguage::Turkish)
        return cp1254FoldTable();
    // Built once on first use, and C++ runs a function-local static's initializer only once even
    // with concurrent callers. It is the Turkish table with each byte that folds to the code
    // page's dotless ı changed to fold to 'i', matching dictionaryFold's English step byte for
    // byte.
    static const std::array<unsigned char, 256> english = [] {
        std::array<unsigned char, 256> table = cp1254FoldTable();
        const auto dotless = static_cast<unsigned char>(cp1254::encode(QStringLiteral("ı")).at(0));
        for (unsigned char& b : table)
            if (b == dotless)
                b = 'i';
        return table;
    }();
    return english;
}

// Which entries a key can list, told from the term's raw bytes: the key's text before its first
// wildcard must begin the folded term. For a key without wildcards that decides; with wildcards
// the decoded term of an entry that passes is matched against the whole pattern.
class TermFilter {
public:
    TermFilter(const QString& key, DictionaryLanguage language, Folding folding)
        : m_table(termFoldTable(language, folding)), m_matcher(key), m_language(language),
          m_folding(folding) {
        // literal counts the key's characters before the first wildcard: for "ab*c" it is 2 and
        // the prefix is "ab"; for a plain key it is the whole key.
        qsizetype literal = 0;
        while (literal < key.size() && !isWildcard(key[literal]))
            ++literal;
        m_plain = literal == key.size();
        // FoldedNeedle turns the prefix into code-page bytes under the same folding. When it
        // reports the prefix impossible, lists rejects every term.
        const FoldedNeedle prefix(QStringView(key).left(literal), folding);
        m_prefix = prefix.bytes();
        m_impossible = prefix.isImpossible();
    }
    // Folds each of the term's first prefix-length bytes through the table and compares it with
    // the prefix byte; a term shorter than the prefix is rejected. With an empty prefix (a key
    // starting with a wildcard), every term passes on to the pattern test.
    bool lists(std::string_view term) const {
        if (m_impossible || term.size() < m_prefix.size())
            return false;
        for (size_t i = 0; i < m_prefix.size(); ++i)
            if (m_table[static_cast<unsigned char>(term[i])] != static_cast<unsigned char>(m_prefix[i]))
                return false;
        return true;
    }
    bool plain() const { return m_plain; }
    // Takes the decoded term and folds it with the same language and folding that dictionaryKey
    // used for the key.
    bool matches(const QString& term) const { return m_matcher(dictionaryFold(term, m_language, m_folding)); }

private:
    const std::array<unsigned char, 256>& m_table;
    DictionaryMatcher m_matcher;
    DictionaryLanguage m_language;
    Folding m_folding;
    std::string m_prefix;
    bool m_plain = true;
    bool m_impossible = false;
};

// One file read entry by entry (the four reads of readEntry, without decoding); the entries the
// filter lets through are decoded and appended. The failure of a broken file, or nothing.
std::optional<Failure> scanDictionaryFile(const QString& path, DictionaryLanguage language,
                                          const TermFilter& filter, std::vector<DictionaryEntry>& out) {
    Result<RecordReader> opened = RecordReader::open(path);
    if (!opened.ok())
        return opened.failure;
    RecordReader& reader = opened.value;
    std::string_view turkish, english, skipped;
    FieldView meaning;
    QString term; // reused: a pattern is matched against the decoded term alone
    while (!reader.atEnd()) {
        if (!(reader.readLineBytes(turkish) && reader.readLineBytes(english) && reader.readField(meaning) &&
              (reader.atEnd() || reader.readLineBytes(skipped))))
            return reader.failure();
        // Only the term in the search language is filtered; the other term and the meaning ride
        // along unread.
        const std::string_view termBytes = language == DictionaryLanguage::Turkish ? turkish : english;
        if (!filter.lists(termBytes))
            continue;
        // For a plain key the byte prefix test is the whole match. A pattern key must also pass
        // the full matcher on the decoded term.
        if (!filter.plain()) {
            // term is cleared and then filled in place, so its buffer is reused from entry to
            // entry.
            term.clear();
            cp1254::decodeInto(termBytes, term);
            if (!filter.matches(term))
                continue;
        }
        // Only an entry that is listed has both terms decoded and its meaning field turned into
        // text.
        out.push_back({cp1254::decode(turkish), cp1254::decode(english), meaning.text()});
    }
    return std::nullopt;
}

} // namespace

Result<std::vector<DictionaryEntry>> searchDictionary(const QString& dataRoot, DictionaryLanguage language,
                                                      const QString& searchText, Folding folding) {
    Result<std::vector<DictionaryEntry>> result;
    const QString key = dictionaryKey(searchText, language, folding);
    // A key shorter than two characters returns the empty result, with no failure, without
    // touching the disk.
    if (key.size() < 2)
        return result;
    // No file for the letter: nothing listed, nothing reported.
    const QStringList paths = findDictionaryFiles(dataRoot, language, dictionaryInitial(searchText), folding);
    // One filter serves every file, and result.value collects entries across files in path order.
    const TermFilter filter(key, language, folding);
    for (const QString& path : paths) {
        // Each scan overwrites result.failure. The loop stops at the first broken file, keeping
        // the entries found so far, and later files are not read.
        result.failure = scanDictionaryFile(path, language, filter, result.value);
        if (result.failure)
            break;
    }
    return result;
}

QString dictionaryFailureText(const Failure& failure) {
    // The letter file by its name and the line, so the broken entry can be found and mended.
    Failure place = failure;
    place.file = QFileInfo(failure.file).fileName();
    return QStringLiteral("Sözlük dosyalarında hata tespit edildi.\r\n") + failurePlace(place);
}

// The title names only the failure's number.
QString dictionaryFailureTitle(const Failure& failure) {
    return QStringLiteral("Hata #") + QString::number(failure.number);
}

} // namespace velora
