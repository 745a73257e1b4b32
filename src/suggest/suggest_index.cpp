#include "suggest/suggest_index.h"

#include "btb/btb_records.h"
#include "core/gtip.h"
#include "core/paths.h"
#include "core/text_rules.h"
#include "suggest/suggest_notes.h"
#include "suggest/suggest_text.h"
#include "tariff/chapter.h"
#include "tariff/goods_index.h"
#include "tariff/tariff_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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
// A heading's explanatory note describes everything the heading covers in many words: it points
// at the heading, less surely than its wording or a precedent.
constexpr double kNotesWeight = 0.5;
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
// A word that only matches when Turkish letters are ignored ("gumruk" for "gümrük") weighs this
// share of an exact match.
constexpr double kLooseWeight = 0.4;
// Matches weaker than this share of the best one are noise.
constexpr double kFloor = 0.05;
// A precedent is about particular goods; the precedents of a code whose best one is about other
// goods count a third. It is when it shares only qualifying words ("yağ", "taze", "siyah") with a
// phrase that names goods: "ayçiçek yağı" leads to the sunflower oil of the tariff, not to the many
// rulings about oil seals that each hold "yağ". A material that the code's own wording names too
// counts in full: goods named by their material belong to its chapter ("Demir veya çelikten diğer
// eşya"), and so do its rulings. And it is when it lacks the head noun of a phrase of a few words,
// which names the goods: "güneş gözlüğü" leads to spectacles, not to a ruling about a solar lamp.
// (In a long description the head is a guess; there a precedent's other shared words count.)
constexpr double kOtherGoods = 1.0 / 3.0;
constexpr qsizetype kShortPhrase = 3;
// The longest real tariff wording is a few hundred characters.
constexpr qsizetype kMaxWording = 2000;
// Confidence, calibrated on real rulings (bench/suggest_bench.cpp prints the table): a suggestion is
// sure when it leads the best code of another heading by a third of its score and its evidence
// adds up to a whole match of one kind (the tariff wording alone rarely does; a precedent that
// agrees with it does). Evidence that holds under a fifth of the phrase is weak whatever its lead.
constexpr double kStrongMargin = 0.3;
constexpr double kStrongScore = 1.0;
constexpr double kMediumMargin = 0.1;
constexpr double kMediumScore = 0.5;
constexpr double kWeakCoverage = 0.2;
// Characters of a ruling's description in the one-line evidence.
constexpr qsizetype kEvidenceLength = 160;
// A phrase is read up to this length.
constexpr qsizetype kMaxPhrase = 10000;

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
    std::pair<double, int> note{0.0, -1};        // (score, note) of its heading's explanatory note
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

// The average length of a collection's documents (at least 1).
double average(const std::vector<int>& lengths) {
    if (lengths.empty())
        return 1.0;
    double sum = 0;
    for (int l : lengths)
        sum += l;
    return std::max(1.0, sum / static_cast<double>(lengths.size()));
}

// The sentence of a note that holds most of the query's terms (the first of equals), for one line.
QString bestSentence(const QString& text, const QStringList& query) {
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.;:!?])\\s+|\\n"));
    QString best;
    int bestCount = 0;
    for (const QString& sentence : text.split(sentenceEnd, Qt::SkipEmptyParts)) {
        int count = 0;
        const QStringList t = terms(sentence);
        for (const QString& q : query)
            count += t.contains(q);
        if (count > bestCount) {
            bestCount = count;
            best = sentence.trimmed();
        }
    }
    return best;
}

// A wording longer than any real one (a damaged file's megabyte title) contributes its beginning
// only, marked as cut.
QString boundedWording(const QString& text) {
    return cutWithMark(text, kMaxWording);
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

bool isCodePhrase(const QString& phrase) {
    QString digits;
    return isCodeLike(phrase, digits);
}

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
    // The files of one folder, most of them often missing (chapters a period lacks, notes a tree
    // does not have): the folder is listed once, and a file whose name no entry comes near in any
    // letter case is missing without a search of its own; the others are found as every reader
    // finds them.
    auto stampFolder = [&](const std::vector<QString>& storedPaths) {
        if (storedPaths.empty())
            return;
        const QString stored = storedPaths.front();
        const QString folder = resolvePath(s.dataRoot, stored.left(stored.lastIndexOf(u'\\') + 1));
        const auto key = [](const QString& name) {
            return looseFold(name.normalized(QString::NormalizationForm_C)).toCaseFolded();
        };
        QSet<QString> near;
        for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            near.insert(key(entry));
        for (const QString& path : storedPaths) {
            const QString name = path.mid(path.lastIndexOf(u'\\') + 1);
            if (near.contains(key(name)))
                stamp(resolvePath(s.dataRoot, path));
            else
                stamps.push_back({folder.isEmpty() ? QString() : folder + u'/' + name, -1, QDateTime()});
        }
    };
    stamp(periodIndexPath(s));
    std::vector<QString> chapters;
    for (int c = 1; c <= kLastChapter; ++c)
        chapters.push_back(tariff::chapterPath({s.period, tariff::Version::Turkish}, c));
    stampFolder(chapters);
    if (s.goods)
        for (const QString& f : tariff::goodsIndexFiles(s.dataRoot))
            stamp(resolvePath(s.dataRoot, f));
    if (s.rulings)
        stamp(resolvePath(s.dataRoot, btb::recordFile()));
    if (s.notes) {
        std::vector<QString> notes;
        for (int c = 1; c <= kLastChapter; ++c)
            notes.push_back(tariff::turkishNotesPath(c));
        stampFolder(notes);
    }
    return stamps;
}

