// Binding tariff information at full size (30 000 rulings): the word search and the GTİP search of
// the BTB window and the command line, each reading the file as they do, timed against
// `LC_ALL=C grep -cF` over the same file, as velora-cli processes and in-process (grep_compare.h).
#include "btb/btb_records.h"
#include "core/codepage.h"
#include "core/record_file.h"
#include "core/text_rules.h"
#include "grep_compare.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Number of rulings written into the corpus file and printed by main; the reference number pads
// the record index to five digits, which holds every index up to 99 999.
constexpr int kRecords = 30000;

// Built once and never freed, so the temporary folder and its record file stay in place while
// every benchmark and grep comparison reads them; bytes is the file's size, used for throughput
// and the size line.
struct Corpus {
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
};

// One ruling's code, description and legal basis, filled from the JSON keys gtip_code,
// product_description and legal_justification or from the built-in vocabulary.
struct Ruling {
    QString gtip, description, basis;
};

// Real rulings (allowed for benchmarks) give the real lengths of descriptions and legal bases.
std::vector<Ruling> realRulings() {
    std::vector<Ruling> out;
    // Folders are tried in this order: the environment variable, beside the source file, then two
    // places relative to the executable; an unset variable gives an empty entry that the loop
    // skips.
    QStringList folders{qEnvironmentVariable("VELORA_REALDATA_DIR")};
    // __FILE__ is absolute only when the build passed an absolute path, so the source-relative
    // folder is added only then.
    const QFileInfo source(QStringLiteral(__FILE__));
    if (source.isAbsolute())
        folders << source.absoluteDir().absoluteFilePath(u"../../shared/realdata"_s);
    const QDir programs(QCoreApplication::applicationDirPath());
    // build/bench under the repository, beside the shared folder (or one level deeper in a worktree).
    folders << programs.absoluteFilePath(u"../../../shared/realdata"_s)
            << programs.absoluteFilePath(u"../../../../shared/realdata"_s);
    // The first folder whose file opens wins; later folders are not tried, however few rulings
    // that file yields.
    for (const QString& folder : folders) {
        QFile f(folder + u"/btb_rulings_dev.jsonl"_s);
        if (folder.isEmpty() || !f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            // A blank or malformed line gives a null document whose object() is empty, so the
            // check below drops it, including the empty piece after a final newline.
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (!o.isEmpty())
                out.push_back({o.value(u"gtip_code"_s).toString(),
                               o.value(u"product_description"_s).toString(),
                               o.value(u"legal_justification"_s).toString()});
        }
        std::printf("rulings: %s (%zu)\n", qPrintable(QDir::cleanPath(f.fileName())), out.size());
        return out;
    }
    // Fallback: 300 rulings drawn from seven goods, each with its own code.
    std::printf("rulings: built-in vocabulary\n");
    const QString goods[] = {u"dizüstü bilgisayar"_s, u"akıllı telefon"_s,         u"LED ampul"_s,
                             u"enerji içeceği"_s,     u"lityum iyon akümülatör"_s, u"küresel vana"_s,
                             u"damızlık sığır"_s};
    // Paired with goods by position: goods[k] always gets codes[k], so every laptop ruling carries
    // 8471.30.00.00.00.
    const QString codes[] = {u"8471.30.00.00.00"_s, u"8517.13.00.00.00"_s, u"8539.52.00.00.00"_s,
                             u"2202.99.19.00.00"_s, u"8507.60.00.00.00"_s, u"8481.80.81.00.00"_s,
                             u"0102.21.30.00.00"_s};
    // A fixed seed makes the fallback set identical on every run, so timings compare across
    // builds.
    std::mt19937 random(5);
    for (int i = 0; i < 300; ++i) {
        const size_t k = random() % std::size(goods);
        // For example "Marka, model 417, LED ampul", then zero to seven copies of the filler
        // clause below to spread the description lengths.
        QString d = u"Marka, model "_s + QString::number(random() % 1000) + u", "_s + goods[k];
        for (int n = static_cast<int>(random() % 8); n > 0; --n)
            d += u", teknik rapora göre başka bir işlevi olmayan, perakende satışa hazır ambalajlarda"_s;
        out.push_back(
            {codes[k], d, u"Türk Gümrük Tarife Cetveli İzahnamesi açıklama notları, 1 ve 6 No.lu GYK"_s});
    }
    return out;
}

