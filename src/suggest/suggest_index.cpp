#include "suggest/suggest_index.h"

#include "btb/btb_records.h"
#include "core/gtip.h"
#include "core/paths.h"
#include "suggest/suggest_text.h"
#include "tariff/chapter.h"
#include "tariff/goods_index.h"
#include "tariff/tariff_files.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace velora::suggest {

namespace {

constexpr int kLastChapter = 99;

// BM25 parameters: the usual k1; wording length matters less for the inherited chain, which is
// shared by every position below a heading.
constexpr double kK1 = 1.2;
constexpr double kBOwn = 0.75;
constexpr double kBChain = 0.3;
constexpr double kOwnWeight = 1.0;
constexpr double kChainWeight = 0.55;
// How much the rulings and the goods index add to the tariff wording's (normalised) score.
constexpr double kRulingWeight = 1.0;
constexpr double kGoodsWeight = 0.5;
constexpr double kRepealedRuling = 0.5;
// Share of the next best positions / rulings a heading or subheading collects beside its best.
constexpr double kTariffShare = 0.15;
constexpr double kRulingShare = 0.5;
constexpr int kShared = 4;
// Rulings needed before their word counts weigh the query's words.
constexpr double kRulingsForWeights = 50;
// How much the strength of the best match of a kind scales that kind's scores (0: not at all).
constexpr double kConfidence = 0.6;
// Weight of a code's rulings read together as one text, beside the rulings one by one.
constexpr double kProfileWeight = 0.5;
// Matches weaker than this share of the best one are noise.
constexpr double kFloor = 0.05;

QString stripDashes(const QString& description) {
    qsizetype i = 0;
    while (i < description.size() && (description[i] == u'-' || description[i].isSpace()))
        ++i;
    return description.mid(i);
}

QString periodIndexPath(const Sources& s) {
    return resolvePath(s.dataRoot, tariff::indexPath({s.period, tariff::Version::Turkish}));
}

// Adds one document's term frequencies to a collection's postings.
template <class Postings>
void post(Postings& postings, quint32 doc, const QStringList& own, const QStringList& chain) {
    QHash<QString, std::pair<int, int>> tf;
    for (const QString& t : own)
        ++tf[t].first;
    for (const QString& t : chain)
        ++tf[t].second;
    for (auto it = tf.cbegin(); it != tf.cend(); ++it)
        postings[it.key()].push_back({doc, static_cast<quint16>(std::min(it->first, 65535)),
                                      static_cast<quint16>(std::min(it->second, 65535))});
}

struct Accumulator {
    std::vector<std::pair<double, int>> tariff;  // (score, position)
    std::vector<std::pair<double, int>> rulings; // (weighted score, ruling)
    std::vector<std::pair<double, int>> goods;   // (score, goods entry)
};

double bestPlusShare(std::vector<std::pair<double, int>>& list, double share) {
    if (list.empty())
        return 0;
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    double sum = list.front().first;
    for (size_t i = 1; i < list.size() && i <= static_cast<size_t>(kShared); ++i)
        sum += share * list[i].first;
    return sum;
}

// The share of a word's weight that one occurrence in a text of average length gets.
constexpr double kOnce = 1.0 / (kK1 + 1.0);

double bm25(double tf, double length, double averageLength, double b) {
    const double x = tf / (1.0 - b + b * length / averageLength);
    return x / (kK1 + x);
}

double inverseFrequency(double documents, double df) {
    return std::log(1.0 + (documents - df + 0.5) / (df + 0.5));
}

// Scores of one kind of evidence as shares of its best score, scaled by how well that best one
// matches the phrase: (best / ideal) ^ kConfidence, where the ideal is the score of a text of
// average length that holds every word of the phrase that the collection knows, once. So a ruling that shares
// two common words with the phrase does not weigh as much as one that shares its key words, although each is
// the best of its kind.
template <class Scores> void normalise(Scores& scores, double ideal) {
    double best = 0;
    for (double x : std::as_const(scores))
        best = std::max(best, x);
    if (best <= 0)
        return;
    const double scale = ideal > 0 ? std::pow(std::min(1.0, best / ideal), kConfidence) : 1.0;
    for (double& x : scores)
        x = x / best >= kFloor ? scale * x / best : 0;
}

// The wording chain below the chapter title, skipping the levels a chapter leaves out.
QString chainText(const QStringList& chain) {
    QStringList parts;
    for (qsizetype i = 1; i < chain.size(); ++i)
        if (!chain[i].isEmpty())
            parts << chain[i];
    return parts.join(QStringLiteral(" › "));
}

bool isCodeLike(const QString& phrase, QString& digits) {
    digits.clear();
    for (QChar c : phrase) {
        if (c.isDigit())
            digits += c;
        else if (c != u'.' && !c.isSpace())
            return false;
    }
    return digits.size() >= 2;
}

} // namespace

