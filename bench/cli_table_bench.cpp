// The whole comparison table: every search of the command line on a sample tree (scale 100 unless
// told), timed as a velora-cli process against `LC_ALL=C grep -cF` over the same files, and the same
// command run in-process against grep without its start-up (see grep_compare.h); then the start-up
// of velora-cli itself.
//   bench_cli_table_bench [--scale N] [--tree DIR] [--runs N]
// --tree keeps the generated tree in DIR (or uses the tree already there). VELORA_CLI names another
// velora-cli to time (an older build, for a before/after table).
#include "grep_compare.h"
#include "sample_tree.h"

#include "../src/app/cli/cli_command.h"
#include "btb/btb_records.h"
#include "core/codepage.h"
#include "core/paths.h"
#include "risk/risk_search.h"
#include "tariff/goods_index.h"
#include "tariff/tariff_files.h"
#include "tools/dictionary.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

FILE* g_table = stdout; // the table; standard output itself takes the in-process commands' rows

// Runs a velora-cli command in-process as the program does after its start-up, its rows into a
// memory file; returns its exit code (the caller counts the rows after the timing).
int runInProcess(const QString& root, QStringList args, int outputFd) {
    const QString name = args.takeFirst();
    for (const cli::CliCommand& c : cli::commands()) {
        if (name == QLatin1String(c.name)) {
            std::fflush(stdout);
            if (ftruncate(outputFd, 0) != 0 || lseek(outputFd, 0, SEEK_SET) != 0)
                std::abort();
            // Its messages (a missing update date, say) are the process's business, not the table's.
            const int savedErr = dup(STDERR_FILENO);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDERR_FILENO);
            cli::CliOptions options;
            options.dataRoot = root;
            const int exit = c.run(args, options);
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(savedErr, STDERR_FILENO);
            close(savedErr);
            close(devNull);
            return exit;
        }
    }
    std::fprintf(stderr, "no command %s\n", qPrintable(name));
    std::exit(1);
}

qint64 countLines(int fd) {
    const off_t size = lseek(fd, 0, SEEK_END);
    qint64 lines = 0;
    std::vector<char> chunk(1 << 16);
    lseek(fd, 0, SEEK_SET);
    for (off_t done = 0; done < size;) {
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n <= 0)
            break;
        lines += std::count(chunk.begin(), chunk.begin() + n, '\n');
        done += n;
    }
    return lines;
}

QString path(const QString& root, const QString& stored) {
    return resolvePath(root, stored);
}

