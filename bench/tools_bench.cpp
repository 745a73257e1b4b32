// The reference tools: a dictionary search over one letter file (the sample's largest letter has
// about 20 entries; a full dictionary's largest about 2 000), and loading the Meursing table of
// the real table's shape (32 rows of 19 code columns, 504 amounts) with one code lookup.
// Goal: each well under 10 ms at sample size. The dictionary search is also timed against
// `LC_ALL=C grep -cF` over the letter file (grep_compare.h).
#include "core/codepage.h"
#include "core/record_file.h"
#include "grep_compare.h"
#include "tools/dictionary.h"
#include "tools/meursing.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kWords = {u"beyannamesi"_s, u"rejimi"_s,  u"vergisi"_s,  u"belgesi"_s,
                            u"idaresi"_s,     u"kıymeti"_s, u"tarifesi"_s, u"işlemi"_s};

// A Turkish "g" letter file with `entries` entries in the four-line layout.
QString dictionaryRoot(int entries) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> trees;
    auto& dir = trees[entries];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        RecordWriter w;
        for (int i = 0; i < entries; ++i) {
            const QString term = u"Gümrük "_s + kWords[i % kWords.size()] + u' ' + QString::number(i);
            w.line(term).line(u"customs term "_s + QString::number(i));
            w.string(u"Gümrük mevzuatında kullanılan, eşyanın işlemlerine ilişkin bir terim. Sıra "_s +
                     QString::number(i) + u'.')
                .endRecord();
            w.line(QString());
        }
        w.saveAtomically(dir->path() + u"/Dosyalar/Tasarruflu Yazılar/DisData/tg"_s);
    }
    return dir->path() + u'/';
}

QString letterFile(int entries) {
    return dictionaryRoot(entries) + u"Dosyalar/Tasarruflu Yazılar/DisData/tg"_s;
}

void BM_DictionarySearch(benchmark::State& state, const QString& key, Folding folding) {
    const QString root = dictionaryRoot(static_cast<int>(state.range(0)));
    size_t found = 0;
    for (auto _ : state) {
        const Result<std::vector<DictionaryEntry>> r =
            searchDictionary(root, DictionaryLanguage::Turkish, key, folding);
        found = r.value.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetBytesProcessed(state.iterations() *
                            QFileInfo(letterFile(static_cast<int>(state.range(0)))).size());
}
void BM_DictionarySearch(benchmark::State& state, const QString& key) {
    BM_DictionarySearch(state, key, Folding::Turkish);
}
BENCHMARK_CAPTURE(BM_DictionarySearch, prefix, u"gümrük ver"_s)
    ->Arg(20)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DictionarySearch, wildcard, u"gü*[bv]e?gisi"_s)
    ->Arg(20)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
// A rare term in a letter file far beyond a real one's size: the scan's speed per byte.
BENCHMARK_CAPTURE(BM_DictionarySearch, rare, u"gümrük vergisi 4242"_s)
    ->Arg(2000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DictionarySearch, loose, u"gumruk ver"_s, Folding::Loose)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

// `LC_ALL=C grep -cF` over the same letter file, and over an empty file (grep's own start-up):
// the dictionary's search against grep's time less its start-up.
void BM_GrepLetterFile(benchmark::State& state) {
    const QStringList files{state.range(0) ? letterFile(static_cast<int>(state.range(0))) : u"/dev/null"_s};
    const QByteArray word = cp1254::encode(u"Gümrük vergisi 4242"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::runGrep(files, word));
}
BENCHMARK(BM_GrepLetterFile)->Arg(0)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);

QString meursingRoot() {
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        RecordWriter w;
        auto row = [&](const QString& first, const QString& second, auto cell) {
            w.string(first).string(second);
            for (int k = 1; k <= kMeursingColumns; ++k)
                w.string(cell(k));
            w.endRecord();
        };
        row(u"Süt Yağı"_s, u"Süt Proteini"_s, [](int k) { return QString::number(k); });
        row(u"Nişasta"_s, QString(),
            [](int k) { return k % 4 == 1 ? u">=%1<%2"_s.arg(k * 4).arg(k * 4 + 16) : u"----"_s; });
        row(u"Sakkaroz"_s, QString(), [](int) { return QString(); });
        row(u"Aralık"_s, QString(), [](int k) { return u">=%1<%2"_s.arg(k % 4 * 10).arg(k % 4 * 10 + 10); });
        int code = 7000;
        for (int r = 0; r < 32; ++r) {
            row(r % 3 == 0 ? u"\t>=%1<%2"_s.arg(r * 2).arg(r * 2 + 6) : u"\t"_s,
                u">=%1<%2"_s.arg(r % 3 * 6).arg(r % 3 * 6 + 6), [&](int) { return QString::number(code++); });
        }
        w.string(QString()).endRecord();
        w.string(u"Kod"_s).string(u"T1"_s).string(u"T2"_s).endRecord();
        for (int c = 7000; c < 7000 + 504; ++c)
            w.string(QString::number(c)).string(u"12,5"_s).string(u"6,75"_s).endRecord();
        w.saveAtomically(dir->path() + u'/' + kMeursingFile);
    }
    return dir->path() + u'/';
}

void BM_MeursingLoadAndFind(benchmark::State& state) {
    const QString path = meursingRoot() + kMeursingFile;
    MeursingInput in;
    in.fat = u"30"_s;
    in.protein = u"7"_s;
    in.starch = u"70"_s;
    in.sugar = u"35"_s;
    in.kg = u"2000"_s;
    in.rate = u"9"_s;
    const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    for (auto _ : state) {
        const Result<MeursingTable> table = loadMeursingTable(path);
        const MeursingOutput out = computeMeursing(table.value, in, locale);
        benchmark::DoNotOptimize(out.tl1);
    }
}
BENCHMARK(BM_MeursingLoadAndFind)->Unit(benchmark::kMicrosecond);

// The dictionary search of a full letter file, in-process and as velora-cli runs it, against grep.
void compareWithGrep() {
    const QString root = dictionaryRoot(2000);
    bench::SearchCase c;
    c.label = u"dict gümrük ver (2 000)"_s;
    c.cliArgs = {u"--data-root"_s, root, u"dict"_s, u"--turkish"_s, u"gümrük ver"_s};
    c.grepFiles = {findDictionaryFile(root, DictionaryLanguage::Turkish, u'g')};
    c.grepWord = cp1254::encode(u"Gümrük ver");
    c.engine = [&] {
        return qint64(searchDictionary(root, DictionaryLanguage::Turkish, u"gümrük ver"_s).value.size());
    };
    bench::printLoad();
    bench::printHeader();
    bench::compare(c);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    compareWithGrep();
    benchmark::Shutdown();
    return 0;
}