// Built on the first call only; main calls it before the benchmarks, so building the file is never
// timed.
const Corpus& corpus() {
    static Corpus* c = [] {
        auto* corpus = new Corpus;
        const std::vector<Ruling> rulings = realRulings();
        // Seed 42 fixes the sequence of picks, so the same rulings give the same file on every
        // run.
        std::mt19937 random(42);
        const int offices[] = {0, 6, 16, 34, 41, 35, 33};
        RecordWriter w;
        for (int n = 0; n < kRecords; ++n) {
            // Rulings are drawn with replacement, so 300 fallback rulings fill 30 000 records,
            // each used about 100 times.
            const Ruling& r = rulings[random() % rulings.size()];
            const int year = 2000 + static_cast<int>(random() % 27);
            // Office, two-digit year and the record index, zero-padded: office 6, year 2013 and
            // index 42 give "TR.06.13.00042".
            const QString ref = u"TR.%1.%2.%3"_s.arg(offices[random() % 7], 2, 10, QLatin1Char('0'))
                                    .arg(year % 100, 2, 10, QLatin1Char('0'))
                                    .arg(n, 5, 10, QLatin1Char('0'));
            // Days stop at 28, so every month gives a valid date.
            const QDate issued(year, 1 + static_cast<int>(random() % 12),
                               1 + static_cast<int>(random() % 28));
            // roll 0–4 (5 %) marks the ruling "Mülga", 5–7 (3 %) "GK9/5a", and the other 92 %
            // leave the sixth field empty.
            const int roll = static_cast<int>(random() % 100);
            w.string(ref)
                .string(issued.toString(u"dd.MM.yyyy"_s))
                .string(r.gtip)
                .string(r.description)
                .string(r.basis)
                .string(roll < 5   ? u"Mülga"_s
                        : roll < 8 ? u"GK9/5a"_s
                                   : QString())
                .endRecord();
        }
        // Where the record file lives in a data tree, so velora-cli reads the same file.
        corpus->path = corpus->dir.filePath(QString(btb::recordFile()).replace(u'\\', u'/'));
        // After the backslashes are replaced, the record file's parent folders are created under
        // the temporary folder.
        QDir().mkpath(QFileInfo(corpus->path).absolutePath());
        QFile out(corpus->path);
        // Any open failure or short write aborts, since every benchmark would otherwise time a
        // missing or partial file.
        if (!out.open(QIODevice::WriteOnly) || out.write(w.bytes()) != w.bytes().size())
            std::abort();
        corpus->bytes = w.bytes().size();
        return corpus;
    }();
    return *c;
}

// Computed once from 12.03.2026, the same date compareWithGrep passes to velora-cli as
// --data-date.
const QDate kCutoff = btb::cutoffDate(QDate(2026, 3, 12));

// A word search for one term, folded with turkishFold before it is stored in the query.
btb::Query wordQuery(const QString& word) {
    btb::Query q;
    q.kind = btb::Query::Kind::Words;
    q.terms = QStringList{turkishFold(word)};
    return q;
}

// The same word typed without Turkish letters, matched loosely.
btb::Query looseQuery(const QString& word) {
    btb::Query q = wordQuery(word);
    q.folding = Folding::Loose;
    return q;
}

// An empty key is what every_record passes to list every record.
btb::Query codeQuery(const QString& key) {
    btb::Query q;
    q.kind = btb::Query::Kind::Code;
    q.code = key;
    return q;
}

