// The legislation search over full-size collections ("(Tümü)": every list, index and category
// file), timed against `LC_ALL=C grep -cF` over the same files (in-process and as velora-cli,
// grep_compare.h).
//   bench_search_bench [--scale N] [benchmark options]
// The data tree is written by velora-sample-data (next to this program's folder) at scale N
// (default 200: tens of thousands of titles).
#include "grep_compare.h"
#include "sample_tree.h"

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
    explicit Tree(int scale) : sample(scale, QString()), root(sample.root()) {
        files = bench::legislationFiles(root);
        for (const QString& f : files)
            bytes += QFileInfo(f).size();
    }
    bench::SampleTree sample;
    QString root;
    QStringList files; // every file the search reads
    qint64 bytes = 0;
};

int g_scale = 200;

Tree& tree() {
    static Tree* t = new Tree(g_scale);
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
    LegislationSearch search(tree().root, q.forms()); // every form of the query, as the window and velora-cli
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

// The search in-process and as velora-cli runs it, against grep over the files it reads.
void compareWithGrep(const QString& typed) {
    bench::SearchCase c;
    c.label = typed;
    c.cliArgs = {u"--data-root"_s, tree().root, u"search"_s, typed};
    c.grepFiles = tree().files;
    c.grepWord = cp1254::encode(normaliseQuery(typed).text);
    c.engine = [&] { return qint64(searchOnce(typed)); };
    bench::compare(c);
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
    bench::printLoad();
    bench::printHeader();
    for (const char16_t* q : kQueries)
        compareWithGrep(QString::fromUtf16(q));
    benchmark::Shutdown();
    return 0;
}
