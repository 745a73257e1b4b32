// Record files at full size: (a) reading and decoding every field, (b) a Turkish-folded word
// scan of every record, timed against `LC_ALL=C grep -cF` over the same files.
#include "core/codepage.h"
#include "core/folded_search.h"
#include "core/record_file.h"
#include "grep_compare.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <random>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

// 40 MiB over 320 files gives 131072 bytes per file. Each file is written until it reaches at
// least that size, so the total is slightly above the target.
constexpr qint64 kTargetBytes = 40LL * 1024 * 1024;
constexpr int kFileCount = 320;

struct CorpusFile {
    QString path;
    // Records carry no count of their own, so the reader needs this number to know where each
    // record ends: 4 for tariff files, 3 for legislation files.
    int fieldCount;
};

struct Corpus {
    QTemporaryDir dir;
    std::vector<CorpusFile> files;
    // The sum of the written file sizes, used for the bytes-per-second figures.
    qint64 bytes = 0;
    QStringList paths() const {
        QStringList out;
        for (const CorpusFile& f : files)
            out << f.path;
        return out;
    }
};

// Wording shaped like the real schedule (tr_schedule_hs2002_full.csv): a third of the rows without
// a code, codes of 16, 7 or 4 characters, dash levels, about 4.7 words and 34 characters per
// description, one in ten with a comma, 6.5 % Turkish letters, units for half the rows. Short
// fields make the reader's per-field costs show, as the real text does; a figure taken on this
// corpus is close to one taken on the real file.
std::vector<QStringList> builtInTariffRows() {
    static const char16_t* const words[] = {
        u"Diğerleri",   u"ve",         u"veya",       u"olanlar",     u"diğer",       u"Diğer",
        u"mahsus",      u"itibariyle", u"fazla",      u"daha",        u"için",        u"elverişli",
        u"maddelerden", u"az",         u"Ağırlık",    u"elde",        u"mensucat",    u"ile",
        u"kullanılan",  u"ait",        u"olsun",      u"fakat",       u"El",          u"geçen",
        u"geçmeyenler", u"edilmiş",    u"benzeri",    u"içerenler",   u"dokumaya",    u"Canlı",
        u"atlar",       u"eşekler",    u"katırlar",   u"bardolar",    u"Damızlıklar", u"Ehli",
        u"sığırlar",    u"taze",       u"soğutulmuş", u"dondurulmuş", u"etler",       u"şeker",
        u"ürünleri",    u"pamuktan",   u"yünden",     u"sentetik",    u"lifli",       u"çelikten",
        u"demir",       u"alaşımsız",  u"işlenmemiş", u"parçaları",   u"aksamı",      u"makinalar",
        u"cihazlar",    u"ağaçtan",    u"kağıt",      u"karton",      u"plastikten"};
    static const char16_t* const dashes[] = {u"-", u"--", u"---", u"----", u"-----", u"- -", u"- - -"};
    static const char16_t* const units[] = {u"Kg", u"Kg", u"Kg", u"Adet", u"m2", u"Kg-m2", u"Kg-Adet"};
    // A fixed seed, so the built-in wording is the same on every run.
    std::mt19937 random(7);
    std::vector<QStringList> rows;
    rows.reserve(34886);
    for (int i = 0; i < 34886; ++i) {
        QString code;
        // kind runs from 0 to 99. Below 33 there is no code. From 33 to 45 the code is four
        // digits. From 46 to 54 it has 7 characters, like 0123.45. From 55 up it has 16
        // characters, like 0123.45.67.89.01.
        const unsigned kind = random() % 100;
        if (kind >= 33) {
            // The range 100 to 9799 is zero-padded to four digits, so 100 becomes 0100.
            code = QStringLiteral("%1").arg(100 + random() % 9700, 4, 10, QLatin1Char('0'));
            if (kind >= 46)
                code += QStringLiteral(".%1").arg(random() % 100, 2, 10, QLatin1Char('0'));
            if (kind >= 55)
                code += QStringLiteral(".%1.%2.%3")
                            .arg(random() % 100, 2, 10, QLatin1Char('0'))
                            .arg(random() % 100, 2, 10, QLatin1Char('0'))
                            .arg(random() % 100, 2, 10, QLatin1Char('0'));
        }
        QString d = QString::fromUtf16(dashes[random() % std::size(dashes)]) + u' ';
        // Each description has 2 to 7 words.
        const int count = 2 + int(random() % 6);
        for (int w = 0; w < count; ++w) {
            d += QString::fromUtf16(words[random() % std::size(words)]);
            // A comma is placed between words in about one case in ten, never after the last word.
            // The last separator is a space, which trimmed() removes.
            d += w + 1 < count && random() % 10 == 0 ? u',' : u' ';
        }
        d = d.trimmed();
        // About a quarter of the descriptions end with a colon.
        if (random() % 4 == 0)
            d += u':';
        rows.push_back(
            {code, d, random() % 2 ? QString::fromUtf16(units[random() % std::size(units)]) : QString()});
    }
    return rows;
}