// Each iteration reads and searches the whole file and then orders the listing, so both steps are
// timed; found keeps the last iteration's count for the records counter.
void BM_Search(benchmark::State& state, const btb::Query& query) {
    const Corpus& c = corpus();
    int found = 0;
    for (auto _ : state) {
        const btb::Listing l = btb::search(c.path, query, kCutoff);
        btb::ListOrder order;
        order.fill(l, true);
        found = l.size();
        benchmark::DoNotOptimize(order);
    }
    // The whole file is read per iteration, so Google Benchmark reports bytes per second of the
    // record file.
    state.SetBytesProcessed(state.iterations() * c.bytes);
    state.counters["records"] = found;
}
BENCHMARK_CAPTURE(BM_Search, words_bilgisayar, wordQuery(u"bilgisayar"_s))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, words_polietilen, wordQuery(u"polietilen"_s))->Unit(benchmark::kMillisecond);
// No text of the built-in vocabulary holds this word.
BENCHMARK_CAPTURE(BM_Search, words_rare, wordQuery(u"bardolar"_s))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, words_loose_bilgisayar, looseQuery(u"bilgisayar"_s))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, words_loose_rare, looseQuery(u"bardolar"_s))->Unit(benchmark::kMillisecond);
// One of the seven built-in codes starts with 8471; none starts with 8415.
BENCHMARK_CAPTURE(BM_Search, code_8471, codeQuery(u"8471"_s))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, code_8415_90, codeQuery(u"8415.90"_s))->Unit(benchmark::kMillisecond);
// What the window does when it opens: every record listed.
BENCHMARK_CAPTURE(BM_Search, every_record, codeQuery(QString()))->Unit(benchmark::kMillisecond);

// The search as velora-cli runs it (every record listed, valid or not, as of the same date),
// against grep over the same file.
void compareWithGrep(const char* label, const btb::Query& query, const QStringList& cliArgs,
                     const QString& grepText) {
    const Corpus& c = corpus();
    bench::SearchCase s;
    s.label = QString::fromUtf8(label);
    // The command always gets --all and the date kCutoff was computed from, so both sides start
    // from the same date.
    s.cliArgs = QStringList{u"--data-root"_s, c.dir.path(), u"btb"_s} + cliArgs +
                QStringList{u"--all"_s, u"--data-date"_s, u"12.03.2026"_s};
    s.grepFiles = {c.path};
    // Encoded in code page 1254 before grep gets it as its fixed byte string.
    s.grepWord = cp1254::encode(grepText);
    // The lambda captures c and query by reference, so it must not outlive this call.
    s.engine = [&] { return qint64(btb::search(c.path, query, kCutoff).size()); };
    bench::compare(s);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Flags Google Benchmark does not know end the run with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const Corpus& c = corpus();
    // Megabytes here are 10^6 bytes.
    std::printf("corpus: %d rulings, %.1f MB\n", kRecords, static_cast<double>(c.bytes) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    // The grep comparisons run only after every registered benchmark has finished.
    bench::printLoad();
    bench::printHeader();
    compareWithGrep("words \"bilgisayar\"", wordQuery(u"bilgisayar"_s), {u"--words"_s, u"bilgisayar"_s},
                    u"bilgisayar"_s);
    compareWithGrep("words \"bardolar\"", wordQuery(u"bardolar"_s), {u"--words"_s, u"bardolar"_s},
                    u"bardolar"_s);
    // Unlike the word searches, the grep text for a code starts with a double quote, so grep
    // counts only places where the code follows that character.
    compareWithGrep("gtip \"8471\"", codeQuery(u"8471"_s), {u"--gtip"_s, u"8471"_s}, u"\"8471"_s);
    compareWithGrep("gtip \"8415.90\"", codeQuery(u"8415.90"_s), {u"--gtip"_s, u"8415.90"_s}, u"\"8415.90"_s);
    benchmark::Shutdown();
    return 0;
}
