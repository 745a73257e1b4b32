// Tariff searches at full size: the word search over the whole schedule (a common word, a rare
// one, a two-word split search, a word typed without Turkish letters) and the goods index
// search, each timed against `LC_ALL=C grep -cF` over the same files (in-process and as
// velora-cli, grep_compare.h); and the cold listing of chapter 84.
//
// VELORA_BENCH_DATA_ROOT=DIR searches a data tree made beforehand (for example the sample
// generator's --scale 100 tree) as it is. Otherwise the schedule is the real Turkish schedule
// converted to chapter files when
// ../shared/realdata/tr_schedule_hs2002_full.csv is beside the repository (benchmarks only; it is
// never shipped), else the sample generator's whole schedule (--scale 2).
#include "core/codepage.h"
#include "core/gtip.h"
#include "core/record_file.h"
#include "core/text_rules.h"
#include "grep_compare.h"
#include "tariff/chapter.h"
#include "tariff/goods_index.h"
#include "tariff/word_search.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <sys/resource.h>

using namespace velora;
using namespace velora::tariff;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Corpus {
    QTemporaryDir dir;
    QString root;
    Period period{2026, Version::Turkish};
    QStringList chapterFiles; // file-system paths
    QStringList goodsFiles;   // stored paths
    qint64 chapterBytes = 0, goodsBytes = 0;
    QString source;
};

QString realSchedule() {
    QStringList folders{qEnvironmentVariable("VELORA_REALDATA_DIR")};
    const QFileInfo source(QStringLiteral(__FILE__));
    if (source.isAbsolute())
        folders << source.absoluteDir().absoluteFilePath(u"../../shared/realdata"_s);
    const QDir programs(QCoreApplication::applicationDirPath());
    folders << programs.absoluteFilePath(u"../../../shared/realdata"_s)
            << programs.absoluteFilePath(u"../../shared/realdata"_s);
    for (const QString& folder : folders) {
        const QString path = folder + u"/tr_schedule_hs2002_full.csv"_s;
        if (!folder.isEmpty() && QFileInfo::exists(path))
            return QDir::cleanPath(path);
    }
    return {};
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

// The real schedule as chapter files: code, description (with its dash levels), unit.
bool convertRealSchedule(Corpus& c, const QString& csv) {
    QFile f(csv);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u"\r\n"_s);
    std::map<int, RecordWriter> chapters;
    int chapter = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const qsizetype c1 = line.indexOf(u',');
        if (c1 < 0)
            continue;
        QString code = line.left(c1), rest = line.mid(c1 + 1), description, unit;
        if (rest.startsWith(u'"')) {
            const qsizetype q = rest.indexOf(u'"', 1);
            description = rest.mid(1, q - 1);
            unit = rest.mid(q + 2);
        } else {
            const qsizetype c2 = rest.lastIndexOf(u',');
            description = c2 < 0 ? rest : rest.left(c2);
            unit = c2 < 0 ? QString() : rest.mid(c2 + 1);
        }
        if (code.size() >= 2 && code[0].isDigit())
            chapter = code.left(2).toInt();
        if (chapter == 0)
            continue;
        if (code.size() == 4)
            code = code.left(2) + u'.' + code.mid(2);
        // "--- text" → "- - - text", as the schedule files write levels.
        qsizetype dashes = 0;
        while (dashes < description.size() && description[dashes] == u'-')
            ++dashes;
        if (dashes > 1)
            description = QString(u"- "_s).repeated(dashes) + description.mid(dashes).trimmed();
        RecordWriter& w = chapters[chapter];
        if (w.bytes().isEmpty())
            w.string(u"Fasıl notları"_s).endRecord().string(QString()).endRecord();
        w.string(code)
            .string(description)
            .string(unit)
            .string(gtip::digitCount(code) == 12 ? u"0"_s : QString());
        w.endRecord();
    }
    RecordWriter index;
    for (auto& [number, w] : chapters) {
        index.string(chapterDigits(number)).string(u"Fasıl "_s + QString::number(number)).endRecord();
        writeFile(c.root + QString(chapterPath(c.period, number)).replace(u'\\', u'/'), w.bytes());
    }
    writeFile(c.root + QString(indexPath(c.period)).replace(u'\\', u'/'), index.bytes());
    return !chapters.empty();
}