QString codeAtLevel(const QString& digits, const QString& stored, Level level) {
    switch (level) {
    case Level::Heading:
        return digits.left(4);
    case Level::Subheading:
        return digits.left(4) + u'.' + digits.mid(4, 2);
    case Level::Position:
        break;
    }
    return stored;
}

std::vector<FileStamp> sourceStamps(const Sources& s) {
    std::vector<FileStamp> stamps;
    auto stamp = [&](const QString& path) {
        const QFileInfo info(path);
        stamps.push_back(
            {path, info.exists() ? info.size() : -1, info.exists() ? info.lastModified() : QDateTime()});
    };
    stamp(periodIndexPath(s));
    for (int c = 1; c <= kLastChapter; ++c)
        stamp(resolvePath(s.dataRoot, tariff::chapterPath({s.period, tariff::Version::Turkish}, c)));
    if (s.goods)
        for (const QString& f : tariff::goodsIndexFiles(s.dataRoot))
            stamp(resolvePath(s.dataRoot, f));
    if (s.rulings)
        stamp(resolvePath(s.dataRoot, btb::recordFile()));
    return stamps;
}

SuggestIndex SuggestIndex::build(const Sources& sources) {
    SuggestIndex ix;
    ix.m_sources = sources;
    ix.m_stamps = sourceStamps(sources);
    const tariff::Period period{sources.period, tariff::Version::Turkish};

    // Positions of the period, with their ancestry.
    const Result<std::vector<tariff::IndexRecord>> titles = tariff::readIndex(sources.dataRoot, period);
    for (int chapter = 1; chapter <= kLastChapter; ++chapter) {
        Result<tariff::Chapter> read = tariff::readChapter(sources.dataRoot, period, chapter,
                                                           tariff::chapterTitle(titles.value, chapter),
                                                           tariff::lookupLayout(sources.period));
        if (read.failure && read.failure->number != ErrFileNotFound)
            ix.m_failures.push_back(*read.failure);
        for (const tariff::TariffRow& row : read.value.rows) {
            if (row.digits == 4 || row.digits == 6) {
                const QString key = gtip::plain(row.position());
                if (!ix.m_headingTexts.contains(key))
                    ix.m_headingTexts.insert(key, stripDashes(row.description()));
            }
            if (row.digits != 12)
                continue;
            Position p;
            p.code = row.position();
            p.digits = gtip::plain(row.position());
            p.own = stripDashes(row.description());
            QStringList chainTerms;
            for (const tariff::Columns& entry : row.chainEntries()) {
                const QString text = stripDashes(entry[tariff::DescriptionColumn]);
                p.chain << text;
            }
            // The inherited wording: every entry above the row itself.
            for (qsizetype i = 0; i + 1 < p.chain.size(); ++i)
                chainTerms += terms(p.chain[i]);
            const QStringList ownTerms = terms(p.own);
            p.ownLength = static_cast<int>(ownTerms.size());
            p.chainLength = static_cast<int>(chainTerms.size());
            post(ix.m_positionIndex.postings, static_cast<quint32>(ix.m_positions.size()), ownTerms,
                 chainTerms);
            ix.m_positionByDigits.insert(p.digits, static_cast<int>(ix.m_positions.size()));
            ix.m_positionLengths.push_back(p.ownLength);
            ix.m_positionChainLengths.push_back(p.chainLength);
            ix.m_positions.push_back(std::move(p));
        }
    }

    if (sources.goods) {
        const QStringList files = tariff::goodsIndexFiles(sources.dataRoot);
        tariff::GoodsSearchOutcome all = tariff::searchGoods(sources.dataRoot, files, {QString()});
        for (tariff::GoodsEntry& e : all.entries) {
            Goods g;
            g.code = tariff::goodsCode(e);
            g.digits = gtip::plain(g.code);
            if (g.digits.size() < 4)
                continue;
            g.name = e.name;
            const QStringList t = terms(g.name);
            g.length = static_cast<int>(t.size());
            post(ix.m_goodsIndex.postings, static_cast<quint32>(ix.m_goods.size()), t, {});
            ix.m_goodsLengths.push_back(g.length);
            ix.m_goods.push_back(std::move(g));
        }
        // A missing goods index is no fault for suggestions: they work from the tariff alone.
    }

    if (sources.rulings) {
        const QString path = resolvePath(sources.dataRoot, btb::recordFile());
        const QDate cutoff = btb::cutoffFor(sources.dataDate, sources.today);
        // Every record, also one whose reference number carries no period marker.
        btb::Query all;
        all.filters.periodMarker.clear();
        const btb::Listing listing = btb::search(path, all, cutoff);
        if (listing.failure() && listing.failure()->number != ErrFileNotFound)
            ix.m_failures.push_back(*listing.failure());
        for (int i = 0; i < listing.size(); ++i) {
            Ruling r;
            r.gtip = listing.field(i, btb::Gtip).trimmed();
            r.digits = gtip::plain(r.gtip);
            if (r.digits.size() < 4)
                continue;
            r.reference = listing.field(i, btb::Reference).trimmed();
            r.date = listing.field(i, btb::IssueDate).trimmed();
            r.description = listing.field(i, btb::Description).trimmed();
            r.inForce = !listing.repealed(i);
            const QStringList t = terms(r.description);
            r.length = static_cast<int>(t.size());
            post(ix.m_rulingIndex.postings, static_cast<quint32>(ix.m_rulings.size()), t, {});
            ix.m_rulingLengths.push_back(r.length);
            ix.m_rulings.push_back(std::move(r));
        }
    }

    for (const int length : {4, 6, 12}) {
        CodeProfiles& profiles = ix.m_profiles[profileSlot(length)];
        for (const Ruling& r : ix.m_rulings)
            if (r.digits.size() >= length) {
                Profile& p = profiles.codes[r.digits.left(length)];
                p.length += r.length;
                ++p.rulings;
                profiles.totalLength += r.length;
            }
    }

    auto average = [](const std::vector<int>& lengths) {
        if (lengths.empty())
            return 1.0;
        double sum = 0;
        for (int l : lengths)
            sum += l;
        return std::max(1.0, sum / static_cast<double>(lengths.size()));
    };
    ix.m_positionIndex.documents = static_cast<int>(ix.m_positions.size());
    ix.m_positionIndex.averageLength = average(ix.m_positionLengths);
    ix.m_positionIndex.averageChainLength = average(ix.m_positionChainLengths);
    ix.m_rulingIndex.documents = static_cast<int>(ix.m_rulings.size());
    ix.m_rulingIndex.averageLength = average(ix.m_rulingLengths);
    ix.m_goodsIndex.documents = static_cast<int>(ix.m_goods.size());
    ix.m_goodsIndex.averageLength = average(ix.m_goodsLengths);
    return ix;
}