// Tariff wording: the real Turkish schedule when it is beside the repository (allowed for
// benchmarks), else the built-in wording shaped like it.
std::vector<QStringList> tariffRows() {
    std::vector<QStringList> rows;
    // Search order: the folder named in VELORA_REALDATA_DIR, then shared/realdata relative to this
    // source file, then two folders relative to the program. An unset variable leaves an empty
    // first entry, which the loop skips.
    QStringList folders{qEnvironmentVariable("VELORA_REALDATA_DIR")};
    const QFileInfo source(QStringLiteral(__FILE__));
    // VELORA_REALDATA_DIR=none: the built-in wording even when the real file is at hand.
    if (folders.front() == u"none")
        folders.clear();
    else if (source.isAbsolute())
        folders << source.absoluteDir().absoluteFilePath(u"../../shared/realdata"_s);
    const QDir programs(QCoreApplication::applicationDirPath());
    // After none has cleared the list, no folder is added. f then keeps no file name, does not
    // exist, and the built-in wording is used.
    if (!folders.isEmpty())
        folders << programs.absoluteFilePath(u"../../../shared/realdata"_s)
                << programs.absoluteFilePath(u"../../shared/realdata"_s);
    QFile f;
    for (const QString& folder : folders) {
        f.setFileName(folder + u"/tr_schedule_hs2002_full.csv"_s);
        // If no candidate exists, f is left naming the last candidate. That open fails and the
        // fallback below applies.
        if (!folder.isEmpty() && f.exists())
            break;
    }
    std::printf("tariff wording: %s\n", f.exists() ? qPrintable(QDir::cleanPath(f.fileName()))
                                                   : "built-in wording shaped like the real schedule");
    if (f.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u"\r\n"_s);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString& line = lines[i];
            // code,description,unit with the description sometimes quoted.
            const qsizetype c1 = line.indexOf(u',');
            if (c1 < 0)
                continue;
            QString rest = line.mid(c1 + 1), description, unit;
            if (rest.startsWith(u'"')) {
                const qsizetype q = rest.indexOf(u'"', 1);
                description = rest.mid(1, q - 1);
                unit = rest.mid(q + 2);
            } else {
                // Without quotes, the last comma splits the description from the unit. A line with
                // no second comma becomes all description and an empty unit.
                const qsizetype c2 = rest.lastIndexOf(u',');
                description = c2 < 0 ? rest : rest.left(c2);
                unit = c2 < 0 ? QString() : rest.mid(c2 + 1);
            }
            rows.push_back({line.left(c1), description, unit});
        }
    }
    // The fallback applies both when no file is found and when the file gives no usable rows.
    if (rows.empty())
        rows = builtInTariffRows();
    return rows;
}