QStringList chapterFiles(const QString& root, const tariff::Period& period) {
    QStringList files;
    const Result<std::vector<tariff::IndexRecord>> index = tariff::readIndex(root, period);
    for (const tariff::IndexRecord& r : index.value) {
        const QString file = path(root, tariff::chapterPath(period, r.number()));
        if (!r.isSection() && QFileInfo::exists(file))
            files << file;
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int scale = 100, runs = 9;
    QString folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--scale" && i + 1 < argc)
            scale = std::max(1, std::atoi(argv[++i]));
        else if (a == "--tree" && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--scale N] [--tree DIR] [--runs N]\n", argv[0]);
            return 2;
        }
    }
    // The table goes to the original standard output; the in-process commands write theirs into a
    // memory file, as the program would into a pipe.
    g_table = fdopen(dup(STDOUT_FILENO), "w");
    const int outputFd = memfd_create("velora-cli-rows", 0);
    if (!g_table || outputFd < 0 || dup2(outputFd, STDOUT_FILENO) < 0)
        return 1;

    const bench::SampleTree tree(scale, folder);
    const QString root = tree.root();
    const QString year = QString::number(QDate::currentDate().year());
    const tariff::Period period{QDate::currentDate().year(), tariff::Version::Turkish};
    const QStringList chapters = chapterFiles(root, period);
    QStringList goods;
    for (const QString& f : tariff::goodsIndexFiles(root))
        goods << path(root, f);
    const QStringList btbFile{path(root, btb::recordFile())};
    const risk::SearchPlan plan = risk::planSearch(risk::Mode::Import, year);
    const QStringList riskFiles{path(root, plan.riskFile), path(root, plan.rateFile)};
    const QStringList legislation = bench::legislationFiles(root);
    const QStringList dictionary{findDictionaryFile(root, DictionaryLanguage::English, u'c')};

    struct Row {
        QString label;
        QStringList args; // the command and its arguments
        QStringList files;
        QString grepText;
    };
    const std::vector<Row> rows{
        {u"tariff words hayvan"_s, {u"tariff"_s, u"words"_s, u"hayvan"_s}, chapters, u"hayvan"_s},
        {u"tariff words bardolar (rare)"_s,
         {u"tariff"_s, u"words"_s, u"bardolar"_s},
         chapters,
         u"bardolar"_s},
        {u"goods taze"_s, {u"goods"_s, u"taze"_s}, goods, u"taze"_s},
        {u"btb words bilgisayar"_s, {u"btb"_s, u"--words"_s, u"bilgisayar"_s}, btbFile, u"bilgisayar"_s},
        {u"btb words bardolar (rare)"_s, {u"btb"_s, u"--words"_s, u"bardolar"_s}, btbFile, u"bardolar"_s},
        {u"btb gtip 8471"_s, {u"btb"_s, u"--gtip"_s, u"8471"_s}, btbFile, u"8471"_s},
        {u"risk 8471.30"_s, {u"risk"_s, u"8471.30"_s, u"--year"_s, year}, riskFiles, u"8471.30"_s},
        {u"search gümrük"_s, {u"search"_s, u"gümrük"_s}, legislation, u"gümrük"_s},
        {u"search hurdaya (rare)"_s, {u"search"_s, u"hurdaya"_s}, legislation, u"hurdaya"_s},
        {u"dict cert"_s, {u"dict"_s, u"cert"_s}, dictionary, u"cert"_s},
    };

    qint64 bytes = 0;
    for (const QStringList& files : {chapters, goods, btbFile, riskFiles, legislation})
        for (const QString& f : files)
            bytes += QFileInfo(f).size();
    std::fprintf(g_table, "velora-cli: %s\ntree: %s (scale %d, %.1f MB searched)\n",
                 qPrintable(bench::cliProgram()), qPrintable(root), scale, static_cast<double>(bytes) / 1e6);
    bench::printLoad(g_table);
    bench::printHeader(runs, g_table);
    for (const Row& r : rows) {
        bench::SearchCase c;
        c.label = r.label;
        c.cliArgs = QStringList{u"--data-root"_s, root} + r.args;
        c.grepFiles = r.files;
        c.grepWord = cp1254::encode(r.grepText);
        c.engine = [&] { return qint64(runInProcess(root, r.args, outputFd)); };
        c.engineCount = [&] { return countLines(outputFd); };
        bench::compare(c, runs, g_table);
    }

    // Start-up: the program that does nothing, against grep over an empty file.
    std::fprintf(g_table,
                 "\nstart-up, medians of %d interleaved runs (wall ms, processor ms, peak RSS MB):\n",
                 4 * runs);
    const std::vector<std::pair<const char*, QStringList>> starts{
        {"velora-cli --version", {u"--version"_s}},
        {"velora-cli dump (one file)",
         {u"--data-root"_s, root, u"dump"_s, u"--fields"_s, u"2"_s, u"Guncelleme\\Guncel.dll"_s}},
        {"velora-cli dict cert", {u"--data-root"_s, root, u"dict"_s, u"cert"_s}},
        {"velora-cli search (small file)",
         {u"--data-root"_s, root, u"search"_s, u"hurdaya"_s, u"--area"_s, u"1"_s}},
    };
    std::vector<std::vector<double>> times(starts.size() + 1), cpu(starts.size() + 1);
    std::vector<long> peaks;
    for (const auto& start : starts)
        peaks.push_back(bench::cliPeakKb(start.second));
    for (int round = 0; round < 4 * runs; ++round) {
        for (size_t i = 0; i < starts.size(); ++i) {
            const bench::ProcessRun r = bench::runCli(starts[i].second);
            times[i].push_back(r.ms);
            cpu[i].push_back(r.cpuMs);
        }
        const bench::ProcessRun g = bench::runGrep({bench::emptyFile()}, "x");
        times.back().push_back(g.ms);
        cpu.back().push_back(g.cpuMs);
    }
    for (size_t i = 0; i < starts.size(); ++i)
        std::fprintf(g_table, "%-34s %7.2f %7.2f %6.1f\n", starts[i].first, bench::median(times[i]),
                     bench::median(cpu[i]), static_cast<double>(peaks[i]) / 1024.0);
    std::fprintf(g_table, "%-34s %7.2f %7.2f\n", "grep -cF x EMPTY", bench::median(times.back()),
                 bench::median(cpu.back()));
    bench::printLoad(g_table);
    return 0;
}