bool SuggestIndex::isCurrent() const {
    return sourceStamps(m_sources) == m_stamps;
}

QStringList SuggestIndex::queryTerms(const QString& phrase) {
    QStringList t;
    for (const WeightedTerm& w : weightedTerms(phrase))
        t << w.term;
    return t;
}

std::vector<double> SuggestIndex::rank(const Collection& c, const QStringList& queryTerms,
                                       const std::vector<double>& termWeights, bool fields,
                                       const std::vector<int>& lengths,
                                       const std::vector<int>& chainLengths) const {
    std::vector<double> scores(static_cast<size_t>(c.documents), 0.0);
    const double n = c.documents;
    for (qsizetype q = 0; q < queryTerms.size(); ++q) {
        const QString& term = queryTerms[q];
        const double weight = termWeights[static_cast<size_t>(q)];
        auto it = c.postings.constFind(term);
        if (it == c.postings.constEnd())
            continue;
        const double df = static_cast<double>(it->size());
        const double idf = inverseFrequency(n, df);
        for (const Posting& p : *it) {
            double tf = p.tf / (1.0 - kBOwn + kBOwn * lengths[p.doc] / c.averageLength);
            if (fields) {
                tf *= kOwnWeight;
                tf += kChainWeight * p.chainTf /
                      (1.0 - kBChain + kBChain * chainLengths[p.doc] / c.averageChainLength);
            }
            scores[p.doc] += weight * idf * tf / (kK1 + tf);
        }
    }
    return scores;
}