QString legislationTitle(std::mt19937& random) {
    static const QString kinds[] = {
        u"Gümrük Genel Tebliği"_s,          u"İthalat Rejimi Kararı"_s,  u"Genelge"_s,
        u"Dahilde İşleme Rejimi Tebliği"_s, u"Bakanlar Kurulu Kararı"_s, u"İhracat Yönetmeliği"_s};
    static const QString subjects[] = {u"canlı hayvan ithalatında uygulanacak gözetim"_s,
                                       u"şeker ve şekerli ürünlerin ihracatı"_s,
                                       u"geçici ithalat rejiminde teminat"_s,
                                       u"menşe ispat belgelerinin düzenlenmesi"_s,
                                       u"serbest dolaşıma giriş beyannamesi"_s,
                                       u"kıymet tespitinde ilave bedeller"_s,
                                       u"özet beyan ve geçici depolama"_s,
                                       u"transit rejimi ve NCTS uygulaması"_s};
    // Year 2000 to 2025 and number 1 to 80. One title in twenty is marked (Mülga).
    QString t = QString::number(2000 + random() % 26) + u'/' + QString::number(1 + random() % 80) +
                u" sayılı "_s + kinds[random() % std::size(kinds)] + u" ("_s +
                subjects[random() % std::size(subjects)] + u')';
    if (random() % 20 == 0)
        t = u"(Mülga) "_s + t;
    return t;
}

Corpus& corpus() {
    // Built once, on the first call, and never freed. Every later call returns the same files.
    static Corpus* c = [] {
        auto* corpus = new Corpus;
        const std::vector<QStringList> rows = tariffRows();
        std::mt19937 random(42);
        size_t next = 0;
        const qint64 perFile = kTargetBytes / kFileCount;
        for (int n = 0; n < kFileCount; ++n) {
            RecordWriter w;
            // Every fourth file (n = 3, 7, 11, …) holds legislation records of two strings and a
            // date. The others hold tariff records of four strings.
            const bool tariff = n % 4 != 3;
            // Whole records are written until the size reaches the per-file target, so a file
            // exceeds it by less than one record.
            while (w.bytes().size() < perFile) {
                if (tariff) {
                    // next keeps counting across files, so the tariff files go on through the rows
                    // in order and wrap around only at the end.
                    const QStringList& r = rows[next++ % rows.size()];
                    QString description = r[1];
                    // About one in eight descriptions longer than 40 characters gets a CRLF after
                    // the first space at or after position 30. This is how the corpus includes
                    // line breaks inside a field.
                    if (description.size() > 40 && random() % 8 == 0)
                        description.insert(description.indexOf(u' ', 30) + 1,
                                           u"\r\n"_s); // wrapped inside quotes
                    w.string(r[0]).string(description).string(r[2]).string(QString::number(random() % 20));
                } else {
                    w.string(legislationTitle(random))
                        .string(u"Dosyalar\\Genelgeler\\Genelgeler\\"_s + QString::number(random() % 100000) +
                                u".doc"_s)
                        .date(QDateTime(QDate(2000 + random() % 26, 1 + random() % 12, 1 + random() % 28),
                                        QTime(0, 0)));
                }
                w.endRecord();
            }
            // Names carry the file index, so file 3 is Liste3.dll and file 4 is Fasil4.dll.
            CorpusFile file{
                corpus->dir.filePath(QStringLiteral("%1%2.dll").arg(tariff ? u"Fasil"_s : u"Liste"_s).arg(n)),
                tariff ? 4 : 3};
            QFile out(file.path);
            if (!out.open(QIODevice::WriteOnly) || out.write(w.bytes()) != w.bytes().size())
                std::abort();
            corpus->bytes += w.bytes().size();
            corpus->files.push_back(file);
        }
        return corpus;
    }();
    return *c;
}

// Reads a file into a buffer whose capacity is reused from file to file.
bool readInto(const QString& path, QByteArray& buffer) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // After this call the buffer holds exactly the file's bytes. A short read makes the function
    // return false.
    buffer.resize(f.size());
    return f.read(buffer.data(), buffer.size()) == buffer.size();
}

// Records (by their field count) that contain the folded word. Files without the word at all are
// skipped after one pass of the byte search; in the others each record's bytes are tested.
qint64 countMatchingRecords(const Corpus& c, const FoldedNeedle& needle) {
    qint64 count = 0;
    QByteArray buffer;
    for (const CorpusFile& file : c.files) {
        if (!readInto(file.path, buffer))
            std::abort();
        const std::string_view all(buffer.constData(), static_cast<size_t>(buffer.size()));
        // One search over the whole file. A file with no match never has its records parsed.
        size_t match = findFolded(all, needle);
        if (match == std::string_view::npos)
            continue;
        RecordReader reader(buffer);
        // Records are walked only until the last match is passed; records after it are never
        // parsed. A field that cannot be skipped ends the walk for that file.
        while (!reader.atEnd() && match != std::string_view::npos) {
            if (!reader.skipFields(file.fieldCount))
                break;
            const auto end = static_cast<size_t>(reader.position());
            // Every earlier record ended at or before the match, so a match before this record's
            // end lies in this record. With records ending at 200, 450 and 620 and a match at 500,
            // the third record is counted and the search resumes at 620. Any further match inside
            // that same record is therefore not counted again.
            if (match < end) {
                ++count;
                match = findFolded(all, needle, end);
            }
        }
    }
    return count;
}