// The whole sample schedule of the generator (beside this program: <build>/bin).
bool generateSchedule(Corpus& c) {
    const QString generator = QCoreApplication::applicationDirPath() + u"/../bin/velora-sample-data"_s;
    if (!QFileInfo::exists(generator))
        return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(generator, {c.root, u"--scale"_s, u"2"_s});
    p.waitForFinished(600000);
    c.period.year = QDate::currentDate().year();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A goods index of full size: one entry per twelve-digit position of the schedule, its wording
// as the name, split over one-letter files by initial, the rest in "tumu".
void writeGoodsIndex(Corpus& c) {
    std::map<QString, RecordWriter> files;
    const Result<std::vector<IndexRecord>> index = readIndex(c.root, c.period);
    for (const IndexRecord& r : index.value) {
        if (r.isSection())
            continue;
        const Result<Chapter> chapter =
            readChapter(c.root, c.period, r.number(), r.title, lookupLayout(c.period.year));
        for (const TariffRow& row : chapter.value.rows) {
            if (row.digits != 12)
                continue;
            QString name = row.description();
            while (name.startsWith(u'-') || name.startsWith(u' '))
                name.remove(0, 1);
            if (name.isEmpty())
                continue;
            name[0] = name[0].toUpper();
            const QChar initial = name[0];
            const QString file = initial >= u'A' && initial <= u'Z' ? QString(initial) : u"tumu"_s;
            files[file].string(name).string(row.position().left(7)).string(row.position()).endRecord();
        }
    }
    for (auto& [letter, w] : files) {
        const QString stored = goodsIndexFolder() + u"EsyaFihristi "_s + letter + u".dll"_s;
        writeFile(c.root + QString(stored).replace(u'\\', u'/'), w.bytes());
    }
}

Corpus& corpus() {
    static Corpus* c = [] {
        auto* corpus = new Corpus;
        corpus->root = corpus->dir.path() + u"/"_s;
        const QString given = qEnvironmentVariable("VELORA_BENCH_DATA_ROOT");
        const QString real = realSchedule();
        if (!given.isEmpty()) {
            // A tree made beforehand (velora-sample-data DIR --scale 100): its schedule of the current
            // year and its own goods index, read where they are.
            corpus->root = QDir(given).absolutePath() + u"/"_s;
            corpus->period.year = QDate::currentDate().year();
            corpus->source = u"data tree "_s + corpus->root;
        } else if (!real.isEmpty() && convertRealSchedule(*corpus, real)) {
            corpus->source = u"real schedule "_s + real;
        } else if (generateSchedule(*corpus)) {
            corpus->source = u"sample generator, --scale 2"_s;
        } else {
            std::abort();
        }
        if (given.isEmpty())
            writeGoodsIndex(*corpus);
        const Result<std::vector<IndexRecord>> index = readIndex(corpus->root, corpus->period);
        for (const IndexRecord& r : index.value) {
            const QString path =
                corpus->root + QString(chapterPath(corpus->period, r.number())).replace(u'\\', u'/');
            if (!r.isSection() && QFileInfo::exists(path)) {
                corpus->chapterFiles << path;
                corpus->chapterBytes += QFileInfo(path).size();
            }
        }
        corpus->goodsFiles = goodsIndexFiles(corpus->root);
        for (const QString& f : corpus->goodsFiles)
            corpus->goodsBytes += QFileInfo(corpus->root + QString(f).replace(u'\\', u'/')).size();
        return corpus;
    }();
    return *c;
}

// ---- The searches, as the windows and the command line run them ------------------------------

struct WordCase {
    const char* name;
    QStringList terms;
    QByteArray grepWord; // the first term, for grep
    Folding folding = Folding::Turkish;
};

const std::vector<WordCase>& wordCases() {
    static const std::vector<WordCase> cases{
        {"common", {u"hayvan"_s}, "hayvan"},
        {"rare", {u"bardolar"_s}, "bardolar"},
        {"split", {u"damızlık"_s, u"kasaplık"_s}, cp1254::encode(u"damızlık")},
        // Typed without Turkish letters: every spelling of each letter is looked for.
        {"loose", {u"islenmis"_s}, cp1254::encode(u"işlenmiş"), Folding::Loose},
    };
    return cases;
}

int wordSearch(const WordCase& w) {
    WordSearchOptions options;
    options.folding = w.folding;
    return wordSearchPass(corpus().root, corpus().period, w.terms, {}, nullptr, options).resultCount();
}

int goodsSearch(const QString& term) {
    return static_cast<int>(searchGoods(corpus().root, corpus().goodsFiles, {term}).entries.size());
}

void BM_WordSearch(benchmark::State& state, int which) {
    const WordCase& w = wordCases()[static_cast<size_t>(which)];
    int results = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(results = wordSearch(w));
    state.SetBytesProcessed(state.iterations() * corpus().chapterBytes);
    state.counters["results"] = results;
}
BENCHMARK_CAPTURE(BM_WordSearch, common, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordSearch, rare, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordSearch, split, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordSearch, loose, 3)->Unit(benchmark::kMillisecond);

// The first search of a session, as every command-line search is: nothing learnt about the files
// is kept from a search before.
void BM_WordSearchFirstOfSession(benchmark::State& state) {
    const WordCase& w = wordCases()[1];
    for (auto _ : state) {
        tariff::detail::forgetChapterFacts();
        benchmark::DoNotOptimize(wordSearch(w));
    }
    state.SetBytesProcessed(state.iterations() * corpus().chapterBytes);
}
BENCHMARK(BM_WordSearchFirstOfSession)->Unit(benchmark::kMillisecond);

// A hostile index: one chapter line repeated 100 000 times (about 3 MB). The chapter is searched
// once however often the index names it; "peak_rss_mb" is the program's peak resident size.
void BM_WordSearchRepeatedIndexLine(benchmark::State& state) {
    static QTemporaryDir dir;
    const QString root = dir.path() + u"/"_s;
    const Period period = corpus().period;
    static const bool written = [&] {
        RecordWriter index;
        for (int i = 0; i < 100000; ++i)
            index.string(u"84"_s)
                .string(u"Nükleer reaktörler, kazanlar, makinalar ve mekanik cihazlar"_s)
                .endRecord();
        writeFile(root + QString(indexPath(period)).replace(u'\\', u'/'), index.bytes());
        QFile source(corpus().root + QString(chapterPath(period, 84)).replace(u'\\', u'/'));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        writeFile(root + QString(chapterPath(period, 84)).replace(u'\\', u'/'), source.readAll());
        return true;
    }();
    if (!written) {
        state.SkipWithError("chapter 84 missing from the corpus");
        return;
    }
    int results = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(results = wordSearchPass(root, period, {u"otomatik"_s}).resultCount());
    state.counters["results"] = results;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WordSearchRepeatedIndexLine)->Unit(benchmark::kMillisecond);

void BM_GoodsSearch(benchmark::State& state) {
    int results = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(results = goodsSearch(u"taze"_s));
    state.SetBytesProcessed(state.iterations() * corpus().goodsBytes);
    state.counters["results"] = results;
}
BENCHMARK(BM_GoodsSearch)->Unit(benchmark::kMillisecond);

// Reading and listing chapter 84 from its file, as a GTİP lookup into a new chapter does.
void BM_ChapterListing84(benchmark::State& state) {
    const Result<std::vector<IndexRecord>> index = readIndex(corpus().root, corpus().period);
    const QString title = chapterTitle(index.value, 84);
    size_t rows = 0;
    for (auto _ : state) {
        Result<Chapter> read =
            readChapter(corpus().root, corpus().period, 84, title, lookupLayout(corpus().period.year));
        const std::vector<ListItem> listing = chapterListing(std::move(read.value.rows));
        benchmark::DoNotOptimize(rows = listing.size());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ChapterListing84)->Unit(benchmark::kMillisecond);

// ---- Comparison with grep ------------------------------------------------------------------------

// The search in-process and as velora-cli runs it, against grep over the same files.
void compare(const char* name, const std::function<int()>& ours, const QStringList& cliArgs,
             const QStringList& files, const QByteArray& word) {
    velora::bench::SearchCase c;
    c.label = QString::fromUtf8(name);
    c.cliArgs = QStringList{u"--data-root"_s, corpus().root} + cliArgs;
    c.grepFiles = files;
    c.grepWord = word;
    c.engine = [&] { return qint64(ours()); };
    velora::bench::compare(c);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const Corpus& c = corpus();
    std::printf("schedule: %s\n%lld chapter files, %.2f MB; goods index %lld files, %.2f MB\n",
                qPrintable(c.source), static_cast<long long>(c.chapterFiles.size()), c.chapterBytes / 1e6,
                static_cast<long long>(c.goodsFiles.size()), c.goodsBytes / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    velora::bench::printLoad();
    velora::bench::printHeader();
    for (const WordCase& w : wordCases()) {
        // Two terms: the phrase finds nothing, so --split searches the words one by one, as here.
        QStringList cli{u"tariff"_s, u"words"_s, w.terms.join(u' '), u"--period"_s,
                        QString::number(c.period.year)};
        if (w.terms.size() > 1)
            cli << u"--split"_s;
        if (w.folding == Folding::Loose)
            cli << u"--loose"_s;
        compare((std::string("words ") + w.name).c_str(), [&w] { return wordSearch(w); }, cli, c.chapterFiles,
                w.grepWord);
    }
    QStringList goodsPaths;
    for (const QString& f : c.goodsFiles)
        goodsPaths << c.root + QString(f).replace(u'\\', u'/');
    compare(
        "goods taze", [] { return goodsSearch(u"taze"_s); }, {u"goods"_s, u"taze"_s}, goodsPaths, "taze");
    benchmark::Shutdown();
    return 0;
}