double SuggestIndex::idealScore(const Collection& c, const QStringList& queryTerms,
                                const std::vector<double>& termWeights) {
    double ideal = 0;
    for (qsizetype q = 0; q < queryTerms.size(); ++q)
        if (auto it = c.postings.constFind(queryTerms[q]); it != c.postings.constEnd())
            ideal += termWeights[static_cast<size_t>(q)] *
                     inverseFrequency(c.documents, static_cast<double>(it->size()));
    return ideal * kOnce;
}

QHash<QString, double> SuggestIndex::profileScores(const QStringList& queryTerms,
                                                   const std::vector<double>& termWeights, int length,
                                                   const QString& excludeReference) const {
    // A code's profile: the descriptions of all its rulings as one text, a repealed ruling's words
    // counting half. It finds the code whose rulings together use the phrase's words, where no
    // single ruling resembles the phrase.
    QHash<QString, double> scores;
    const CodeProfiles& profiles = m_profiles[profileSlot(length)];
    auto counts = [&](const Ruling& r) {
        return r.digits.size() >= length && (excludeReference.isEmpty() || r.reference != excludeReference);
    };
    // The profiles as built, less the rulings left out (leave-one-out measurement).
    double totalLength = profiles.totalLength;
    qsizetype documentCount = profiles.codes.size();
    QHash<QString, Profile> leftOut;
    if (!excludeReference.isEmpty())
        for (const Ruling& r : m_rulings)
            if (r.reference == excludeReference && r.digits.size() >= length) {
                Profile& p = leftOut[r.digits.left(length)];
                p.length += r.length;
                ++p.rulings;
                totalLength -= r.length;
            }
    for (auto it = leftOut.cbegin(); it != leftOut.cend(); ++it)
        if (profiles.codes.value(it.key()).rulings == it->rulings)
            --documentCount;
    if (documentCount <= 0)
        return scores;
    const double average = std::max(1.0, totalLength / static_cast<double>(documentCount));
    const double documents = static_cast<double>(documentCount);
    auto lengthOf = [&](const QString& code) {
        return profiles.codes.value(code).length - leftOut.value(code).length;
    };
    double ideal = 0;
    QHash<QString, double> tf;
    for (qsizetype q = 0; q < queryTerms.size(); ++q) {
        auto it = m_rulingIndex.postings.constFind(queryTerms[q]);
        if (it == m_rulingIndex.postings.constEnd())
            continue;
        tf.clear();
        for (const Posting& p : *it) {
            const Ruling& r = m_rulings[p.doc];
            if (counts(r))
                tf[r.digits.left(length)] += p.tf * (r.inForce ? 1.0 : kRepealedRuling);
        }
        if (tf.isEmpty())
            continue;
        const double idf = inverseFrequency(documents, static_cast<double>(tf.size()));
        const double weight = termWeights[static_cast<size_t>(q)];
        ideal += weight * idf;
        for (auto t = tf.cbegin(); t != tf.cend(); ++t)
            scores[t.key()] += weight * idf * bm25(t.value(), lengthOf(t.key()), average, kBOwn);
    }
    normalise(scores, ideal * kOnce);
    return scores;
}

QString SuggestIndex::textOf(const QString& digitsPrefix) const {
    return m_headingTexts.value(digitsPrefix);
}