void BM_ReadAndDecodeEveryField(benchmark::State& state) {
    const Corpus& c = corpus();
    QByteArray buffer;
    QString text;
    std::vector<FieldView> fields;
    for (auto _ : state) {
        qint64 chars = 0;
        for (const CorpusFile& file : c.files) {
            if (!readInto(file.path, buffer))
                std::abort();
            RecordReader reader(buffer);
            // Every field of every record is read. A malformed record aborts the benchmark instead
            // of being skipped.
            while (!reader.atEnd()) {
                if (!reader.readFields(file.fieldCount, fields))
                    std::abort();
                for (const FieldView& f : fields) {
                    text.resize(0); // keeps the capacity
                    if (f.kind == FieldView::Kind::Date)
                        chars += f.date.date().day();
                    else
                        cp1254::decodeInto(f.bytes, text);
                    chars += text.size();
                }
            }
        }
        benchmark::DoNotOptimize(chars);
    }
    // Each iteration reads the whole corpus, so this gives a corpus-throughput figure.
    state.SetBytesProcessed(state.iterations() * c.bytes);
}
BENCHMARK(BM_ReadAndDecodeEveryField)->Unit(benchmark::kMillisecond);

void BM_FoldedWordScan(benchmark::State& state, const char16_t* word) {
    const Corpus& c = corpus();
    const FoldedNeedle needle{QStringView(word)};
    qint64 records = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(records = countMatchingRecords(c, needle));
    state.SetBytesProcessed(state.iterations() * c.bytes);
    // The record count from the last iteration, reported beside the timing.
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK_CAPTURE(BM_FoldedWordScan, hayvan, u"hayvan")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FoldedWordScan, bardolar, u"bardolar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FoldedWordScan, teminat, u"teminat")->Unit(benchmark::kMillisecond);

// ---- Comparison with grep ------------------------------------------------------------------

// The folded scan is no command of its own (every search is built on it): in-process only.
void compareWithGrep(const char16_t* word) {
    const Corpus& c = corpus();
    const FoldedNeedle needle{QStringView(word)};
    velora::bench::SearchCase s;
    s.label = QString::fromUtf16(word);
    s.grepFiles = c.paths();
    // grep compares raw bytes, so it gets the word in the files' code page. It counts lines that
    // contain those exact bytes, while the engine counts records under Turkish folding, so the two
    // counts need not agree.
    s.grepWord = cp1254::encode(QStringView(word));
    // The lambda captures c and needle by reference. It is only called inside compare below, while
    // both are still alive.
    s.engine = [&] { return countMatchingRecords(c, needle); };
    const velora::bench::CaseTiming t = velora::bench::compare(s);
    // 42 MB in 20 ms gives 42 / 20 × 1000 = 2100 MB/s.
    std::printf("%-30s folded scan %6.0f MB/s\n", "", static_cast<double>(c.bytes) / 1e6 / t.engine * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    // The application object must exist before corpus() runs, since the search for the tariff file
    // uses the program's folder.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Building the corpus here keeps its one-time cost and its printed messages outside every
    // timed benchmark.
    const Corpus& c = corpus();
    std::printf("corpus: %zu files, %.1f MB\n", c.files.size(), static_cast<double>(c.bytes) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    velora::bench::printLoad();
    velora::bench::printHeader();
    // The grep comparisons run after the benchmarks and reuse the same corpus files.
    for (const char16_t* word : {u"hayvan", u"bardolar", u"teminat"})
        compareWithGrep(word);
    benchmark::Shutdown();
    return 0;
}
