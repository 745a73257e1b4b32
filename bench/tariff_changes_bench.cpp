// The whole-schedule change report between two full-size periods: the sample generator's whole
// schedule (--scale 2) for this year, and the year before made from it with positions renumbered
// in every third chapter (so both periods are read whole and a realistic share of rows differs).
#include "tariff/schedule_changes.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velora;
using namespace velora::tariff;
using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by every run: the temporary tree, its root, the current year and how many chapter files
// were copied back a year; ok is set only once more than 90 were copied.
struct Corpus {
    QTemporaryDir dir;
    QString root;
    int year = QDate::currentDate().year();
    int chapters = 0;
    bool ok = false;
};

Corpus& corpus() {
    // Built once, on the first benchmark run; each failure returns early with ok still false.
    static Corpus c = [] {
        Corpus c;
        c.root = c.dir.path() + u"/Gümrük Mevzuatı/"_s;
        const QString generator = QCoreApplication::applicationDirPath() + u"/../bin/velora-sample-data"_s;
        // QProcess::execute returns the generator's exit code, or a negative value if it could not
        // start or crashed, so any result but 0 gives up.
        if (QProcess::execute(generator, {c.root, u"--scale"_s, u"2"_s}) != 0)
            return c;
        const QDir folder(c.root + u"Dosyalar/Tarife ve İzahname/Fasıl"_s);
        // Two-digit year prefixes of the chapter file names: for 2026, "26" and "25", so
        // "26Fasıl…dll" is copied to "25Fasıl…dll" through name.mid(now.size()).
        const QString now = QStringLiteral("%1").arg(c.year % 100, 2, 10, QLatin1Char('0'));
        const QString before = QStringLiteral("%1").arg((c.year - 1) % 100, 2, 10, QLatin1Char('0'));
        const QStringList files = folder.entryList({now + u"Fasıl*.dll"_s}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            QFile in(folder.filePath(name));
            if (!in.open(QIODevice::ReadOnly))
                return c;
            QByteArray bytes = in.readAll();
            // The count is taken before it is raised, so the 1st, 4th, 7th… files by name have
            // every .00.00" position rewritten to .00.99" in the earlier year.
            if (c.chapters % 3 == 0)
                bytes.replace(".00.00\"", ".00.99\"");
            QFile out(folder.filePath(before + name.mid(now.size())));
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                return c;
            ++c.chapters;
        }
        // Fewer chapters means the generator wrote a partial schedule, and the benchmark skips.
        c.ok = c.chapters > 90;
        return c;
    }();
    return c;
}

void BM_ChangeReportWholeSchedule(benchmark::State& state) {
    Corpus& c = corpus();
    if (!c.ok) {
        state.SkipWithError("the whole sample schedule could not be written");
        return;
    }
    // Only the last iteration's counts are reported; each run compares the same two periods.
    size_t removed = 0, added = 0, replacements = 0;
    for (auto _ : state) {
        const ScheduleChanges changes =
            compareSchedules(c.root, {c.year - 1, Version::Turkish}, {c.year, Version::Turkish});
        removed = changes.removed.size();
        added = changes.added.size();
        replacements = changes.replacements.size();
        benchmark::DoNotOptimize(changes.chaptersCompared);
    }
    state.counters["chapters"] = c.chapters;
    state.counters["removed"] = static_cast<double>(removed);
    state.counters["added"] = static_cast<double>(added);
    state.counters["replacements"] = static_cast<double>(replacements);
}
BENCHMARK(BM_ChangeReportWholeSchedule)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // applicationDirPath, used to find the generator, needs the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
