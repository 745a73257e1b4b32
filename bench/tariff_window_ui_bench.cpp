// The tariff lookup window at full size: what the interface thread does for a GTİP lookup in
// chapter 84 (read, list, select) and for word searches (the scan runs on a worker; the window
// shows progress and lists the rows). Besides the time of each run, the counter max_ui_gap_ms is
// the longest stretch the event loop could not run: the window's longest freeze.
//
// The schedule is the sample generator's whole schedule (--scale 2), written to a temporary folder.
#include "quiet_seams.h"
#include "tariff/ui/tarife.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Setup {
    QTemporaryDir dir;
    bench::QuietContext seams{dir.path() + u'/'};
    std::unique_ptr<Tarife> window;
};

Setup& setup() {
    static Setup* s = [] {
        auto* s = new Setup;
        const QString generator = QCoreApplication::applicationDirPath() + u"/../bin/velora-sample-data"_s;
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(generator, {s->dir.path(), u"--scale"_s, u"2"_s});
        p.waitForFinished(600000);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "velora-sample-data could not write the schedule\n");
            std::exit(2);
        }
        s->seams.settings.values.insert(u"paths/export_folder"_s, s->dir.path() + u"/exports/"_s);
        s->window = std::make_unique<Tarife>(s->seams.context, s->seams.shell);
        s->window->resize(1400, 900);
        s->window->show();
        return s;
    }();
    return *s;
}

// Runs `work` and then the event loop until `done` says so; returns the longest gap between two
// turns of the event loop (a zero-interval timer) in milliseconds.
template <class Work, class Done> double longestGap(Work&& work, Done&& done) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, gap = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        gap = std::max(gap, now - last);
        last = now;
    });
    tick.start();
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        last = clock.nsecsElapsed();
        work();
        const qint64 now = clock.nsecsElapsed();
        gap = std::max(gap, now - last);
        last = now;
        if (done())
            loop.quit();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    return gap / 1e6;
}

void BM_LookupChapter84(benchmark::State& state) {
    Tarife& w = *setup().window;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.listIndex(); // the next lookup reads the chapter again: a cold listing each time
        for (int i = 0; i < 5; ++i)
            w.setCodeBox(i, QString());
        w.setCodeBox(0, u"8471"_s);
        state.ResumeTiming();
        worst = std::max(worst, longestGap([&] { w.runCodeSearch(); }, [] { return true; }));
    }
    state.counters["max_ui_gap_ms"] = worst;
}
BENCHMARK(BM_LookupChapter84)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WordSearch(benchmark::State& state, const QString& phrase) {
    Tarife& w = *setup().window;
    double worst = 0;
    for (auto _ : state) {
        w.setWord(phrase);
        worst = std::max(worst, longestGap([&] { w.runWordSearch(); }, [&] { return !w.searching(); }));
    }
    state.counters["max_ui_gap_ms"] = worst;
}
BENCHMARK_CAPTURE(BM_WordSearch, common_hayvan, u"hayvan"_s)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WordSearch, rare_bardolar, u"bardolar"_s)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WordSearch, all_rows_a, u"a"_s)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    setup();
    benchmark::RunSpecifiedBenchmarks();
    setup().window.reset();
    benchmark::Shutdown();
    return 0;
}