SuggestIndex SuggestIndex::build(const Sources& sources) {
    SuggestIndex ix;
    ix.m_sources = sources;
    ix.m_stamps = sourceStamps(sources);
    ix.m_cutoff = btb::cutoffFor(sources.dataDate, sources.today);
    const tariff::Period period{sources.period, tariff::Version::Turkish};

    // Positions of the period, with their ancestry. The entries of a chain are shared by every
    // row below them: each is bounded and analysed once per chapter, however many rows inherit it.
    const Result<std::vector<tariff::IndexRecord>> titles = tariff::readIndex(sources.dataRoot, period);
    if (titles.failure && titles.failure->number != ErrFileNotFound)
        ix.m_failures.push_back(*titles.failure);
    struct Analysed {
        QString text;
        QStringList terms;
    };
    QHash<const tariff::ChainNode*, Analysed> analysed;
    // Each wording once, numbered; a chain is a list of numbers.
    QHash<QString, quint32> wordingAt;
    auto wordingNumber = [&](const QString& text) {
        auto it = wordingAt.constFind(text);
        if (it == wordingAt.constEnd()) {
            it = wordingAt.insert(text, static_cast<quint32>(ix.m_wordings.size()));
            ix.m_wordings.push_back(text);
        }
        return *it;
    };
    auto analyse = [&](const tariff::ChainNode* node) -> const Analysed& {
        auto it = analysed.constFind(node);
        if (it == analysed.constEnd()) {
            Analysed a;
            a.text = boundedWording(stripDashes(node->columns[tariff::DescriptionColumn]));
            a.terms = terms(a.text);
            it = analysed.insert(node, std::move(a));
        }
        return *it;
    };
    for (int chapter = 1; chapter <= kLastChapter; ++chapter) {
        Result<tariff::Chapter> read = tariff::readChapter(sources.dataRoot, period, chapter,
                                                           tariff::chapterTitle(titles.value, chapter),
                                                           tariff::lookupLayout(sources.period));
        if (read.failure && read.failure->number != ErrFileNotFound)
            ix.m_failures.push_back(*read.failure);
        analysed.clear();
        for (const tariff::TariffRow& row : read.value.rows) {
            if (row.digits == 4 || row.digits == 6) {
                const QString key = gtip::plain(row.position());
                if (!ix.m_headingTexts.contains(key))
                    ix.m_headingTexts.insert(key, boundedWording(stripDashes(row.description())));
            }
            if (row.digits != 12 || !row.chain)
                continue;
            // The chain by depth, from the chapter title to the row itself.
            std::vector<const tariff::ChainNode*> nodes(static_cast<size_t>(row.level) + 2, nullptr);
            for (const tariff::ChainNode* n = row.chain.get(); n; n = n->parent.get())
                if (n->depth >= 0 && n->depth < static_cast<int>(nodes.size()))
                    nodes[static_cast<size_t>(n->depth)] = n;
            Position p;
            p.code = row.position();
            p.digits = gtip::plain(row.position());
            QStringList chainTerms, ownTerms;
            p.chainFirst = static_cast<quint32>(ix.m_chains.size());
            p.chainCount = static_cast<quint32>(nodes.size());
            for (size_t d = 0; d < nodes.size(); ++d) {
                if (!nodes[d]) {
                    ix.m_chains.push_back(wordingNumber(QString()));
                    continue;
                }
                const Analysed& a = analyse(nodes[d]);
                ix.m_chains.push_back(wordingNumber(a.text));
                // The inherited wording: every entry above the row itself.
                if (d + 1 < nodes.size())
                    chainTerms += a.terms;
                else
                    ownTerms = a.terms;
            }
            p.own = ix.m_wordings[ix.m_chains.back()];
            if (!nodes.back()) { // a row always ends its own chain; read its wording should it not
                p.own = boundedWording(stripDashes(row.description()));
                ownTerms = terms(p.own);
                ix.m_chains.back() = wordingNumber(p.own);
            }
            p.ownLength = static_cast<int>(ownTerms.size());
            p.chainLength = static_cast<int>(chainTerms.size());
            post(ix.m_positionIndex.postings, static_cast<quint32>(ix.m_positions.size()), ownTerms,
                 chainTerms);
            ix.m_positionLengths.push_back(p.ownLength);
            ix.m_positionChainLengths.push_back(p.chainLength);
            ix.m_positions.built.push_back(std::move(p));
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
        const QDate cutoff = ix.m_cutoff;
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
            ix.m_rulings.built.push_back(std::move(r));
        }
    }

    if (sources.notes) {
        QList<int> chapters;
        for (int c = 1; c <= kLastChapter; ++c)
            chapters << c;
        HeadingNotesRead read = readHeadingNotes(sources.dataRoot, chapters);
        ix.m_failures.insert(ix.m_failures.end(), read.failures.begin(), read.failures.end());
        for (HeadingNote& n : read.notes) {
            const QStringList t = terms(n.text);
            if (t.isEmpty())
                continue;
            post(ix.m_noteIndex.postings, static_cast<quint32>(ix.m_notes.size()), t, {});
            ix.m_noteLengths.push_back(static_cast<int>(t.size()));
            ix.m_notes.push_back({n.heading, n.title, n.text, static_cast<int>(t.size())});
        }
    }

    ix.finish();
    return ix;
}

