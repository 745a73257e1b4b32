#include "fulltext/fulltext_functions.h"

#include "fulltext/fulltext_index.h"

#include "fulltext/turkish_tokenizer.h"

#include <algorithm>
#include <memory>

#include <climits>
#include <cmath>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace velora::fulltext {

namespace {

constexpr double kK1 = 1.2;
constexpr double kB = 0.75;

// What one query shares between its rows: the weight of each phrase and the mean row length.
struct QueryData {
    std::vector<double> idf;
    double averageTokens = 1;
};

int countRow(const Fts5ExtensionApi*, Fts5Context*, void* count) {
    ++*static_cast<sqlite3_int64*>(count);
    return SQLITE_OK;
}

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
    data->averageTokens = rows > 0 ? std::max(1.0, double(tokens) / double(rows)) : 1.0;
    const int phrases = api->xPhraseCount(fts);
    if (context && context->idf.size() == size_t(phrases))
        data->idf = context->idf;
    for (int i = int(data->idf.size()); rc == SQLITE_OK && i < phrases; ++i) {
        sqlite3_int64 holding = 0;
        rc = api->xQueryPhrase(fts, i, &holding, countRow);
        data->idf.push_back(inverseDocumentFrequency(double(rows), double(holding)));
    }
    if (rc != SQLITE_OK)
        return rc;
    rc = api->xSetAuxdata(fts, data.get(), [](void* p) { delete static_cast<QueryData*>(p); });
    if (rc == SQLITE_OK)
        *out = data.release();
    return rc;
}

void rank(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* ctx, int argc,
          sqlite3_value** argv) {
    QueryData* data = nullptr;
    int rc = queryData(api, fts, &data);
    int tokens = 0;
    const auto* context = static_cast<const RankContext*>(api->xUserData(fts));
    const auto known = context ? context->lengths.find(api->xRowid(fts)) : decltype(context->lengths.end())();
    if (context && known != context->lengths.end())
        tokens = known->second;
    else if (rc == SQLITE_OK)
        rc = api->xColumnSize(fts, -1, &tokens);
    if (rc != SQLITE_OK) {
        sqlite3_result_error_code(ctx, rc);
        return;
    }
    double weights[2] = {1.0, 1.0}; // title, body
    const int columns = std::min(api->xColumnCount(fts), 2);
    for (int c = 0; c < columns && c < argc; ++c)
        weights[c] = sqlite3_value_double(argv[c]);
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
        if (frequency > 0)
            score += data->idf[size_t(p)] * frequency * (kK1 + 1) / (frequency + lengthNorm);
    }
    sqlite3_result_double(ctx, -score);
}

constexpr int kPassageTokens = 24;
constexpr int kTitleColumn = 0;
constexpr int kBodyColumn = 1;

// One matched phrase in a column: its first token and its last.
struct Match {
    int first, last;
};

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
                out.push_back({offset, offset + size - 1});
    }
    std::sort(out.begin(), out.end(), [](const Match& a, const Match& b) {
        return a.first != b.first ? a.first < b.first : a.last < b.last;
    });
    // Overlapping matches are marked as one.
    std::vector<Match> merged;
    for (const Match& m : out) {
        if (!merged.empty() && m.first <= merged.back().last)
            merged.back().last = std::max(merged.back().last, m.last);
        else
            merged.push_back(m);
    }
    return merged;
}

// The first token of the window of kPassageTokens tokens that holds the most matches.
int bestWindow(const std::vector<Match>& matches) {
    int best = 0, bestCount = -1;
    size_t end = 0;
    for (size_t begin = 0; begin < matches.size(); ++begin) {
        end = std::max(end, begin);
        while (end < matches.size() && matches[end].last < matches[begin].first + kPassageTokens)
            ++end;
        if (end == begin) // a phrase longer than the passage: its start is shown
            return matches[begin].first;
        const int count = static_cast<int>(end - begin);
        if (count > bestCount) {
            bestCount = count;
            // The matches in the middle of the window, as far as the text's start allows.
            const int span = matches[end - 1].last - matches[begin].first + 1;
            best = std::max(0, matches[begin].first - (kPassageTokens - span) / 2);
        }
    }
    return best;
}

struct PassageBuilder {
    const char* text = nullptr;
    int from = 0;  // first token of the passage
    int until = 0; // one past its last token
    const std::vector<Match>* matches = nullptr;
    size_t nextMatch = 0;
    int token = 0;
    int lastEnd = -1; // end byte of the last token written
    bool more = false;
    std::string out;
};

int passageToken(void* ctx, int, const char*, int, int start, int end) {
    auto* b = static_cast<PassageBuilder*>(ctx);
    const int at = b->token++;
    if (at < b->from)
        return SQLITE_OK;
    if (at >= b->until) {
        b->more = true;
        return SQLITE_DONE; // the rest of the text is not read
    }
    if (b->lastEnd >= 0)
        b->out.append(b->text + b->lastEnd, size_t(start - b->lastEnd));
    const std::vector<Match>& m = *b->matches;
    while (b->nextMatch < m.size() && m[b->nextMatch].last < at)
        ++b->nextMatch;
    const bool inMatch = b->nextMatch < m.size() && m[b->nextMatch].first <= at;
    // A match cut by the passage's start still opens at its first token shown.
    if (inMatch && (m[b->nextMatch].first == at || at == b->from))
        b->out += "\xEE\x80\x81"; // kMarkOpen
    b->out.append(b->text + start, size_t(end - start));
    if (inMatch && (m[b->nextMatch].last == at || at + 1 == b->until))
        b->out += "\xEE\x80\x82"; // kMarkClose
    b->lastEnd = end;
    return SQLITE_OK;
}

void passage(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* ctx, int, sqlite3_value**) {
    std::vector<Match> matches = matchesIn(api, fts, kBodyColumn);
    int column = kBodyColumn, from = 0, until = kPassageTokens;
    if (matches.empty()) {
        std::vector<Match> inTitle = matchesIn(api, fts, kTitleColumn);
        if (!inTitle.empty()) {
            column = kTitleColumn;
            until = std::numeric_limits<int>::max();
            matches = std::move(inTitle);
        }
    } else {
        from = bestWindow(matches);
        until = from + kPassageTokens;
    }
    const char* text = nullptr;
    int size = 0;
    int rc = api->xColumnText(fts, column, &text, &size);
    PassageBuilder b;
    b.text = text;
    b.from = from;
    b.until = until;
    b.matches = &matches;
    if (rc == SQLITE_OK && text)
        rc = api->xTokenize(fts, text, size, &b, passageToken);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        sqlite3_result_error_code(ctx, rc);
        return;
    }
    std::string out;
    if (from > 0)
        out = "\xE2\x80\xA6"; // …
    out += b.out;
    if (b.more)
        out += "\xE2\x80\xA6";
    sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

} // namespace

double inverseDocumentFrequency(double documents, double holding) {
    return std::log(1.0 + (documents - holding + 0.5) / (holding + 0.5));
}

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
    return rc == SQLITE_DONE;
}

bool registerFunctions(sqlite3* db, const RankContext* context) {
    fts5_api* api = fts5Api(db);
    return api &&
           api->xCreateFunction(api, "velora_rank", const_cast<RankContext*>(context), rank, nullptr) ==
               SQLITE_OK &&
           api->xCreateFunction(api, "velora_passage", nullptr, passage, nullptr) == SQLITE_OK;
}

} // namespace velora::fulltext
