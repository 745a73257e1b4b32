// Reloading "(Tümü)" of a collection: reading every category file, preparing and filtering the
// records, setting repealed (or official-use) entries aside, and for the letters the newest-first
// sort. The trees are generated once per size into a temporary folder.
#include "collections/collection_engine.h"
#include "core/record_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

// The stored path uses backslashes and is appended to root, which must end in a slash; parent
// folders are made first, and a file that will not open is left unwritten without notice.
void writeFile(const QString& root, const QString& stored, const QByteArray& bytes) {
    const QString path = root + QString(stored).replace(u'\\', u'/');
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Seven subjects picked by index modulo 7; the third carries "(Mülga)", so one record in seven is
// marked that way, and the number appended at use keeps every subject distinct.
const QStringList kSubjects = {
    u"Tarife pozisyonu tespitinde izahname notlarının bağlayıcılığı hakkında"_s,
    u"Kullanılmış eşya ithalatında izin belgesi aranması"_s,
    u"Geçici ithalat rejiminde süre uzatımı talepleri (Mülga)"_s,
    u"Yolcu beraberi eşyanın gümrük vergilerinden muafiyeti"_s,
    u"Dahilde işleme izin belgesi kapsamında fire oranlarının tespiti"_s,
    u"Transit rejiminde teminatın çözülmesi ve NCTS uygulaması"_s,
    u"İthalde alınan katma değer vergisinin indirimi"_s,
};

// Administrative letters: `letters` records over 19 categories, one in ten also filed under a second
// category as a non-primary copy, one in eleven for official use, one in seven repealed.
QString makeLetters(int letters) {
    // One tree per size, kept for the process's life in this static map, so every run and
    // repetition of a size reuses the files built by its first call, before the timed loop starts.
    static std::map<int, std::unique_ptr<QTemporaryDir>> trees;
    auto& dir = trees[letters];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        const QString root = dir->path() + u'/';
        const QString folder = u"Dosyalar\\Tasarruflu Yazılar\\TYazilar\\"_s;
        constexpr int kCategories = 19;
        std::vector<RecordWriter> files(kCategories);
        QStringList names;
        // Category names "Konu 10" to "Konu 28".
        for (int c = 0; c < kCategories; ++c)
            names << u"Konu "_s + QString::number(c + 10);
        for (int i = 0; i < letters; ++i) {
            // Years cycle from 2024 down to 2005.
            const int year = 2024 - i % 20;
            // For example, i = 13 gives month 0, so the date is the bare year "2011"; i = 14 gives
            // "15.01.2010".
            const int month = i % 13; // 0 = no month
            const QString date = month == 0 ? QString::number(year)
                                            : QString::number(1 + i % 28).rightJustified(2, u'0') + u'.' +
                                                  QString::number(month).rightJustified(2, u'0') + u'.' +
                                                  QString::number(year);
            // Every eleventh letter (i = 0, 11, 22, …) gets the "HÖ" file name, such as
            // "DisData\T22HÖ.doc".
            const QString path =
                u"DisData\\T"_s + QString::number(i) + (i % 11 == 0 ? u"HÖ.doc"_s : u".doc"_s);
            const QString subject = kSubjects[i % kSubjects.size()] + u' ' + QString::number(i);
            // Writes one seven-field record: primary flag, year, month, date, a number from 10000
            // upwards, document path and subject.
            auto add = [&](int category, const QString& primary) {
                files[size_t(category)]
                    .string(primary)
                    .string(QString::number(year))
                    .string(QString::number(month))
                    .string(date)
                    .string(QString::number(10000 + i))
                    .string(path)
                    .string(subject)
                    .endRecord();
            };
            add(i % kCategories, u"1"_s);
            // The copy lands seven categories further on, never in the same one since 7 is not a
            // multiple of 19; 2000 letters give 200 copies.
            if (i % 10 == 0)
                add((i + 7) % kCategories, u"0"_s);
        }
        for (int c = 0; c < kCategories; ++c)
            writeFile(root, folder + names[c] + u".dll"_s, files[size_t(c)].bytes());
        // The index lists the category names one per line, in the same order as their files.
        RecordWriter index;
        for (const QString& name : names)
            index.line(name);
        writeFile(root, folder + u"index.dll"_s, index.bytes());
    }
    return dir->path() + u'/';
}

// Communiqués: `entries` records over 8 categories, one in seven repealed.
QString makeCommuniques(int entries) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> trees;
    auto& dir = trees[entries];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        const QString root = dir->path() + u'/';
        const QString folder = u"Dosyalar\\Diğer Tebliğler\\Teblig\\"_s;
        constexpr int kCategories = 8;
        std::vector<RecordWriter> files(kCategories);
        RecordWriter index;
        for (int c = 0; c < kCategories; ++c)
            index.line(u"Tebliğler, grup "_s + QString::number(c + 1));
        // Three fields per communiqué: "year/number" with years 2000–2024, the subject and the
        // document path; entry i goes to category i % 8.
        for (int i = 0; i < entries; ++i)
            files[size_t(i % kCategories)]
                .string(QString::number(2000 + i % 25) + u'/' + QString::number(i))
                .string(kSubjects[i % kSubjects.size()] + u' ' + QString::number(i))
                .string(u"Dosyalar\\Diğer Tebliğler\\G\\T"_s + QString::number(i) + u".doc"_s)
                .endRecord();
        for (int c = 0; c < kCategories; ++c)
            writeFile(root, folder + u"Tebliğler, grup "_s + QString::number(c + 1) + u".dll"_s,
                      files[size_t(c)].bytes());
        writeFile(root, folder + u"index.dll"_s, index.bytes());
    }
    return dir->path() + u'/';
}

void reloadAll(benchmark::State& state, CollectionKind kind, const QString& root) {
    // Opening and positioning happen once outside the loop, so only reload is timed.
    CollectionEngine engine(collectionConfig(kind), root);
    engine.openCategories();
    engine.setCategoryPosition(0);
    size_t listed = 0;
    for (auto _ : state) {
        const ReloadReport report = engine.reload();
        // A reload that reports a broken file or a missing category fails the run instead of
        // timing a partial tree.
        if (report.broken || !report.missingCategories.isEmpty())
            state.SkipWithError("the generated tree did not read whole");
        // Both counters below come from the last reload.
        listed = engine.entries().size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = double(listed);
    state.counters["set_aside"] = double(engine.setAside().size());
}

void BM_LettersReloadAll(benchmark::State& state) {
    reloadAll(state, CollectionKind::Tasarruflu, makeLetters(int(state.range(0))));
}

void BM_CommuniquesReloadAll(benchmark::State& state) {
    reloadAll(state, CollectionKind::Teblig, makeCommuniques(int(state.range(0))));
}

// A header sort stays in force, so every reload sorts too.
void BM_CommuniquesReloadAllSorted(benchmark::State& state) {
    // The column sort is set once before the loop, and this variant reports no counters.
    CollectionEngine engine(collectionConfig(CollectionKind::Teblig), makeCommuniques(int(state.range(0))));
    engine.openCategories();
    engine.setCategoryPosition(0);
    engine.sortByColumn(1);
    for (auto _ : state) {
        engine.reload();
        benchmark::DoNotOptimize(engine.entries().size());
    }
}

} // namespace

// Each size gets its own tree: 2000, 10000 and 25000 records.
BENCHMARK(BM_LettersReloadAll)->Arg(2000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommuniquesReloadAll)->Arg(2000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommuniquesReloadAllSorted)->Arg(2000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown flags are not reported before running.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
