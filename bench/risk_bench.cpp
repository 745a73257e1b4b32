// Risk search at full size: an import search (risk file + rate file of one period, ~15 MB) timed
// against `LC_ALL=C grep -cF HEADING` over the same two files (grep_compare.h), and the batch
// check of 1 000 codes (one pass over the files for the whole list).
#include "grep_compare.h"

#include "core/gtip.h"
#include "core/record_file.h"
#include "risk/risk_search.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <random>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Target sizes for the two generated files. Each writer loop stops at the first record that
// reaches its target, so each file ends up slightly over it.
constexpr qint64 kRiskBytes = 10LL * 1024 * 1024;
constexpr qint64 kRateBytes = 5LL * 1024 * 1024;
const QString kYear = u"2026"_s;

// One generated data tree, shared by every benchmark. `dir` owns the files, `root` is that folder
// with a trailing slash, and `bytes` is the sum of the sizes actually written.
struct Corpus {
    QTemporaryDir dir;
    QString root;
    qint64 bytes = 0;
    std::vector<QString> headings; // every heading used, for the batch
};

// Builds a code under `heading` in one of three shapes, each two-digit part drawn from 10–99. For
// example: 8471.37, 8471.37.00, or 8471.37.00.00.12. Cases 2 and 3 share the longest shape, so
// half of all codes are full length.
QString code(std::mt19937& random, const QString& heading) {
    QString c = heading + u'.' + QString::number(10 + random() % 90);
    switch (random() % 4) {
    case 0:
        return c;
    case 1:
        return c + u".00"_s;
    default:
        return c + u".00.00."_s + QString::number(10 + random() % 90);
    }
}

// Joins `count` words drawn with replacement. `trimmed` drops the trailing space left by the last
// word.
QString words(std::mt19937& random, int count) {
    static const QString vocabulary[] = {
        u"gözetim"_s,   u"belgesi"_s,   u"ithalatta"_s, u"aranır"_s,  u"eşya"_s,    u"kontrol"_s, u"tebliğ"_s,
        u"uygulanır"_s, u"Bakanlığı"_s, u"özel"_s,      u"tüketim"_s, u"vergisi"_s, u"liste"_s,   u"menşe"_s,
        u"ispat"_s,     u"muayene"_s,   u"numune"_s,    u"karar"_s,   u"sayılı"_s,  u"madde"_s};
    QString out;
    for (int i = 0; i < count; ++i)
        out += vocabulary[random() % std::size(vocabulary)] + u' ';
    return out.trimmed();
}

// The corpus is built once, on first call. `main` calls this before any benchmark so that building
// it is never timed. Seed 11 makes the files identical on every run.
Corpus& corpus() {
    static Corpus* c = [] {
        auto* corpus = new Corpus;
        corpus->root = corpus->dir.path() + u'/';
        std::mt19937 random(11);
        // Produces 97 × 90 = 8 730 four-digit headings, from "0101" to "9790".
        for (int ch = 1; ch <= 97; ++ch)
            for (int h = 1; h <= 90; ++h)
                corpus->headings.push_back(
                    QStringLiteral("%1%2").arg(ch, 2, 10, QLatin1Char('0')).arg(h, 2, 10, QLatin1Char('0')));
        // Some headings carry many criteria (computers, phones, live animals, drinks), most a few.
        const QString popular[] = {u"8471"_s, u"8517"_s, u"0101"_s, u"0102"_s,
                                   u"2203"_s, u"2204"_s, u"8528"_s, u"8507"_s};
        // About one pick in five comes from the eight popular headings, so they gather far more
        // records than the rest. The pick otherwise draws uniformly over all headings.
        auto pick = [&]() -> const QString& {
            return random() % 5 == 0 ? popular[random() % std::size(popular)]
                                     : corpus->headings[random() % corpus->headings.size()];
        };
        RecordWriter risk;
        while (risk.bytes().size() < kRiskBytes) {
            const QString& heading = pick();
            QStringList lines;
            // Each risk record lists 1 to 6 codes of a single heading. The codes are separated by
            // CRLF.
            const int n = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < n; ++i)
                lines << code(random, heading) + u',' + words(random, 6);
            // A risk record has six string fields. Its third field holds the code lines that a
            // heading search matches.
            risk.string(u"1"_s)
                .string(words(random, 3))
                .string(lines.join(u"\r\n"_s))
                .string(words(random, 40 + static_cast<int>(random() % 80)))
                .string(u"Dosyalar\\Risk\\Not.doc"_s)
                .string(u"0"_s)
                .endRecord();
        }
        RecordWriter rate;
        while (rate.bytes().size() < kRateBytes) {
            const QString& heading = pick();
            QStringList lines;
            // Each rate record holds exactly eight code lines of one heading, each with a
            // percentage from 0 to 39.
            for (int i = 0; i < 8; ++i)
                lines << code(random, heading) + u';' + words(random, 8) + u"\t%"_s +
                             QString::number(random() % 40);
            rate.string(lines.join(u"\r\n"_s))
                .string(words(random, 60))
                .string(QString())
                .string(u"0"_s)
                .endRecord();
        }
        const risk::SearchPlan plan = risk::planSearch(risk::Mode::Import, kYear);
        // The file names come from the import plan for kYear. This puts the data where `runSearch`
        // and `runBatch` look for it.
        for (const auto& [name, bytes] :
             {std::pair{plan.riskFile, risk.bytes()}, std::pair{plan.rateFile, rate.bytes()}}) {
            QFile f(corpus->root + name);
            // A failed open or a short write ends the program. A partial corpus would make the
            // timings meaningless.
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                std::abort();
            corpus->bytes += bytes.size();
        }
        return corpus;
    }();
    return *c;
}

