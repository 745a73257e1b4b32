// The legislation search over full-size collections ("(Tümü)": every list, index and category
// file), timed against `LC_ALL=C grep -cF` over the same files in the same run.
//   bench_search_bench [--scale N] [benchmark options]
// The data tree is written by velora-sample-data (next to this program's folder) at scale N
// (default 200: tens of thousands of titles).
#include "grep_compare.h"

#include "core/codepage.h"
#include "search/legislation_search.h"
#include "search/search_results.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <random>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Tree {
    QTemporaryDir dir;
    QString root;
    QStringList files; // every file the search reads
    qint64 bytes = 0;
};

int g_scale = 200;

Tree& tree() {
    static Tree* t = [] {
        auto* tree = new Tree;
        tree->root = tree->dir.path() + u"/Gümrük Mevzuatı/"_s;
        const QString generator = QCoreApplication::applicationDirPath() + u"/../bin/velora-sample-data"_s;
        QProcess p;
        p.start(generator, {tree->root, u"--scale"_s, QString::number(g_scale)});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::fprintf(stderr, "cannot run %s\n", qPrintable(generator));
            std::exit(1);
        }
        const QString single[] = {u"Kanunlar.dll"_s, u"Yönetmelikler.dll"_s,
                                  u"Dosyalar/Yönetmelik 2009/Yekleri.dll"_s};
        for (const QString& f : single)
            tree->files << tree->root + f;
        const QString folders[] = {u"Dosyalar/Diğerleri/Bkk"_s, u"Dosyalar/Diğer Tebliğler/Teblig"_s,
                                   u"Dosyalar/Ticaret Politikaları/Ticaret"_s,
                                   u"Dosyalar/Genelgeler/Genelgeler"_s,
                                   u"Dosyalar/Tasarruflu Yazılar/TYazilar"_s};
        for (const QString& folder : folders) {
            QDir d(tree->root + folder);
            for (const QString& name : d.entryList({u"*.dll"_s}, QDir::Files, QDir::Name))
                tree->files << d.filePath(name);
        }
        for (const QString& f : tree->files)
            tree->bytes += QFileInfo(f).size();
        return tree;
    }();
    return *t;
}

int searchOnce(const QString& typed) {
    const SearchQuery q = normaliseQuery(typed);
    struct Count : SearchSink {
        int hits = 0;
        void progress(const QString&) override {}
        void hit(SearchHit&&) override { ++hits; }
        void message(const SearchMessage& m) override {
            std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        }
    } sink;
    LegislationSearch search(tree().root, q.text);
    search.run(kAllAreas, sink);
    return sink.hits;
}

// A word in 15 % of the titles, a rare one, a number, a word in 5 % of the titles.
const char16_t* const kQueries[] = {u"gümrük", u"hurdaya", u"2009/15", u"serbest"};

void BM_SearchAll(benchmark::State& state) {
    const QString typed = QString::fromUtf16(kQueries[state.range(0)]);
    int hits = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(hits = searchOnce(typed));
    state.SetBytesProcessed(state.iterations() * tree().bytes);
    state.counters["rows"] = hits;
    state.SetLabel(typed.toStdString());
}
BENCHMARK(BM_SearchAll)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// What the window does on its interface thread with a long result list: a header-click sort and
// the narrowing filter (each must stay well under 100 ms).
const std::vector<SearchHit>& manyHits() {
    static const std::vector<SearchHit> hits = runLegislationSearch(tree().root, u"a"_s, kAllAreas).hits;
    return hits;
}

void BM_SortLongListByFolder(benchmark::State& state) {
    const std::vector<SearchHit>& hits = manyHits();
    for (auto _ : state)
        benchmark::DoNotOptimize(sortedOrder(hits, SearchHit::Folder, false));
    state.counters["rows"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_SortLongListByFolder)->Unit(benchmark::kMillisecond);

void BM_FilterLongList(benchmark::State& state) {
    const std::vector<SearchHit>& hits = manyHits();
    const HitFilter filter(u"ihracat"_s);
    for (auto _ : state) {
        int kept = 0;
        for (const SearchHit& h : hits)
            kept += filter.keeps(h);
        benchmark::DoNotOptimize(kept);
    }
    state.counters["rows"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_FilterLongList)->Unit(benchmark::kMillisecond);

qint64 runGrep(const QByteArray& word) {
    return bench::runGrep(tree().files, word);
}

using bench::median;

void compareWithGrep(const QString& typed) {
    const QByteArray grepWord = cp1254::encode(normaliseQuery(typed).text);
    std::vector<double> ours, theirs;
    int rows = 0;
    qint64 lines = 0;
    std::mt19937 random(std::random_device{}());
    for (int rep = 0; rep < 21; ++rep) {
        const bool grepFirst = random() % 2;
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = std::chrono::steady_clock::now();
            const bool grep = (turn == 0) == grepFirst;
            if (grep)
                lines = runGrep(grepWord);
            else
                rows = searchOnce(typed);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            (grep ? theirs : ours).push_back(ms);
        }
    }
    std::printf("%-10s search %7.2f ms (%5d rows) | grep -cF %7.2f ms (%6lld lines) | ratio %.2f\n",
                typed.toLocal8Bit().constData(), median(ours), rows, median(theirs),
                static_cast<long long>(lines), median(ours) / median(theirs));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // --scale N is ours; the rest goes to Google Benchmark.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--scale" && i + 1 < argc)
            g_scale = std::max(1, std::atoi(argv[++i]));
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    const Tree& t = tree();
    std::printf("data: scale %d, %lld files, %.1f MB\n", g_scale, static_cast<long long>(t.files.size()),
                static_cast<double>(t.bytes) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nmedians of 21 interleaved runs (ratio = search / grep; goal <= 1.0):\n");
    for (const char16_t* q : kQueries)
        compareWithGrep(QString::fromUtf16(q));
    benchmark::Shutdown();
    return 0;
}
