#pragma once

#include "core/errors.h"
#include "core/folded_search.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace velora {

// The terms dictionary: one file per search language and initial letter under kDictionaryFolder,
// named "e" (English terms) or "t" (Turkish terms) followed by the letter, without extension.
// Each entry takes four reads: the Turkish term (whole line), the English term (whole line), the
// meaning (one field, usually quoted) and one whole line that is skipped.
inline const QString kDictionaryFolder = QStringLiteral("Dosyalar\\Tasarruflu Yazılar\\DisData\\");

enum class DictionaryLanguage { Turkish, English };

struct DictionaryEntry {
    QString turkish;
    QString english;
    QString meaning;

    // The term in the search language, and its equivalent in the other one.
    const QString& term(DictionaryLanguage language) const {
        return language == DictionaryLanguage::Turkish ? turkish : english;
    }
    const QString& equivalent(DictionaryLanguage language) const {
        return language == DictionaryLanguage::Turkish ? english : turkish;
    }
};

// Folding before comparison: the Turkish way ("İ" → "i", "I" → "ı", then lower case). English has
// no dotless ı, so for English terms "ı" then becomes "i" as well: "Import" typed in the English
// dictionary finds "import" (the Turkish rule alone would look for "ımport" and find nothing).
// Loose folding (the broker typing without Turkish letters) is the core's loose folding in both
// languages: it already makes "ı" an "i".
QString dictionaryFold(QStringView text, DictionaryLanguage language, Folding folding = Folding::Turkish);
// The search key: the search text folded and trimmed.
QString dictionaryKey(QStringView searchText, DictionaryLanguage language,
                      Folding folding = Folding::Turkish);

// The initial letter that chooses the file: the first character after leading blanks ('\0' when
// the text is blank).
QChar dictionaryInitial(QStringView searchText);

// The stored path of the file for a language and initial letter, as the data names it: "e"/"t"
// followed by the letter folded as above ("ti" holds the terms written with "İ" or "i", "tı"
// those written with "I" or "ı", "tç", "eq", "t1"; in English "ei" serves "I" and "i" alike). The shipped
// data uses exactly these names. Empty for characters that cannot be part of a file name (path separators,
// control characters): nothing is looked up for them.
QString dictionaryFile(DictionaryLanguage language, QChar initial);

// The file-system path of the file for the initial letter, "" when there is none. File systems
// here tell letter case apart, so the lookup goes:
//   1. the name above, exactly;
//   2. the letter as typed, exactly (data copied with upper-case names: "tÇ", "eA");
//   3. any file of the folder whose name folds to the same text, so "tİ" serves "i" and "tI"
//      serves "ı", but in Turkish "I" never opens the "i" file (the two letters differ in Turkish
//      and the match rule keeps them apart too).
QString findDictionaryFile(const QString& dataRoot, DictionaryLanguage language, QChar initial);
// The files a search reads: with the Turkish folding the one above; with the loose folding that
// one first, then every other file of the folder whose letter folds loosely to the same ("cik"
// reads "tc", then "tç"), in name order.
QStringList findDictionaryFiles(const QString& dataRoot, DictionaryLanguage language, QChar initial,
                                Folding folding);

// True when the folded term begins with the key. The key is a pattern: "*" any run of characters,
// "?" any one, "#" one digit, "[list]" one of the list. An unclosed "[" matches nothing.
class DictionaryMatcher {
public:
    explicit DictionaryMatcher(const QString& key);
    bool operator()(QStringView foldedTerm) const;

private:
    QString m_key;
    QString m_pattern; // key + "*" when the key holds wildcards
    bool m_plain = true;
};

// The search: the entries whose term in the search language begins with the key, in file order.
// Nothing when the key has fewer than two characters or the file is missing (not a failure).
// A broken file stops the read with its failure; the entries before it are kept. Entries are
// compared by their raw bytes; only the listed ones are decoded.
Result<std::vector<DictionaryEntry>> searchDictionary(const QString& dataRoot, DictionaryLanguage language,
                                                      const QString& searchText,
                                                      Folding folding = Folding::Turkish);

// Reads one dictionary file whole by the search's record rules, handing each entry to `onEntry` in
// file order. The failure of a broken file (the entries before it were handed on); nothing when
// the file reads whole. `brokenEntryLine`, when given, receives the line where the broken entry
// starts (the failure itself names the line where the reader stopped).
std::optional<Failure> readDictionaryEntries(const QString& path,
                                             const std::function<void(const DictionaryEntry&)>& onEntry,
                                             int* brokenEntryLine = nullptr);

// The check of one file: read whole, the failure naming the line where the broken entry starts.
std::optional<Failure> checkDictionaryFile(const QString& path);

// The stored paths of every dictionary file of the data tree: the files of the folder (found
// ignoring letter case) named "e" or "t" in either case followed by one character.
QStringList dictionaryFiles(const QString& dataRoot);

// The message of a broken dictionary file, and its title.
QString dictionaryFailureText(const Failure& failure);
QString dictionaryFailureTitle(const Failure& failure);

} // namespace velora