risk::SearchOutcome importSearch(const QString& query) {
    const Corpus& c = corpus();
    return risk::runSearch(c.root, risk::planSearch(risk::Mode::Import, kYear), gtip::split(query), false,
                           QString());
}

// Times the import search for the popular heading 8471. `rows` keeps the last iteration's count,
// so it shows in the report as a counter.
void BM_ImportSearch(benchmark::State& state) {
    const Corpus& c = corpus();
    size_t rows = 0;
    for (auto _ : state) {
        const risk::SearchOutcome o = importSearch(u"8471"_s);
        rows = o.risk.size() + o.rate.size();
        benchmark::DoNotOptimize(rows);
    }
    // Throughput is computed over the full size of both files on every iteration.
    state.SetBytesProcessed(state.iterations() * c.bytes);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ImportSearch)->Unit(benchmark::kMillisecond);

// Builds six-digit codes, each a corpus heading plus two digits from 10 to 99. The fixed seed 5
// gives the same list on every run.
std::vector<gtip::Boxes> batchCodes(int count) {
    const Corpus& c = corpus();
    std::mt19937 random(5);
    std::vector<gtip::Boxes> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back(
            gtip::split(c.headings[random() % c.headings.size()] + QString::number(10 + random() % 90)));
    return codes;
}

void BM_Batch1000(benchmark::State& state) {
    const Corpus& c = corpus();
    // The code list and the plan are built outside the timed loop, so only `runBatch` is measured.
    const std::vector<gtip::Boxes> codes = batchCodes(1000);
    const risk::SearchPlan plan = risk::planSearch(risk::Mode::Import, kYear);
    for (auto _ : state)
        benchmark::DoNotOptimize(risk::runBatch(c.root, plan, codes, false, QString()));
    state.SetBytesProcessed(state.iterations() * c.bytes);
}
BENCHMARK(BM_Batch1000)->Unit(benchmark::kMillisecond);

// A list of 100 000 codes (a year of declarations): rows are kept as indexes, one pass per file.
void BM_Batch100000(benchmark::State& state) {
    const Corpus& c = corpus();
    const std::vector<gtip::Boxes> codes = batchCodes(100000);
    const risk::SearchPlan plan = risk::planSearch(risk::Mode::Import, kYear);
    size_t rows = 0;
    for (auto _ : state) {
        const risk::BatchOutcome b = risk::runBatch(c.root, plan, codes, false, QString());
        rows = 0;
        // Sums the risk and rate rows over every code in the list.
        for (size_t i = 0; i < b.size(); ++i)
            rows += b.rowCount(risk::ListKind::Risk, i) + b.rowCount(risk::ListKind::Rate, i);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
// A single iteration, because one pass over 100 000 codes is already long.
BENCHMARK(BM_Batch100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Comparison with grep ------------------------------------------------------------------

// The import search of heading 8471 in-process and as velora-cli runs it, against grep over the
// same two files.
void compareWithGrep() {
    const Corpus& c = corpus();
    const risk::SearchPlan plan = risk::planSearch(risk::Mode::Import, kYear);
    std::printf("import search over %.1f MB\n", static_cast<double>(c.bytes) / (1024 * 1024));
    bench::printLoad();
    bench::printHeader();
    bench::SearchCase s;
    s.label = u"risk 8471"_s;
    // The CLI arguments ask for the same heading and year as `importSearch`. This lets the
    // in-process count and the command-line count be compared.
    s.cliArgs = {u"--data-root"_s, c.root, u"risk"_s, u"8471"_s, u"--year"_s, kYear};
    s.grepFiles = {c.root + plan.riskFile, c.root + plan.rateFile};
    // grep counts the lines containing "8471" in both files. Its count is put beside the engine's
    // row count.
    s.grepWord = "8471";
    s.engine = [] {
        const risk::SearchOutcome o = importSearch(u"8471"_s);
        return qint64(o.risk.size() + o.rate.size());
    };
    bench::compare(s);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Builds the corpus before benchmark filtering and the grep comparison, so neither of them
    // pays for data generation.
    corpus();
    compareWithGrep();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