std::vector<Suggestion> SuggestIndex::codeLookup(const QString& digits, const Options& options) const {
    // The first position with these digits, and its neighbours in schedule order.
    int first = -1;
    for (size_t i = 0; i < m_positions.size(); ++i)
        if (m_positions[i].digits.startsWith(digits)) {
            first = static_cast<int>(i);
            break;
        }
    std::vector<Suggestion> out;
    if (first < 0)
        return out;
    const int length = static_cast<int>(options.level);
    QSet<QString> seen;
    // Two entries before the code, the code, then what follows it.
    int start = first;
    for (int before = 0; start > 0 && before < 2;) {
        --start;
        if (!seen.contains(m_positions[static_cast<size_t>(start)].digits.left(length)) &&
            m_positions[static_cast<size_t>(start)].digits.left(length) !=
                m_positions[static_cast<size_t>(first)].digits.left(length)) {
            seen.insert(m_positions[static_cast<size_t>(start)].digits.left(length));
            ++before;
        }
    }
    seen.clear();
    for (size_t i = static_cast<size_t>(start);
         i < m_positions.size() && static_cast<int>(out.size()) < options.top; ++i) {
        const Position& p = m_positions[i];
        const QString key = p.digits.left(length);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        Suggestion s;
        s.code = codeAtLevel(p.digits, p.code, options.level);
        s.wording = options.level == Level::Position ? p.own : textOf(key);
        s.chain = p.chain;
        s.score = p.digits.startsWith(digits) ? 1.0 : 0.0;
        s.tariffScore = s.score;
        s.evidence = chainText(p.chain);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<Suggestion> SuggestIndex::suggest(const QString& phrase, const Options& options) const {
    if (QString digits; isCodeLike(phrase, digits))
        return codeLookup(digits, options);
    const std::vector<WeightedTerm> analysed = weightedTerms(QStringView(phrase).left(10000));
    if (analysed.empty() || options.top <= 0)
        return {};
    QStringList query;
    std::vector<double> weights;
    for (const WeightedTerm& t : analysed) {
        query << t.term;
        weights.push_back(t.weight);
    }

    // Words that many rulings use ("cihaz", "sistem", "parça") describe any goods: with enough
    // rulings to tell, a word weighs less the more rulings hold it.
    const double rulingCount = m_rulingIndex.documents;
    if (rulingCount >= kRulingsForWeights)
        for (qsizetype q = 0; q < query.size(); ++q) {
            auto it = m_rulingIndex.postings.constFind(query[q]);
            const double df = it == m_rulingIndex.postings.constEnd() ? 0 : static_cast<double>(it->size());
            weights[static_cast<size_t>(q)] *=
                std::log(1.0 + rulingCount / (df + 1.0)) / std::log(1.0 + rulingCount);
        }
    std::vector<double> tariff =
        rank(m_positionIndex, query, weights, true, m_positionLengths, m_positionChainLengths);
    std::vector<double> rulings =
        rank(m_rulingIndex, query, weights, false, m_rulingLengths, m_rulingLengths);
    std::vector<double> goods = rank(m_goodsIndex, query, weights, false, m_goodsLengths, m_goodsLengths);
    for (size_t i = 0; i < m_rulings.size(); ++i) {
        if (!options.excludeReference.isEmpty() && m_rulings[i].reference == options.excludeReference)
            rulings[i] = 0;
        else if (!m_rulings[i].inForce)
            rulings[i] *= kRepealedRuling;
    }
    normalise(tariff, idealScore(m_positionIndex, query, weights));
    normalise(rulings, idealScore(m_rulingIndex, query, weights));
    normalise(goods, idealScore(m_goodsIndex, query, weights));

    const int length = static_cast<int>(options.level);
    const QHash<QString, double> profiles = profileScores(query, weights, length, options.excludeReference);
    // Twelve-digit candidates must be positions of the schedule.
    const QHash<QString, int>& positionKeys = m_positionByDigits;
    QHash<QString, Accumulator> candidates;
    for (size_t i = 0; i < tariff.size(); ++i)
        if (tariff[i] > 0)
            candidates[m_positions[i].digits.left(length)].tariff.push_back({tariff[i], static_cast<int>(i)});
    for (size_t i = 0; i < rulings.size(); ++i) {
        const Ruling& r = m_rulings[i];
        if (rulings[i] <= 0 || r.digits.size() < length)
            continue;
        const QString key = r.digits.left(length);
        if (options.level == Level::Position && !positionKeys.contains(key))
            continue;
        candidates[key].rulings.push_back({rulings[i], static_cast<int>(i)});
    }
    for (size_t i = 0; i < goods.size(); ++i) {
        const Goods& g = m_goods[i];
        if (goods[i] <= 0 || g.digits.size() < length)
            continue;
        const QString key = g.digits.left(length);
        if (options.level == Level::Position && !positionKeys.contains(key))
            continue;
        candidates[key].goods.push_back({goods[i], static_cast<int>(i)});
    }

    std::vector<Suggestion> out;
    out.reserve(static_cast<size_t>(candidates.size()));
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
        Accumulator& a = it.value();
        Suggestion s;
        s.tariffScore = bestPlusShare(a.tariff, options.level == Level::Position ? 0 : kTariffShare);
        s.rulingScore = kRulingWeight * bestPlusShare(a.rulings, kRulingShare);
        std::sort(a.goods.begin(), a.goods.end(),
                  [](const auto& x, const auto& y) { return x.first > y.first; });
        s.goodsScore = a.goods.empty() ? 0 : kGoodsWeight * a.goods.front().first;
        s.score = s.tariffScore + s.rulingScore + s.goodsScore + kProfileWeight * profiles.value(it.key());
        const QString& key = it.key();
        const Position* best =
            a.tariff.empty() ? nullptr : &m_positions[static_cast<size_t>(a.tariff.front().second)];
        if (options.level == Level::Position) {
            // A candidate from a ruling or a goods name alone: find its position for the wording.
            if (!best)
                if (auto found = m_positionByDigits.constFind(key); found != m_positionByDigits.constEnd())
                    best = &m_positions[static_cast<size_t>(*found)];
            s.code = best ? best->code : key;
            s.wording = best ? best->own : QString();
        } else {
            s.code = codeAtLevel(key, key, options.level);
            s.wording = textOf(key);
        }
        if (best)
            s.chain = best->chain;
        for (size_t i = 0; i < a.rulings.size() && i < 5; ++i) {
            const Ruling& r = m_rulings[static_cast<size_t>(a.rulings[i].second)];
            s.rulings.push_back({r.reference, r.date, r.gtip, r.description, r.inForce, a.rulings[i].first});
        }
        for (size_t i = 0; i < a.goods.size() && i < 5; ++i)
            s.goodsNames << m_goods[static_cast<size_t>(a.goods[i].second)].name;
        // The evidence that weighs most.
        const double tariffPart = a.tariff.empty() ? 0 : a.tariff.front().first;
        const double rulingPart = a.rulings.empty() ? 0 : kRulingWeight * a.rulings.front().first;
        const double goodsPart = s.goodsScore;
        if (rulingPart >= tariffPart && rulingPart >= goodsPart && !s.rulings.empty()) {
            const RulingEvidence& r = s.rulings.front();
            s.evidence =
                QStringLiteral("BTB %1 (%2%3): %4")
                    .arg(r.reference, r.date, r.inForce ? QString() : QStringLiteral(", geçerli değil"),
                         r.description.left(160));
        } else if (goodsPart > tariffPart && !s.goodsNames.isEmpty()) {
            s.evidence = QStringLiteral("Eşya fihristi: ") + s.goodsNames.front();
        } else if (best) {
            s.evidence = chainText(best->chain);
        }
        if (s.wording.isEmpty() && !s.rulings.empty())
            s.wording = s.rulings.front().description.left(160);
        out.push_back(std::move(s));
    }
    std::sort(out.begin(), out.end(), [](const Suggestion& a, const Suggestion& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.code < b.code;
    });
    if (static_cast<int>(out.size()) > options.top)
        out.resize(static_cast<size_t>(options.top));
    return out;
}

} // namespace velora::suggest
