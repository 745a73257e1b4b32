// The full-text index over a generated tree: first indexing, index size against the text, warm
// queries (exact, loose, phrase, prefix, area) and the update after 50 documents changed.
//   bench_fulltext_bench [--docs N] [--kb K] [--uniform] [benchmark options]
// N documents (default 10 000) of about K KB of text each (default 30, so ~300 MB), as web pages
// (read in process, so the figure is the index's own cost); the per-format extractor cost is
// measured on a few documents of each format (BM_Extract/*).
// Words are drawn as in real text (Zipf's law over 30 000 words, the customs words below among
// them from rank 10 to rank 1 000, so "gümrük" is in every document and "liman" in about a third);
// --uniform draws only the 100 customs words, each equally often: every word is then in every
// document about 40 times, the worst case for ranking and phrases.
#include "core/codepage.h"
#include "fulltext/document_catalogue.h"
#include "fulltext/document_text.h"
#include "fulltext/fulltext_index.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <vector>

using namespace velora;
using namespace velora::fulltext;
using namespace Qt::Literals::StringLiterals;

namespace {

// Set from --docs, --kb and --uniform in main before tree() first runs; the tree is built only
// once, so later changes have no effect.
int g_docs = 10000;
int g_kb = 30;
bool g_uniform = false;

// 100 customs words; in the Zipf vocabulary they take ranks 10, 20, … 1 000, so "gümrük" is rank
// 10 and "liman", the 90th, rank 900.
const char16_t* const kWords[] = {u"gümrük",
                                  u"beyanname",
                                  u"eşya",
                                  u"ithalat",
                                  u"ihracat",
                                  u"rejim",
                                  u"dahilde",
                                  u"hariçte",
                                  u"işleme",
                                  u"izin",
                                  u"belgesi",
                                  u"menşe",
                                  u"ispat",
                                  u"tarife",
                                  u"pozisyon",
                                  u"vergi",
                                  u"katma",
                                  u"değer",
                                  u"teminat",
                                  u"transit",
                                  u"antrepo",
                                  u"serbest",
                                  u"bölge",
                                  u"müşavir",
                                  u"yükümlülük",
                                  u"tebliğ",
                                  u"genelge",
                                  u"karar",
                                  u"yönetmelik",
                                  u"madde",
                                  u"fıkra",
                                  u"bent",
                                  u"uygulama",
                                  u"idare",
                                  u"müdürlük",
                                  u"bakanlık",
                                  u"süre",
                                  u"tespit",
                                  u"kıymet",
                                  u"navlun",
                                  u"sigorta",
                                  u"fatura",
                                  u"özet",
                                  u"beyan",
                                  u"geçici",
                                  u"depolama",
                                  u"yetkilendirilmiş",
                                  u"yükümlü",
                                  u"statü",
                                  u"onay",
                                  u"kontrol",
                                  u"muayene",
                                  u"risk",
                                  u"kriter",
                                  u"ceza",
                                  u"usulsüzlük",
                                  u"kaçakçılık",
                                  u"tasfiye",
                                  u"iade",
                                  u"vazgeçme",
                                  u"ödeme",
                                  u"tahsil",
                                  u"faiz",
                                  u"oran",
                                  u"ek",
                                  u"mali",
                                  u"anlaşma",
                                  u"tercihli",
                                  u"dolaşım",
                                  u"sertifika",
                                  u"ATR",
                                  u"EUR.1",
                                  u"GTİP",
                                  u"fasıl",
                                  u"açıklama",
                                  u"not",
                                  u"sınıflandırma",
                                  u"bağlayıcı",
                                  u"tarife",
                                  u"bilgi",
                                  u"şirket",
                                  u"firma",
                                  u"üretici",
                                  u"ihracatçı",
                                  u"ithalatçı",
                                  u"taşıma",
                                  u"konşimento",
                                  u"mühür",
                                  u"araç",
                                  u"liman",
                                  u"havalimanı",
                                  u"kara",
                                  u"hudut",
                                  u"kapı",
                                  u"giriş",
                                  u"çıkış",
                                  u"nakliye",
                                  u"elektronik",
                                  u"ortam",
                                  u"sistem"};

// The vocabulary by rank, and the cumulative share of each rank under Zipf's law (1/rank).
struct Vocabulary {
    // words[r - 1] is the word of rank r; cumulative[r - 1] is the sum of 1/k for k from 1 to r,
    // the harmonic number H(r).
    std::vector<QString> words;
    std::vector<double> cumulative;
};

const Vocabulary& vocabulary() {
    static const Vocabulary v = [] {
        // H(30 000) ≈ 10.89, so rank 10 is drawn with probability 1/(10 × 10.89) ≈ 0.92 % per word
        // and rank 900 about 0.01 %.
        constexpr int kSize = 30000;
        static const char16_t* const syllables[] = {u"ka", u"le", u"mi", u"so", u"tu", u"ra", u"ne",
                                                    u"di", u"bo", u"ya", u"şe", u"gö", u"çı", u"pu",
                                                    u"ze", u"lı", u"ma", u"ke", u"ri", u"to"};
        Vocabulary v;
        size_t customs = 0;
        for (int rank = 1; rank <= kSize; ++rank) {
            // Every tenth rank takes the next customs word until all 100 are placed; every other
            // rank gets a made-up word.
            if (rank % 10 == 0 && customs < std::size(kWords)) {
                v.words.push_back(QString::fromUtf16(kWords[customs++]));
            } else {
                QString w; // two syllables or more, so no made-up word is a customs word
                // Base-20 digits of the rank, lowest first, padded to two: rank 1 gives "le" +
                // "ka" = "leka", rank 21 gives "lele"; every syllable is two letters, so different
                // ranks never give the same word.
                for (int n = rank, k = 0; n > 0 || k < 2; n /= int(std::size(syllables)), ++k)
                    w += QString::fromUtf16(syllables[n % int(std::size(syllables))]);
                v.words.push_back(w);
            }
            v.cumulative.push_back((v.cumulative.empty() ? 0.0 : v.cumulative.back()) + 1.0 / rank);
        }
        return v;
    }();
    return v;
}

// words must be at least one, since s[0] below reads the first character; the callers pass 12 and
// 9.
QString sentence(std::mt19937& rng, int words) {
    QString s;
    std::uniform_int_distribution<size_t> pick(0, std::size(kWords) - 1);
    const Vocabulary& v = vocabulary();
    // A uniform share in [0, H(30 000)) is mapped through lower_bound to the first rank whose
    // cumulative sum reaches it: share 0.7 gives rank 1 (1.0), share 1.2 gives rank 2 (1.5).
    std::uniform_real_distribution<double> share(0, v.cumulative.back());
    for (int i = 0; i < words; ++i) {
        if (i)
            s += u' ';
        if (g_uniform)
            s += QString::fromUtf16(kWords[pick(rng)]);
        else
            s += v.words[size_t(std::lower_bound(v.cumulative.begin(), v.cumulative.end(), share(rng)) -
                                v.cumulative.begin())];
    }
    s[0] = s[0].toUpper();
    return s + u'.';
}

// Adds paragraphs of two sentences (12 and 9 words) until the body holds at least `bytes`
// characters, then encodes the page in code page 1254.
QByteArray page(std::mt19937& rng, int bytes, int serial) {
    QString body = u"<html><head><title>Belge %1</title></head><body>"_s.arg(serial);
    // Real texts hold their set phrases in some documents, several times; drawn word by word they
    // would almost never stand side by side.
    static const QString phrases[] = {u"menşe ispat belgesi"_s, u"dahilde işleme izin belgesi"_s,
                                      u"yetkilendirilmiş yükümlü statüsü"_s};
    std::vector<QString> planted;
    std::uniform_real_distribution<double> chance(0, 1);
    // Each of the three phrases is chosen for a page with chance 0.1, so about 27 % of pages hold
    // at least one (1 − 0.9³ ≈ 0.271); --uniform plants none.
    if (!g_uniform)
        for (const QString& p : phrases)
            if (chance(rng) < 0.1)
                planted.push_back(p);
    while (body.size() < bytes) {
        body += u"<p>"_s + sentence(rng, 12) + u' ' + sentence(rng, 9);
        // A page with chosen phrases gets one of them, picked at random, after about one paragraph
        // in fifty.
        if (!planted.empty() && chance(rng) < 0.02)
            body += u' ' + planted[size_t(rng() % planted.size())] + u'.';
        body += u"</p>\n"_s;
    }
    // The closing tags are added after the loop, so a page ends a little beyond the requested
    // size.
    return cp1254::encode(body + u"</body></html>"_s);
}

// Where the index's bytes go, table by table (SQLite's dbstat).
void printTables(const QString& indexPath, qint64 textBytes) {
    // The connection is read-only; if dbstat is not available, the prepare fails and nothing is
    // printed.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(indexPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        // The six largest tables and indexes by page bytes, each also given as a share of the
        // indexed text.
        if (sqlite3_prepare_v2(db,
                               "SELECT name, sum(pgsize) FROM dbstat GROUP BY name ORDER BY 2 DESC LIMIT 6",
                               -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                std::printf("  %-24s %8.1f MB (%4.1f %% of the text)\n",
                            reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            sqlite3_column_int64(s, 1) / 1e6,
                            100.0 * double(sqlite3_column_int64(s, 1)) / double(textBytes));
        // SQLite accepts finalising a null statement and closing a null or failed handle, so no
        // branch guards these calls.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
}

// The generated tree, its index and the first indexing's figures, shared by every query and update
// benchmark.
struct Tree {
    QTemporaryDir dir;
    QString root, indexPath;
    std::unique_ptr<FullTextIndex> index;
    qint64 textBytes = 0;
    double fullSeconds = 0;
};

Tree& tree() {
    // Built on the first call only; main makes that call before any benchmark runs, so writing and
    // first indexing are never inside a timing.
    static Tree* t = [] {
        auto* t = new Tree;
        t->root = t->dir.path() + u"/root/"_s;
        t->indexPath = t->dir.path() + u"/cache/metin.sqlite"_s;
        // Seed 7 makes the pages the same on every run with the same options.
        std::mt19937 rng(7);
        for (int i = 0; i < g_docs; ++i) {
            // 500 documents per folder, so 10 000 documents fill "Klasör 0" to "Klasör 19".
            const QString folder = t->root + u"Dosyalar/Klasör %1/"_s.arg(i / 500);
            QDir().mkpath(folder);
            QFile f(folder + u"belge %1.htm"_s.arg(i));
            f.open(QIODevice::WriteOnly);
            f.write(page(rng, g_kb * 1024, i));
        }
        // The index file lives in cache/, beside the root that is catalogued rather than inside
        // it.
        t->index = std::move(FullTextIndex::open(t->indexPath).value);
        QElapsedTimer clock;
        clock.start();
        // The first update indexes the whole catalogue; its wall time becomes fullSeconds.
        const Result<IndexStats> r = t->index->update(t->root, documentCatalogue(t->root));
        t->fullSeconds = clock.elapsed() / 1000.0;
        t->textBytes = t->index->textBytes();
        // SQLite's write-ahead log file, if any, is added to the index size; a missing file counts
        // as 0.
        const qint64 indexBytes = QFileInfo(t->indexPath).size() + QFileInfo(t->indexPath + u"-wal"_s).size();
        std::printf("documents %d, read %d, failed %d; first indexing %.1f s (%.0f documents/s)\n",
                    r.value.documents, r.value.read, r.value.failed, t->fullSeconds,
                    r.value.read / t->fullSeconds);
        std::printf("text %.1f MB, index file %.1f MB (%.0f %% of the text)\n", t->textBytes / 1e6,
                    indexBytes / 1e6, 100.0 * double(indexBytes) / double(t->textBytes));
        printTables(t->indexPath, t->textBytes);
        return t;
    }();
    return *t;
}

// `top` 20 as the command line shows by default, each hit with its passage (its document read
// again); the window asks for 200 without passages and makes them in the background. Wall time:
// the passages are made on every processor.
void BM_Query(benchmark::State& state, QString text, bool loose, int area, int top, bool passages) {
    Tree& t = tree();
    size_t hits = 0;
    for (auto _ : state) {
        // The query is rebuilt each iteration with the same text, loose flag, area and hit limit;
        // hits keeps the last count.
        FullTextQuery query{text, loose, area, top};
        query.passages = passages;
        const auto r = t.index->search(query);
        hits = r.value.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}

// Each round rewrites 50 pages with fresh text outside the timing, then times one update of the
// whole tree.
void BM_Update50(benchmark::State& state) {
    Tree& t = tree();
    std::mt19937 rng(11);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 50; ++i) {
            // Round 0 takes documents 0, 37, 74 … 1 813, and round 1 the same numbers shifted by
            // 50; with 1 813 documents or fewer, numbers can repeat and fewer than 50 distinct
            // files change.
            const int n = (round * 50 + i * 37) % g_docs;
            QFile f(t.root + u"Dosyalar/Klasör %1/belge %2.htm"_s.arg(n / 500).arg(n));
            f.open(QIODevice::WriteOnly);
            f.write(page(rng, g_kb * 1024, n));
            // The modification time is set 100 + round seconds ahead of now, so each rewritten
            // file carries a later time than it had before, round after round.
            f.setFileTime(QDateTime::currentDateTime().addSecs(100 + round),
                          QFileDevice::FileModificationTime);
        }
        ++round;
        state.ResumeTiming();
        const Result<IndexStats> r = t.index->update(t.root, documentCatalogue(t.root));
        // The count of documents the last update read again.
        state.counters["read"] = r.value.read;
    }
}

// Each extractor on a small document of its format (a child process per document for Word, RTF
// and Excel 97; in process for the others).
void BM_Extract(benchmark::State& state, QString file) {
    // Each call extracts the whole file again; a failure skips the benchmark with the extractor's
    // description.
    for (auto _ : state) {
        const Result<Extraction> r = extractText(file);
        if (!r.ok())
            state.SkipWithError(r.failure->description.toUtf8().constData());
        benchmark::DoNotOptimize(r.value.text.size());
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Own options are taken out here; everything else, argv[0] first, goes on to Google Benchmark.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--docs"_s && i + 1 < argc)
            g_docs = std::max(1, atoi(argv[++i]));
        else if (a == u"--kb"_s && i + 1 < argc)
            g_kb = std::max(1, atoi(argv[++i]));
        else if (a == u"--uniform"_s)
            g_uniform = true;
        else
            rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    // Initialize may remove the flags it recognises, which is why it gets a count it can change.
    benchmark::Initialize(&n, rest.data());
    // Builds the tree and prints its figures before any benchmark is registered or run.
    tree();
    const struct {
        const char* name;
        QString text;
        bool loose;
        int area;
        // Rows that give only four fields keep 20 hits with passages.
        int top = 20;
        bool passages = true;
    } queries[] = {
        {"exact/two_words", u"dahilde işleme"_s, false, 0},
        {"exact/rare_word", u"konşimento mühür liman"_s, false, 0},
        {"loose/two_words", u"dahilde isleme"_s, true, 0},
        {"exact/common_word", u"gümrük"_s, false, 0},
        {"loose/common_word", u"gumruk"_s, true, 0},
        {"loose/phrase", u"\"mense ispat belgesi\""_s, true, 0},
        {"loose/prefix", u"musavir* yukumluluk"_s, true, 0},
        {"phrase", u"\"menşe ispat belgesi\""_s, false, 0},
        {"prefix", u"yetkilendir* statü"_s, false, 0},
        {"area", u"gümrük beyanname"_s, false, kOtherArea},
        {"hits_only/two_words", u"dahilde işleme"_s, false, 0, 20, false},
        {"hits_only/area", u"gümrük beyanname"_s, false, kOtherArea, 20, false},
        {"window_200/two_words", u"dahilde işleme"_s, false, 0, 200, false},
    };
    // Wall time rather than processor time, as passages are made on every processor.
    for (const auto& q : queries)
        benchmark::RegisterBenchmark((std::string("BM_Query/") + q.name).c_str(), BM_Query, q.text, q.loose,
                                     q.area, q.top, q.passages)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    // Exactly three update rounds, each rewriting 50 pages.
    benchmark::RegisterBenchmark("BM_Update50", BM_Update50)->Unit(benchmark::kMillisecond)->Iterations(3);
    // The documents made with LibreOffice, in the source tree (the build folder sits inside it).
    const QString source =
        qEnvironmentVariable("VELORA_SOURCE_DIR", QCoreApplication::applicationDirPath() + u"/../.."_s);
    const QString made = source + u"/sample-data/fulltext/"_s;
    // One small document per format; extraction failures show as skipped benchmarks.
    for (const char* f : {"dahilde.doc", "oranlar.xls", "ithalat.docx", "serbest.odt", "kiymet.pdf"})
        benchmark::RegisterBenchmark((std::string("BM_Extract/") + f).c_str(), BM_Extract,
                                     made + QString::fromLatin1(f))
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