void SuggestIndex::finish() {
    for (Collection* c : {&m_positionIndex, &m_rulingIndex, &m_goodsIndex, &m_noteIndex})
        if (!c->strings)
            c->foldLoosely();
    // The order of the digits comes with a kept index; a built one sorts its positions here.
    if (m_byDigits.size() != m_positions.size()) {
        m_byDigits.resize(m_positions.size());
        for (size_t i = 0; i < m_byDigits.size(); ++i)
            m_byDigits[i] = static_cast<quint32>(i);
        std::stable_sort(m_byDigits.begin(), m_byDigits.end(), [this](quint32 a, quint32 b) {
            return m_positions.digitsOf(a).compare(m_positions.digitsOf(b)) < 0;
        });
    }
    for (CodeProfiles& p : m_profiles)
        p = {};
    for (const int length : {4, 6, 12}) {
        CodeProfiles& profiles = m_profiles[profileSlot(length)];
        for (size_t i = 0; i < m_rulings.size(); ++i)
            if (const Ruling r = m_rulings[i]; r.digits.size() >= length) {
                Profile& p = profiles.codes[QStringView(r.digits).left(length)];
                p.length += r.length;
                ++p.rulings;
                profiles.totalLength += r.length;
            }
    }

    m_positionIndex.documents = static_cast<int>(m_positions.size());
    m_positionIndex.averageLength = average(m_positionLengths);
    m_positionIndex.averageChainLength = average(m_positionChainLengths);
    m_rulingIndex.documents = static_cast<int>(m_rulings.size());
    m_rulingIndex.averageLength = average(m_rulingLengths);
    m_goodsIndex.documents = static_cast<int>(m_goods.size());
    m_goodsIndex.averageLength = average(m_goodsLengths);
    m_noteIndex.documents = static_cast<int>(m_notes.size());
    m_noteIndex.averageLength = average(m_noteLengths);
}

void SuggestIndex::setDecisions(const std::vector<Decision>& decisions) {
    m_decisions.clear();
    m_decisionLengths.clear();
    m_decisionIndex = {};
    for (const Decision& d : decisions) {
        OwnDecision own{d.phrase, d.code, gtip::plain(d.code), d.decided.date().toString(u"dd.MM.yyyy"), 0};
        if (own.digits.size() < 4)
            continue;
        const QStringList t = terms(own.phrase);
        own.length = static_cast<int>(t.size());
        post(m_decisionIndex.postings, static_cast<quint32>(m_decisions.size()), t, {});
        m_decisionLengths.push_back(own.length);
        m_decisions.push_back(std::move(own));
    }
    m_decisionIndex.documents = static_cast<int>(m_decisions.size());
    m_decisionIndex.averageLength = average(m_decisionLengths);
    m_decisionIndex.foldLoosely();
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
                                       const std::vector<int>& lengths, const std::vector<int>& chainLengths,
                                       std::vector<quint64>* matched,
                                       const std::vector<bool>* unknown) const {
    std::vector<double> scores(static_cast<size_t>(c.documents), 0.0);
    if (matched)
        matched->assign(static_cast<size_t>(c.documents), 0);
    const double n = c.documents;
    for (qsizetype q = 0; q < queryTerms.size(); ++q) {
        const QString& term = queryTerms[q];
        const double weight = termWeights[static_cast<size_t>(q)];
        // The word as typed; when the collection does not know it, the words it meets only when
        // Turkish letters are ignored ("gumruk" → "gümrük"), weaker. A word the collection knows
        // is taken as written: "dış" never reaches for "diş".
        QStringList forms{term};
        if (unknown && (*unknown)[static_cast<size_t>(q)])
            forms += c.looseVariants(term);
        for (qsizetype f = 0; f < forms.size(); ++f) {
            const std::span<const Posting> list = c.find(forms[f]);
            if (list.empty())
                continue;
            const double df = static_cast<double>(list.size());
            const double idf = inverseFrequency(n, df) * (f == 0 ? 1.0 : kLooseWeight);
            for (const Posting& p : list) {
                double tf = p.tf / (1.0 - kBOwn + kBOwn * lengths[p.doc] / c.averageLength);
                if (fields) {
                    tf *= kOwnWeight;
                    tf += kChainWeight * p.chainTf /
                          (1.0 - kBChain + kBChain * chainLengths[p.doc] / c.averageChainLength);
                }
                scores[p.doc] += weight * idf * tf / (kK1 + tf);
                if (matched && q < 64)
                    (*matched)[p.doc] |= quint64(1) << q;
            }
        }
    }
    return scores;
}

