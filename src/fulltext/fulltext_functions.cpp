/*
 * Provides two FTS5 functions, a BM25 ranker and a passage planner, plus the text form of a
 * passage plan and the code that rebuilds a marked passage from a document's text. The ranker
 * stores per-query data (the mean row length and each phrase's weight) as FTS5 auxdata on its
 * first row. It takes that data from a caller-held RankContext when the context fits the query.
 * The planner writes the plan as a string for each hit; planPassage later counts the words of the
 * text read again to show the same token range. registerFunctions must run on a connection before
 * its queries name velora_rank or velora_plan, and the context must outlive those queries.
 */
#include "fulltext/fulltext_functions.h"

#include "fulltext/fulltext_index.h"
#include "fulltext/turkish_tokenizer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace velora::fulltext {

namespace {

constexpr double kK1 = 1.2;
constexpr double kB = 0.75;

// What one query shares between its rows: the weight of each phrase and the mean row length.
struct QueryData {
    // One weight per phrase, in xPhraseCount order; rank() reads as many phrases as this holds.
    std::vector<double> idf;
    // Kept at least 1 so rank()'s division by it never divides by zero.
    double averageTokens = 1;
};

// xQueryPhrase callback, called once per row that holds the phrase; it counts those rows.
int countRow(const Fts5ExtensionApi*, Fts5Context*, void* count) {
    ++*static_cast<sqlite3_int64*>(count);
    return SQLITE_OK;
}

// Builds the data on the first row of a query and returns the stored copy on every later row.
// Context weights are used only when their count equals the query's phrases; otherwise every
// phrase is counted over the table.
int queryData(const Fts5ExtensionApi* api, Fts5Context* fts, QueryData** out) {
    *out = static_cast<QueryData*>(api->xGetAuxdata(fts, 0));
    if (*out)
        return SQLITE_OK;
    const auto* context = static_cast<const RankContext*>(api->xUserData(fts));
    auto data = std::make_unique<QueryData>();
    sqlite3_int64 rows = 0, tokens = 0;
    int rc = api->xRowCount(fts, &rows);
    if (rc == SQLITE_OK)
        rc = api->xColumnTotalSize(fts, -1, &tokens);
    // For example, 1000 rows holding 250000 tokens give 250; an empty table gives 1.
    data->averageTokens = rows > 0 ? std::max(1.0, double(tokens) / double(rows)) : 1.0;
    const int phrases = api->xPhraseCount(fts);
    if (context && context->idf.size() == size_t(phrases))
        data->idf = context->idf;
    // Starting at the copied weights' count means copied weights skip this loop entirely.
    for (int i = int(data->idf.size()); rc == SQLITE_OK && i < phrases; ++i) {
        sqlite3_int64 holding = 0;
        rc = api->xQueryPhrase(fts, i, &holding, countRow);
        data->idf.push_back(inverseDocumentFrequency(double(rows), double(holding)));
    }
    // On failure `data` still owns the object and frees it here.
    if (rc != SQLITE_OK)
        return rc;
    // FTS5 owns it from here, and deletes it itself when it cannot keep it.
    QueryData* kept = data.release();
    rc = api->xSetAuxdata(fts, kept, [](void* p) { delete static_cast<QueryData*>(p); });
    if (rc == SQLITE_OK)
        *out = kept;
    return rc;
}

// Score is the sum over phrases of idf * f * 2.2 / (f + lengthNorm), where f counts the phrase's
// hits weighted by column. For a title hit weighted 10 plus two body hits, f = 12; in a row of
// mean length that gives 12 * 2.2 / 13.2 = 2.0 times idf.
void rank(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* ctx, int argc,
          sqlite3_value** argv) {
    QueryData* data = nullptr;
    int rc = queryData(api, fts, &data);
    int tokens = 0;
    const auto* context = static_cast<const RankContext*>(api->xUserData(fts));
    // A length from the context saves FTS5's size lookup; a row the map lacks falls back to
    // xColumnSize.
    const auto known = context ? context->lengths.find(api->xRowid(fts)) : decltype(context->lengths.end())();
    if (context && known != context->lengths.end())
        tokens = known->second;
    else if (rc == SQLITE_OK)
        rc = api->xColumnSize(fts, -1, &tokens);
    if (rc != SQLITE_OK) {
        sqlite3_result_error_code(ctx, rc);
        return;
    }
    double weights[2] = {1.0, 1.0}; // by column; the arguments name the title's first
    // Hits in any column past the second weigh 1.0.
    const int columns = std::min(api->xColumnCount(fts), 2);
    if (argc > 0)
        weights[kTitleColumn] = sqlite3_value_double(argv[0]);
    if (argc > 1)
        weights[kBodyColumn] = sqlite3_value_double(argv[1]);
    const double lengthNorm = kK1 * (1 - kB + kB * double(tokens) / data->averageTokens);
    double score = 0;
    const int phrases = static_cast<int>(data->idf.size());
    for (int p = 0; p < phrases; ++p) {
        // The phrase's own positions, without merging them with the other phrases' (as xInst does).
        double frequency = 0;
        Fts5PhraseIter it;
        int column = 0, offset = 0;
        for (api->xPhraseFirst(fts, p, &it, &column, &offset); column >= 0;
             api->xPhraseNext(fts, &it, &column, &offset))
            frequency += column < columns ? weights[column] : 1.0;
        // A phrase absent from this row, such as the other side of an OR, adds nothing.
        if (frequency > 0)
            score += data->idf[size_t(p)] * frequency * (kK1 + 1) / (frequency + lengthNorm);
    }
    // Negated so that ascending ORDER BY rank lists the best first.
    sqlite3_result_double(ctx, -score);
}

constexpr int kPassageTokens = 24;

// One matched phrase in a column: its first token and its last, and which phrase it is.
struct Match {
    int first, last, phrase;
};

// A phrase of n tokens at offset o covers o..o+n-1. The sort by start, then end, is what merged()
// and bestWindow() rely on.
std::vector<Match> matchesIn(const Fts5ExtensionApi* api, Fts5Context* fts, int wanted) {
    std::vector<Match> out;
    const int phrases = api->xPhraseCount(fts);
    for (int p = 0; p < phrases; ++p) {
        const int size = std::max(1, api->xPhraseSize(fts, p));
        Fts5PhraseIter it;
        int column = 0, offset = 0;
        for (api->xPhraseFirst(fts, p, &it, &column, &offset); column >= 0;
             api->xPhraseNext(fts, &it, &column, &offset))
            if (column == wanted)
                out.push_back({offset, offset + size - 1, p});
    }
    std::sort(out.begin(), out.end(), [](const Match& a, const Match& b) {
        return a.first != b.first ? a.first < b.first : a.last < b.last;
    });
    return out;
}

// Overlapping matches are marked as one.
std::vector<Match> merged(const std::vector<Match>& sorted) {
    std::vector<Match> out;
    for (const Match& m : sorted) {
        if (!out.empty() && m.first <= out.back().last)
            out.back().last = std::max(out.back().last, m.last);
        else
            out.push_back(m);
    }
    return out;
}

// The first token of the earliest window of kPassageTokens tokens that holds the most distinct
// phrases (as snippet() weighs them); an early window needs the least of a long page read.
int bestWindow(const std::vector<Match>& matches, int phrases) {
    // Counts of each phrase inside the current window; sized at least 1 so indexing is never done
    // on an empty vector.
    std::vector<int> inWindow(size_t(std::max(phrases, 1)), 0);
    int best = 0, bestDistinct = 0, distinct = 0;
    size_t end = 0;
    for (size_t begin = 0; begin < matches.size(); ++begin) {
        // The window from a match's start takes every later match that ends before start + 24.
        while (end < matches.size() && matches[end].last < matches[begin].first + kPassageTokens) {
            if (inWindow[size_t(matches[end].phrase)]++ == 0)
                ++distinct;
            ++end;
        }
        // Strictly greater, so ties keep the earliest window.
        if (end > begin && distinct > bestDistinct) {
            bestDistinct = distinct;
            // The matches in the middle of the window, as far as the text's start allows.
            const int span = matches[end - 1].last - matches[begin].first + 1;
            // Matches spanning tokens 10..15 (span 6) give 10 - 9 = 1; a span starting at 3 is
            // clamped to 0.
            best = std::max(0, matches[begin].first - (kPassageTokens - span) / 2);
        }
        if (end > begin && --inWindow[size_t(matches[begin].phrase)] == 0)
            --distinct;
        // A match too long for any window never enters it, and end steps past it.
        end = std::max(end, begin + 1);
    }
    if (bestDistinct == 0 && !matches.empty()) // a phrase longer than the passage: its start
        best = matches.front().first;
    return best;
}

// The byte bounds of the text's words, up to word `until` and one more (to tell whether the text
// goes on).
std::vector<std::pair<int, int>> wordBounds(const std::string& text, int until) {
    std::vector<std::pair<int, int>> words;
    tokenize(
        text,
        [&](const Token& t) {
            words.emplace_back(t.start, t.end);
            return int(words.size()) <= until;
        },
        TokenForms::BoundsOnly);
    return words;
}

std::string utf8(char16_t c) {
    return QString(QChar(c)).toStdString();
}

// Copies the text's own separators between the words shown. `next` moves past matches that end
// before the current word, so the marks must come in ascending order.
std::string markedPassage(const std::string& text, const std::vector<std::pair<int, int>>& words, int from,
                          int until, const std::vector<Match>& matches) {
    std::string out;
    if (from > 0)
        out = utf8(u'…');
    size_t next = 0;
    const int last = std::min(until, int(words.size()));
    for (int at = from; at < last; ++at) {
        const auto [start, end] = words[size_t(at)];
        if (at > from)
            out.append(text, size_t(words[size_t(at) - 1].second),
                       size_t(start - words[size_t(at) - 1].second));
        while (next < matches.size() && matches[next].last < at)
            ++next;
        const bool inMatch = next < matches.size() && matches[next].first <= at;
        // A match cut by the passage's start still opens at its first word shown.
        if (inMatch && (matches[next].first == at || at == from))
            out += utf8(kMarkOpen);
        out.append(text, size_t(start), size_t(end - start));
        // The close mark goes at the match's last word, or at the last word shown when the passage
        // cuts the match.
        if (inMatch && (matches[next].last == at || at + 1 == last))
            out += utf8(kMarkClose);
    }
    // The text's own punctuation before its first word and after its last is kept.
    if (from == 0 && !words.empty())
        out.insert(0, text, 0, size_t(words.front().first));
    if (int(words.size()) > until)
        out += utf8(u'…');
    else if (last > from)
        out.append(text, size_t(words[size_t(last) - 1].second), std::string::npos);
    return out;
}

// The hit's passage plan (planText()): where the matched phrases stand, as FTS5 knows them.
void plan(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* ctx, int, sqlite3_value**) {
    PassagePlan p;
    std::vector<Match> matches = matchesIn(api, fts, kBodyColumn);
    if (!matches.empty()) {
        p.column = kBodyColumn;
        p.from = bestWindow(matches, api->xPhraseCount(fts));
        p.until = p.from + kPassageTokens;
    } else if (!(matches = matchesIn(api, fts, kTitleColumn)).empty()) {
        p.column = kTitleColumn;
        p.until = std::numeric_limits<int>::max() - 1;
    }
    for (const Match& m : merged(matches))
        p.marks.emplace_back(m.first, m.last);
    const std::string text = planText(p);
    // SQLITE_TRANSIENT makes SQLite copy the local string before it is destroyed.
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

} // namespace

// For example, column 0, words 1..25, marks 10-11 and 15-15 give "0 1 25 10-11 15-15".
std::string planText(const PassagePlan& p) {
    std::string out = std::to_string(p.column) + ' ' + std::to_string(p.from) + ' ' + std::to_string(p.until);
    for (const auto& [first, last] : p.marks)
        out += ' ' + std::to_string(first) + '-' + std::to_string(last);
    return out;
}

// Strict: single spaces, no trailing text, each mark with last >= first. from_chars takes a
// leading '-', so column -1 parses.
std::optional<PassagePlan> parsePlan(std::string_view text) {
    PassagePlan p;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    auto number = [&](int& out) {
        const auto r = std::from_chars(at, end, out);
        at = r.ptr;
        return r.ec == std::errc();
    };
    if (!number(p.column) || at == end || *at++ != ' ' || !number(p.from) || at == end || *at++ != ' ' ||
        !number(p.until))
        return std::nullopt;
    while (at != end) {
        int first = 0, last = 0;
        if (*at++ != ' ' || !number(first) || at == end || *at++ != '-' || !number(last) || last < first)
            return std::nullopt;
        p.marks.emplace_back(first, last);
    }
    if (p.from < 0 || p.until < p.from)
        return std::nullopt;
    return p;
}

bool holdsWords(const std::string& text, int count) {
    // Asks for at most `count` words; a zero or negative count is always met.
    return count <= 0 || int(wordBounds(text, count - 1).size()) >= count;
}

std::string planPassage(const std::string& text, const PassagePlan& plan) {
    const std::vector<std::pair<int, int>> words = wordBounds(text, plan.until);
    std::vector<Match> matches;
    // The phrase number no longer matters, so every mark is tagged 0.
    for (const auto& [first, last] : plan.marks)
        matches.push_back({first, last, 0});
    return markedPassage(text, words, plan.from, plan.until, matches);
}

double inverseDocumentFrequency(double documents, double holding) {
    // N = 1000 and n = 10 give ln(1 + 990.5 / 10.5), about 4.56.
    return std::log(1.0 + (documents - holding + 0.5) / (holding + 0.5));
}

// Clears the map first; on a failed step the rows read so far stay in it.
bool readDocumentLengths(sqlite3* db, const char* docsizeTable, RankContext& out) {
    out.lengths.clear();
    sqlite3_stmt* s = nullptr;
    const std::string sql = std::string("SELECT id, sz FROM ") + docsizeTable;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, 1));
        const int size = sqlite3_column_bytes(s, 1);
        qint64 total = 0, value = 0;
        // Each column's size is a big-endian run of 7-bit groups, with the high bit meaning more
        // follows; 0x81 0x05 decodes to 133. All columns' sizes are summed into one row length.
        for (int i = 0; i < size; ++i) { // SQLite varints; column sizes stay far below 9 bytes
            value = (value << 7) | (p[i] & 0x7F);
            if (!(p[i] & 0x80)) {
                total += value;
                value = 0;
            }
        }
        out.lengths[sqlite3_column_int64(s, 0)] = static_cast<int>(std::min<qint64>(total, INT_MAX));
    }
    sqlite3_finalize(s);
    // False on a failed prepare or a step that ended in error.
    return rc == SQLITE_DONE;
}

// Both functions get the same context as user data; they only read it. False when the FTS5 API is
// unavailable or either function cannot be created.
bool registerFunctions(sqlite3* db, const RankContext* context) {
    fts5_api* api = fts5Api(db);
    return api &&
           api->xCreateFunction(api, "velora_rank", const_cast<RankContext*>(context), rank, nullptr) ==
               SQLITE_OK &&
           api->xCreateFunction(api, "velora_plan", const_cast<RankContext*>(context), plan, nullptr) ==
               SQLITE_OK;
}

} // namespace velora::fulltext
