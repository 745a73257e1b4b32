#pragma once
// Word search over the descriptions of every chapter of a period, with the grouping that shows a
// matched heading or subheading together with its rows. One engine serves the lookup window (on
// a worker thread if it likes) and the command line: both get the same rows in the same order.
//
//   QString folded = turkishFold(phrase);                  // as typed, not trimmed
//   WordSearchOutcome out = wordSearchPass(root, period, {folded}, &progress, &cancel);
//   if (out.items.empty() && askWordByWord(folded)) out = wordSearchPass(root, period, splitPhrase(folded));
//   "Toplam " + out.resultCount() + " sonuç bulundu"
//
// Rows are assembled from the files' bytes; a chapter without any term's bytes is only read
// through (for its faults) unless a group is still open from the chapter before or a term may run
// over a join of its records, so a search builds and decodes only what it shows.

#include "core/folded_search.h"
#include "tariff/chapter.h"
#include "tariff/tariff_files.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace velora::tariff {

inline const QString kEmptyPhraseMessage = QStringLiteral("Lütfen aranacak kelimeleri giriniz.");
inline const QString kNoResultTitle = QStringLiteral("Sonuç bulunamadı");
// The split terms of a folded phrase when the word-by-word question is to be asked (more than one
// term), else an empty list.
QStringList wordByWordTerms(const QString& foldedPhrase);
// "\"phrase\"\r\nPozisyon metinlerinde bu tanıma rastlanılamamıştır.\r\nKelimeleri tek tek ..."
QString wordByWordQuestion(const QString& phrase);
// "Toplam N sonuç bulundu"
QString resultCountText(int count);

// The grouping state machine of a word search. Feed the rows of each chapter in file order;
// call beginChapter() before the first row of every chapter. The group state carries over into
// the next chapter; the subgroup level and the leaf level do not.
class WordGrouping {
public:
    struct Step {
        bool separatorBefore = false; // a group ended: a separator row before anything else
        bool show = false;            // the row is listed
        bool separatorAfter = false;  // a separator row right after the row
    };
    void beginChapter();
    // `matches` is asked only when the row needs the match test.
    template <class MatchFn> Step step(int level, int digits, std::string_view headingKey, MatchFn&& matches);
    int state() const { return m_state; }
    int separators() const { return m_separators; }
    void removeSeparator() { --m_separators; }

private:
    Step test(int level, int digits, bool match);
    int m_state = 0;       // 0 none, 1 text row group, 2 heading, 3 subheading
    int m_textLevel = 0;   // V: level of the matched row without number
    int m_leafLevel = 0;   // first twelve-digit level of a subheading group (0 = unset)
    std::string m_heading; // previous non-empty heading key of this chapter
    int m_separators = 0;
};

struct ChapterProgress {
    int chapter = 0; // numeric value of the key
    QString title;
    int done = 0;  // chapters searched before this one
    int total = 0; // chapter records in the index
};

struct ChapterFailure {
    int chapter = 0;
    Failure failure;
};

struct WordSearchOutcome {
    std::vector<ListItem> items; // rows and separators in window order (no trailing separator)
    int separators = 0;
    std::vector<ChapterFailure> chapterFailures; // broken chapter files (rows before kept)
    std::optional<Failure> indexFailure;         // index missing or broken
    bool cancelled = false;
    int resultCount() const { return static_cast<int>(items.size()) - separators; }
};

struct WordSearchOptions {
    // Loose: descriptions and terms are both folded loosely, so "gumruk" finds "GÜMRÜK".
    Folding folding = Folding::Turkish;
};

// One pass over every chapter record of the period's index (keys not beginning with "B"), in
// index order, each chapter once (a repeated record adds nothing), matching folded descriptions against any
// of the terms (already folded). `progress` is called before each chapter (from the calling thread); `cancel`
// is polled between records. A missing chapter file adds nothing.
WordSearchOutcome wordSearchPass(const QString& dataRoot, const Period& period, const QStringList& terms,
                                 const std::function<void(const ChapterProgress&)>& progress = {},
                                 const std::atomic<bool>* cancel = nullptr,
                                 const WordSearchOptions& options = {});

namespace detail {
// Forgets the joined descriptions searches kept (the first search after it works out again
// those it needs). For benchmarks and tests of a session's first search.
void forgetChapterFacts();
// Off: every chapter is read in full (the shortcut that skips chapters without a term is
// checked against this).
void setChapterSkipping(bool enabled);
} // namespace detail

// ---- implementation of the template -------------------------------------------------------

template <class MatchFn>
WordGrouping::Step WordGrouping::step(int level, int digits, std::string_view headingKey, MatchFn&& matches) {
    if (!headingKey.empty() && headingKey != m_heading) {
        m_state = 0;
        m_heading.assign(headingKey);
    }
    Step s;
    switch (m_state) {
    case 1:
        if (level > m_textLevel) {
            s.show = true;
            return s;
        }
        m_state = 0;
        ++m_separators;
        s.separatorBefore = true;
        break;
    case 2:
        s.show = true;
        if (digits == 6) {
            m_state = 3;
            m_leafLevel = 0;
        }
        return s;
    case 3:
        if (digits == 12 && m_leafLevel == 0)
            m_leafLevel = level;
        if ((digits == 12 && level != m_leafLevel) || (digits >= 1 && digits <= 11)) {
            m_state = 0;
            ++m_separators;
            s.separatorBefore = true;
            break;
        }
        s.show = true;
        return s;
    default:
        break;
    }
    const Step t = test(level, digits, matches());
    s.show = t.show;
    s.separatorAfter = t.separatorAfter;
    return s;
}

} // namespace velora::tariff