double SuggestIndex::idealScore(const Collection& c, const QStringList& queryTerms,
                                const std::vector<double>& termWeights, const std::vector<bool>* unknown) {
    // A word the collection only knows in another spelling ("gümrük" for "gumruk") counts as that
    // spelling matched exactly, so a loose match stays below an exact one.
    double ideal = 0;
    for (qsizetype q = 0; q < queryTerms.size(); ++q) {
        qsizetype df = c.find(queryTerms[q]).size();
        if (df == 0 && unknown && (*unknown)[static_cast<size_t>(q)])
            for (const QString& variant : c.looseVariants(queryTerms[q]))
                df = std::max<qsizetype>(df, c.find(variant).size());
        if (df > 0)
            ideal +=
                termWeights[static_cast<size_t>(q)] * inverseFrequency(c.documents, static_cast<double>(df));
    }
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
        for (size_t i = 0; i < m_rulings.size(); ++i)
            if (const Ruling r = m_rulings[i]; r.reference == excludeReference && r.digits.size() >= length) {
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
        const std::span<const Posting> list = m_rulingIndex.find(queryTerms[q]);
        if (list.empty())
            continue;
        tf.clear();
        for (const Posting& p : list) {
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

SuggestIndex::Position SuggestIndex::PositionTable::operator[](size_t i) const {
    if (!strings)
        return built[i];
    const PositionRecord& r = kept[i];
    const auto text = [this](const Ref& ref) {
        return QString::fromRawData(reinterpret_cast<const QChar*>(strings + ref.at), ref.size);
    };
    return {text(r.code), text(r.digits), text(r.own),  r.chainFirst,
            r.chainCount, r.ownLength,    r.chainLength};
}

QStringView SuggestIndex::PositionTable::digitsOf(size_t i) const {
    if (!strings)
        return built[i].digits;
    return QStringView(strings + kept[i].digits.at, kept[i].digits.size);
}

int SuggestIndex::positionOf(QStringView digits) const {
    const auto it =
        std::lower_bound(m_byDigits.begin(), m_byDigits.end(), digits,
                         [this](quint32 p, QStringView d) { return m_positions.digitsOf(p).compare(d) < 0; });
    return it != m_byDigits.end() && m_positions.digitsOf(*it) == digits ? static_cast<int>(*it) : -1;
}

int SuggestIndex::firstUnder(QStringView prefix) const {
    int first = -1;
    for (auto it = std::lower_bound(
             m_byDigits.begin(), m_byDigits.end(), prefix,
             [this](quint32 p, QStringView d) { return m_positions.digitsOf(p).compare(d) < 0; });
         it != m_byDigits.end() && m_positions.digitsOf(*it).startsWith(prefix); ++it)
        if (first < 0 || static_cast<int>(*it) < first)
            first = static_cast<int>(*it);
    return first;
}

SuggestIndex::Ruling SuggestIndex::RulingTable::operator[](size_t i) const {
    if (!strings)
        return built[i];
    const RulingRecord& r = kept[i];
    const auto text = [this](const Ref& ref) {
        return QString::fromRawData(reinterpret_cast<const QChar*>(strings + ref.at), ref.size);
    };
    return {text(r.reference),   text(r.date),   text(r.gtip), text(r.digits),
            text(r.description), r.inForce != 0, r.length};
}

QStringList SuggestIndex::chainOf(const Position& p) const {
    QStringList chain;
    chain.reserve(p.chainCount);
    for (quint32 i = p.chainFirst; i < p.chainFirst + p.chainCount; ++i)
        chain << m_wordings[m_chains[i]];
    return chain;
}

QStringList SuggestIndex::Collection::looseVariants(const QString& term) const {
    const QString key = looseFold(term);
    QStringList variants;
    if (key != term && !find(key).empty())
        variants << key;
    if (strings) {
        const auto keyOf = [this](const TermEntry& e) { return QStringView(strings + e.at, e.size); };
        for (auto it =
                 std::lower_bound(looseTerms.begin(), looseTerms.end(), QStringView(key),
                                  [&](const TermEntry&e, QStringView k) { return keyOf(e).compare(k) < 0; });
             it != looseTerms.end() && keyOf(*it) == key; ++it) {
            const TermEntry& t = terms[it->first];
            const QString variant(reinterpret_cast<const QChar*>(strings + t.at), t.size);
            if (variant != term)
                variants << variant;
        }
    } else {
        for (const QString& variant : loose.value(key))
            if (variant != term)
                variants << variant;
    }
    return variants;
}

void SuggestIndex::Collection::foldLoosely() {
    loose.clear();
    for (auto it = postings.cbegin(); it != postings.cend(); ++it)
        if (const QString key = looseFold(it.key()); key != it.key())
            loose[key] << it.key();
}

std::span<const SuggestIndex::Posting> SuggestIndex::Collection::find(QStringView term) const {
    if (strings) {
        const auto textOf = [this](const TermEntry& e) { return QStringView(strings + e.at, e.size); };
        const auto it =
            std::lower_bound(terms.begin(), terms.end(), term,
                             [&](const TermEntry& e, QStringView t) { return textOf(e).compare(t) < 0; });
        if (it == terms.end() || textOf(*it).compare(term) != 0)
            return {};
        return all.subspan(it->first, it->count);
    }
    const auto it = postings.constFind(term.toString());
    if (it == postings.constEnd())
        return {};
    return {it->data(), it->size()};
}

std::vector<Suggestion> SuggestIndex::codeLookup(const QString& digits, const Options& options) const {
    // The first position with these digits, and its neighbours in schedule order.
    int first = -1;
    for (size_t i = 0; i < m_positions.size(); ++i)
        if (m_positions.digitsOf(i).startsWith(digits)) {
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
        s.chain = chainOf(p);
        s.score = p.digits.startsWith(digits) ? 1.0 : 0.0;
        // The code the user typed is sure; its neighbours are only shown beside it.
        s.confidence = s.score > 0 ? Confidence::Strong : Confidence::Weak;
        s.coverage = s.score;
        s.headMatched = s.score > 0;
        s.tariffScore = s.score;
        s.evidence = chainText(s.chain);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<Suggestion> SuggestIndex::suggest(const QString& phrase, const Options& options) const {
    if (QString digits; isCodeLike(phrase, digits))
        return codeLookup(digits, options);
    const std::vector<WeightedTerm> analysed = weightedTerms(QStringView(phrase).left(kMaxPhrase));
    if (analysed.empty() || options.top <= 0)
        return {};
    QStringList query;
    std::vector<double> weights;
    for (const WeightedTerm& t : analysed) {
        query << t.term;
        weights.push_back(t.weight);
    }
    auto bit = [](qsizetype q) { return q < 64 ? quint64(1) << q : quint64(0); };
    auto knows = [this](const QString& term) {
        for (const Collection* c :
             {&m_positionIndex, &m_rulingIndex, &m_goodsIndex, &m_noteIndex, &m_decisionIndex})
            if (!c->find(term).empty())
                return true;
        return false;
    };
    // Neighbouring words that the tariff writes as one ("zeytin yağı" as "zeytinyağı") are asked as
    // that word too, weighing as the two together: a text that holds it holds both words.
    const QStringList phraseQuery = query;
    std::vector<quint64> compoundWords; // for query[phraseQuery.size() + i]: the bits of its two words
    const std::vector<Compound> joined = compounds(QStringView(phrase).left(kMaxPhrase));
    for (const Compound& c : joined) {
        const qsizetype left = phraseQuery.indexOf(c.left), right = phraseQuery.indexOf(c.right);
        if (left < 0 || right < 0 || phraseQuery.contains(c.term) || !isTariffCompound(c.term))
            continue;
        query << c.term;
        weights.push_back(weights[static_cast<size_t>(left)] + weights[static_cast<size_t>(right)]);
        compoundWords.push_back(bit(left) | bit(right));
    }
    // A compound's match is a match of its words.
    auto spread = [&](std::vector<quint64>& matched) {
        quint64 compoundBits = 0;
        for (size_t i = 0; i < compoundWords.size(); ++i)
            compoundBits |= bit(phraseQuery.size() + static_cast<qsizetype>(i));
        if (compoundBits == 0)
            return;
        for (quint64& m : matched) {
            if ((m & compoundBits) == 0)
                continue;
            for (size_t i = 0; i < compoundWords.size(); ++i)
                if (m & bit(phraseQuery.size() + static_cast<qsizetype>(i)))
                    m |= compoundWords[i];
            m &= ~compoundBits;
        }
    };

    // Words that many rulings use ("cihaz", "sistem", "parça") describe any goods: with enough
    // rulings to tell, a word weighs less the more rulings hold it.
    const double rulingCount = m_rulingIndex.documents;
    if (rulingCount >= kRulingsForWeights)
        for (qsizetype q = 0; q < query.size(); ++q) {
            const double df = static_cast<double>(m_rulingIndex.find(query[q]).size());
            weights[static_cast<size_t>(q)] *=
                std::log(1.0 + rulingCount / (df + 1.0)) / std::log(1.0 + rulingCount);
        }
    std::vector<quint64> tariffMatched, rulingMatched, goodsMatched;
    // Words no collection knows as written (typed without Turkish letters) are matched loosely.
    std::vector<bool> unknown(static_cast<size_t>(query.size()));
    for (qsizetype q = 0; q < query.size(); ++q)
        unknown[static_cast<size_t>(q)] = !knows(query[q]);
    std::vector<double> tariff = rank(m_positionIndex, query, weights, true, m_positionLengths,
                                      m_positionChainLengths, &tariffMatched, &unknown);
    std::vector<double> rulings = rank(m_rulingIndex, query, weights, false, m_rulingLengths, m_rulingLengths,
                                       &rulingMatched, &unknown);
    std::vector<double> goods =
        rank(m_goodsIndex, query, weights, false, m_goodsLengths, m_goodsLengths, &goodsMatched, &unknown);
    spread(tariffMatched);
    spread(rulingMatched);
    spread(goodsMatched);
    // The phrase's words as bits: its whole weight, its head noun, its qualifying words.
    double phraseWeight = 0;
    quint64 headBit = 0, modifierBits = 0, phraseBits = 0, materialBits = 0;
    for (size_t q = 0; q < analysed.size() && q < 64; ++q) {
        phraseWeight += weights[q];
        phraseBits |= quint64(1) << q;
        if (analysed[q].head)
            headBit |= quint64(1) << q;
        if (isModifier(analysed[q].term))
            modifierBits |= quint64(1) << q;
        if (isMaterial(analysed[q].term))
            materialBits |= quint64(1) << q;
    }
    auto weightOf = [&](quint64 bits) {
        double w = 0;
        for (size_t q = 0; q < weights.size() && q < 64; ++q)
            if (bits & (quint64(1) << q))
                w += weights[q];
        return w;
    };
    for (size_t i = 0; i < m_rulings.size(); ++i) {
        if (!options.excludeReference.isEmpty() && m_rulings[i].reference == options.excludeReference)
            rulings[i] = 0;
        else if (!m_rulings[i].inForce)
            rulings[i] *= kRepealedRuling;
    }
    // The ideal holds the phrase's own words: a compound stands for two of them, not beside them.
    normalise(tariff, idealScore(m_positionIndex, phraseQuery, weights, &unknown));
    normalise(rulings, idealScore(m_rulingIndex, phraseQuery, weights, &unknown));
    normalise(goods, idealScore(m_goodsIndex, phraseQuery, weights, &unknown));

    const int length = static_cast<int>(options.level);
    const QHash<QString, double> profiles =
        profileScores(phraseQuery, weights, length, options.excludeReference);
    // Twelve-digit candidates must be positions of the schedule.
    QHash<QString, Accumulator> candidates;
    for (size_t i = 0; i < tariff.size(); ++i)
        if (tariff[i] > 0)
            candidates[m_positions[i].digits.left(length)].tariff.push_back({tariff[i], static_cast<int>(i)});
    for (size_t i = 0; i < rulings.size(); ++i) {
        const Ruling& r = m_rulings[i];
        if (rulings[i] <= 0 || r.digits.size() < length)
            continue;
        const QString key = r.digits.left(length);
        if (options.level == Level::Position && positionOf(key) < 0)
            continue;
        candidates[key].rulings.push_back({rulings[i], static_cast<int>(i)});
    }
    // The user's own decisions weigh as rulings; they are told apart by negative numbers.
    std::vector<quint64> decisionMatched;
    std::vector<double> decisions = rank(m_decisionIndex, query, weights, false, m_decisionLengths,
                                         m_decisionLengths, &decisionMatched, &unknown);
    spread(decisionMatched);
    normalise(decisions, idealScore(m_decisionIndex, phraseQuery, weights, &unknown));
    for (size_t i = 0; i < decisions.size(); ++i) {
        const OwnDecision& d = m_decisions[i];
        if (decisions[i] <= 0 || d.digits.size() < length)
            continue;
        const QString key = d.digits.left(length);
        if (options.level == Level::Position && positionOf(key) < 0)
            continue;
        candidates[key].rulings.push_back({decisions[i], -1 - static_cast<int>(i)});
    }
    auto matchedOf = [&](int precedent) {
        return precedent >= 0 ? rulingMatched[static_cast<size_t>(precedent)]
                              : decisionMatched[static_cast<size_t>(-1 - precedent)];
    };
    for (size_t i = 0; i < goods.size(); ++i) {
        const Goods& g = m_goods[i];
        if (goods[i] <= 0 || g.digits.size() < length)
            continue;
        const QString key = g.digits.left(length);
        if (options.level == Level::Position && positionOf(key) < 0)
            continue;
        candidates[key].goods.push_back({goods[i], static_cast<int>(i)});
    }
    // The explanatory notes, one per heading. Below the heading level a note goes to every
    // candidate of its heading, or, when nothing else found the heading, to its first subheading or
    // position, so a phrase that only a note knows still leads to the heading.
    std::vector<quint64> noteMatched;
    std::vector<double> notes =
        rank(m_noteIndex, query, weights, false, m_noteLengths, m_noteLengths, &noteMatched, &unknown);
    spread(noteMatched);
    normalise(notes, idealScore(m_noteIndex, phraseQuery, weights, &unknown));
    QHash<QString, std::pair<double, int>> noteOfHeading;
    for (size_t i = 0; i < notes.size(); ++i)
        if (notes[i] > 0) {
            std::pair<double, int>& best = noteOfHeading[m_notes[i].heading];
            if (notes[i] > best.first)
                best = {notes[i], static_cast<int>(i)};
        }
    if (!noteOfHeading.isEmpty()) {
        QSet<QString> reached;
        for (auto it = candidates.begin(); it != candidates.end(); ++it)
            if (auto n = noteOfHeading.constFind(it.key().left(4)); n != noteOfHeading.constEnd()) {
                it->note = *n;
                reached.insert(n.key());
            }
        for (auto n = noteOfHeading.cbegin(); n != noteOfHeading.cend(); ++n) {
            // A note of a heading this period's schedule does not have suggests nothing.
            const int first = firstUnder(n.key());
            if (reached.contains(n.key()) || first < 0)
                continue;
            candidates[m_positions.digitsOf(static_cast<size_t>(first)).left(length).toString()].note = *n;
        }
    }

    // Every candidate's score first; the suggestions themselves only for the ones asked for.
    struct Scored {
        double score = 0, tariff = 0, ruling = 0, goods = 0, profile = 0, notes = 0;
        quint64 words = 0;  // the phrase's words its best evidence holds
        double scale = 1.0; // of its precedents: kOtherGoods when the best is about other goods
        QHash<QString, Accumulator>::iterator at;
    };
    const bool namesGoods = (phraseBits & ~modifierBits) != 0;
    bool shortPhrase = false;
    for (size_t q = 0; q < analysed.size(); ++q)
        if (analysed[q].head)
            shortPhrase = phraseQuery.size() <= kShortPhrase && knows(query[static_cast<qsizetype>(q)]);
    std::vector<Scored> scored;
    scored.reserve(static_cast<size_t>(candidates.size()));
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
        Accumulator& a = it.value();
        Scored x;
        x.tariff = bestPlusShare(a.tariff, options.level == Level::Position ? 0 : kTariffShare);
        x.ruling = kRulingWeight * bestPlusShare(a.rulings, kRulingShare);
        std::sort(a.goods.begin(), a.goods.end(),
                  [](const auto& p, const auto& q) { return p.first > q.first; });
        x.goods = a.goods.empty() ? 0 : kGoodsWeight * a.goods.front().first;
        x.profile = kProfileWeight * profiles.value(it.key());
        x.notes = kNotesWeight * a.note.first;
        if (!a.tariff.empty())
            x.words |= tariffMatched[static_cast<size_t>(a.tariff.front().second)];
        if (!a.rulings.empty())
            x.words |= matchedOf(a.rulings.front().second);
        if (!a.goods.empty())
            x.words |= goodsMatched[static_cast<size_t>(a.goods.front().second)];
        // A note's many words would hold much of any phrase: it counts for the phrase only when it
        // is the whole evidence.
        if (x.words == 0 && a.note.second >= 0)
            x.words = noteMatched[static_cast<size_t>(a.note.second)];
        const quint64 wording =
            a.tariff.empty() ? 0 : tariffMatched[static_cast<size_t>(a.tariff.front().second)];
        const quint64 precedent = a.rulings.empty() ? 0 : matchedOf(a.rulings.front().second);
        const bool qualifiersOnly =
            namesGoods && (precedent & ~modifierBits) == 0 && (precedent & materialBits & wording) == 0;
        const bool withoutHead = shortPhrase && (precedent & headBit) == 0;
        if (precedent != 0 && (qualifiersOnly || withoutHead)) {
            x.scale = kOtherGoods;
            x.ruling *= x.scale;
            x.profile *= x.scale;
        }
        x.score = x.tariff + x.ruling + x.goods + x.profile + x.notes;
        x.at = it;
        scored.push_back(x);
    }
    std::sort(scored.begin(), scored.end(), [](const Scored& x, const Scored& y) {
        if (x.score != y.score)
            return x.score > y.score;
        return x.at.key() < y.at.key();
    });
    // The lead over the next heading is judged on the whole ranking, not only on the rows asked for.
    QString firstHeading;
    double first = 0, second = 0;
    for (const Scored& x : scored) {
        const QString heading = x.at.key().left(4);
        if (firstHeading.isEmpty()) {
            firstHeading = heading;
            first = x.score;
        } else if (heading != firstHeading) {
            second = x.score;
            break;
        }
    }
    const size_t shown = std::min(scored.size(), static_cast<size_t>(options.top));
    std::vector<Suggestion> out;
    out.reserve(shown);
    for (size_t n = 0; n < shown; ++n) {
        const auto it = scored[n].at;
        Accumulator& a = it.value();
        Suggestion s;
        s.tariffScore = scored[n].tariff;
        s.rulingScore = scored[n].ruling;
        s.goodsScore = scored[n].goods;
        s.notesScore = scored[n].notes;
        const double profile = scored[n].profile;
        s.score = scored[n].score;
        const quint64 bits = scored[n].words;
        s.coverage = phraseWeight > 0 ? weightOf(bits) / phraseWeight : 0;
        s.headMatched = (bits & headBit) != 0;
        s.modifiersOnly = bits != 0 && (bits & ~modifierBits) == 0;
        s.agreement = s.tariffScore > 0 && (s.rulingScore > 0 || profile > 0);
        const QString& key = it.key();
        std::optional<Position> best;
        if (!a.tariff.empty())
            best = m_positions[static_cast<size_t>(a.tariff.front().second)];
        if (options.level == Level::Position) {
            // A candidate from a ruling or a goods name alone: find its position for the wording.
            if (!best)
                if (const int found = positionOf(key); found >= 0)
                    best = m_positions[static_cast<size_t>(found)];
            s.code = best ? best->code : key;
            s.wording = best ? best->own : QString();
        } else {
            s.code = codeAtLevel(key, key, options.level);
            // A heading or subheading that has no row of its own reads as the tariff describes what
            // lies below it, never as a ruling's description.
            if (!best)
                if (const int found = firstUnder(key); found >= 0)
                    best = m_positions[static_cast<size_t>(found)];
            s.wording = textOf(key);
            if (s.wording.isEmpty() && best) {
                const QStringList chain = chainOf(*best);
                s.wording = options.level == Level::Heading && chain.size() > 2 && !chain[1].isEmpty()
                                ? chain[1]
                                : best->own;
            }
        }
        if (best)
            s.chain = chainOf(*best);
        for (size_t i = 0; i < a.rulings.size() && i < 5; ++i) {
            const int at = a.rulings[i].second;
            if (at < 0) {
                const OwnDecision& d = m_decisions[static_cast<size_t>(-1 - at)];
                s.rulings.push_back(
                    {QString(), d.date, d.code, d.phrase, true, scored[n].scale * a.rulings[i].first, true});
                continue;
            }
            const Ruling& r = m_rulings[static_cast<size_t>(at)];
            s.rulings.push_back({r.reference, r.date, r.gtip, r.description, r.inForce,
                                 scored[n].scale * a.rulings[i].first});
        }
        for (size_t i = 0; i < a.goods.size() && i < 5; ++i)
            s.goodsNames << m_goods[static_cast<size_t>(a.goods[i].second)].name;
        if (a.note.second >= 0) {
            const Note& note = m_notes[static_cast<size_t>(a.note.second)];
            s.noteHeading = note.heading.left(2) + u'.' + note.heading.mid(2);
            s.noteExcerpt = cutWithMark(bestSentence(note.text, query), kEvidenceLength);
        }
        // The evidence that weighs most.
        const double tariffPart = a.tariff.empty() ? 0 : a.tariff.front().first;
        const double rulingPart =
            a.rulings.empty() ? 0 : scored[n].scale * kRulingWeight * a.rulings.front().first;
        const double goodsPart = s.goodsScore;
        const double notesPart = s.notesScore;
        if (rulingPart >= tariffPart && rulingPart >= goodsPart && rulingPart >= notesPart &&
            !s.rulings.empty()) {
            const RulingEvidence& r = s.rulings.front();
            if (r.own)
                s.evidence = QStringLiteral("Kendi kararınız, %1: %2")
                                 .arg(r.date, cutWithMark(r.description, kEvidenceLength));
            else
                s.evidence =
                    QStringLiteral("BTB %1 (%2%3): %4")
                        .arg(r.reference, r.date, r.inForce ? QString() : QStringLiteral(", geçerli değil"),
                             cutWithMark(r.description, kEvidenceLength));
        } else if (goodsPart > tariffPart && goodsPart >= notesPart && !s.goodsNames.isEmpty()) {
            s.evidence = QStringLiteral("Eşya fihristi: ") + s.goodsNames.front();
        } else if (notesPart > tariffPart && !s.noteHeading.isEmpty()) {
            s.evidence = QStringLiteral("İzahname ") + s.noteHeading + QStringLiteral(": ") + s.noteExcerpt;
        } else if (best) {
            s.evidence = chainText(s.chain);
        }
        out.push_back(std::move(s));
    }
    rate(out, check(analysed, joined, options.excludeReference).headUnmatched, firstHeading, first, second);
    return out;
}

QString confidenceWord(Confidence confidence) {
    switch (confidence) {
    case Confidence::Strong:
        return QStringLiteral("güçlü");
    case Confidence::Medium:
        return QStringLiteral("orta");
    case Confidence::Weak:
        break;
    }
    return QStringLiteral("zayıf");
}

void SuggestIndex::rate(std::vector<Suggestion>& ranked, bool headUnmatched, const QString& firstHeading,
                        double first, double second) {
    for (Suggestion& s : ranked) {
        const double other = gtip::plain(s.code).left(4) == firstHeading ? second : first;
        s.margin = s.score > 0 ? (s.score - other) / s.score : 0;
        if (headUnmatched || s.modifiersOnly || s.coverage < kWeakCoverage)
            s.confidence = Confidence::Weak;
        else if (s.margin >= kStrongMargin && s.score >= kStrongScore)
            s.confidence = Confidence::Strong;
        else if (s.margin >= kMediumMargin && s.score >= kMediumScore)
            s.confidence = Confidence::Medium;
        else
            s.confidence = Confidence::Weak;
    }
}

bool SuggestIndex::isTariffCompound(const QString& term) const {
    // The reference texts only: precedents join words of their own ("barkod numaralı").
    for (const Collection* c : {&m_positionIndex, &m_goodsIndex, &m_noteIndex})
        if (!c->find(term).empty())
            return true;
    return false;
}

PhraseCheck SuggestIndex::check(const QString& phrase, const QString& excludeReference) const {
    QString digits;
    if (isCodeLike(phrase, digits))
        return {};
    const QStringView text = QStringView(phrase).left(kMaxPhrase);
    return check(weightedTerms(text), compounds(text), excludeReference);
}

PhraseCheck SuggestIndex::check(const std::vector<WeightedTerm>& words, const std::vector<Compound>& joined,
                                const QString& excludeReference) const {
    PhraseCheck c;
    // Found in some text, as written or, when `loose`, without its Turkish letters ("gumruk"); a
    // word only the ruling left out holds is not found.
    auto holds = [&](const QString& term, bool loose) {
        for (const Collection* c : {&m_positionIndex, &m_goodsIndex, &m_noteIndex, &m_decisionIndex})
            if (!c->find(term).empty() || (loose && !c->looseVariants(term).isEmpty()))
                return true;
        QStringList forms{term};
        if (loose)
            forms += m_rulingIndex.looseVariants(term);
        for (const QString& form : forms)
            for (const Posting& p : m_rulingIndex.find(form))
                if (excludeReference.isEmpty() || m_rulings[p.doc].reference != excludeReference)
                    return true;
        return false;
    };
    // Both words of a compound the tariff holds ("zeytin yağı" as "zeytinyağı") are found.
    QSet<QString> inCompounds;
    for (const Compound& k : joined)
        if (isTariffCompound(k.term))
            inCompounds << k.left << k.right;
    for (const WeightedTerm& t : words) {
        const bool found = inCompounds.contains(t.term) || holds(t.term, true);
        if (t.head)
            c.head = t.word;
        if (!found) {
            c.unmatched << t.word;
            c.headUnmatched = c.headUnmatched || t.head;
        }
    }
    return c;
}

} // namespace velora::suggest
