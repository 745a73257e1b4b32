// GTİP suggestion measured on real rulings: the real Turkish schedule of the HS2002 era converted
// to chapter files, and the real rulings of ../shared/realdata/btb_rulings_dev.jsonl as the BTB
// file. Each ruling's description is asked once with that ruling left out of the precedents
// (leave-one-out), and once more with no precedents at all. Prints recall of the heading at 1, 3
// and 10, of the six-digit subheading at 5 and of the twelve-digit position at 10 (on the rulings
// whose code exists in the schedule), and the time per query; the confidence table (for each
// label of the first heading: its share of the queries and the heading recall at 1 and 3, on all
// rulings and on each half); 95 % intervals of those figures from resampling the queries; the time
// of a 1 000-item batch; and velora-cli's cold and warm time on the same tree with about 30 000
// rulings (the dev rulings repeated). VELORA_SUGGEST_CALIBRATE=1
// prints each query's confidence evidence ("CAL" lines), and for each query whose head noun matched
// nothing, that word, the words that matched nothing and the description's start ("HU" lines).
//
// Neither file is shipped; without them the program says so and ends. VELORA_SUGGEST_SHOW=1 prints
// the first rulings with their analysed terms and the three best headings (VELORA_SUGGEST_SHOW=all:
// every ruling). VELORA_SUGGEST_TREE=DIR writes the converted tree into DIR and ends, to ask
// velora-cli (--data-root DIR suggest --period 2026) on the real schedule.
#include "../sample-data/csv_fields.h"
#include "btb/btb_records.h"
#include "core/gtip.h"
#include "core/record_file.h"
#include "suggest/suggest_index.h"
#include "tariff/tariff_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <sys/resource.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kPeriod = 2026;

QString realData(const QString& name) {
    QStringList folders{qEnvironmentVariable("VELORA_REALDATA_DIR")};
    const QDir programs(QCoreApplication::applicationDirPath());
    folders << programs.absoluteFilePath(u"../../../shared/realdata"_s)
            << programs.absoluteFilePath(u"../../shared/realdata"_s) << u"/work/shared/realdata"_s;
    for (const QString& folder : folders)
        if (!folder.isEmpty() && QFileInfo::exists(folder + u'/' + name))
            return QDir::cleanPath(folder + u'/' + name);
    return {};
}

bool write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The schedule as chapter files of kPeriod; returns the twelve-digit codes it holds.
QSet<QString> convertSchedule(const QString& csv, const QString& root) {
    QSet<QString> codes;
    QFile f(csv);
    if (!f.open(QIODevice::ReadOnly))
        return codes;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    std::map<int, RecordWriter> chapters;
    int chapter = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        line.remove(u'\r');
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = sample::csvFields(line);
        const QString code = fields.value(0).trimmed();
        const QString digits = gtip::plain(code);
        if (digits.size() >= 2)
            chapter = digits.left(2).toInt();
        if (chapter <= 0)
            continue;
        if (digits.size() == 12)
            codes.insert(digits);
        RecordWriter& w = chapters[chapter];
        if (w.bytes().isEmpty())
            w.string(u"Notlar"_s).endRecord().string(QString()).endRecord();
        w.string(code).string(fields.value(1)).string(fields.value(2)).string(QString()).endRecord();
    }
    const tariff::Period period{kPeriod, tariff::Version::Turkish};
    RecordWriter index;
    for (auto& [c, w] : chapters) {
        const QString path = root + tariff::chapterPath(period, c).replace(u'\\', u'/');
        if (!write(path, w.bytes()))
            return {};
        index.string(tariff::chapterDigits(c)).string(u"Fasıl "_s + QString::number(c)).endRecord();
    }
    write(root + tariff::indexPath(period).replace(u'\\', u'/'), index.bytes());
    return codes;
}

struct Ruling {
    QString reference, gtip, digits, description;
};

std::vector<Ruling> convertRulings(const QString& jsonl, const QString& root) {
    std::vector<Ruling> rulings;
    QFile f(jsonl);
    if (!f.open(QIODevice::ReadOnly))
        return rulings;
    RecordWriter w;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.isEmpty())
            continue;
        Ruling r{o.value(u"btb_no").toString(),
                 o.value(u"gtip_code").toString(),
                 {},
                 o.value(u"product_description").toString()};
        r.digits = gtip::plain(r.gtip);
        const QDate issued = QDate::fromString(o.value(u"issue_date").toString(), u"yyyy-MM-dd"_s);
        w.string(r.reference)
            .string(issued.toString(u"dd.MM.yyyy"_s))
            .string(r.gtip)
            .string(r.description)
            .string(o.value(u"legal_justification").toString())
            .string(QString())
            .endRecord();
        rulings.push_back(std::move(r));
    }
    write(root + btb::recordFile().replace(u'\\', u'/'), w.bytes());
    return rulings;
}

struct Recall {
    int asked = 0, askedTwelve = 0;
    int heading1 = 0, heading3 = 0, heading10 = 0, sub5 = 0, twelve10 = 0;
    double milliseconds = 0;
    // By the confidence of the first heading: queries, heading right at 1 and within 3; [half][label]
    // for the rulings of even and odd place, so the table shows how it holds on either half.
    int labelled[2][3] = {}, label1[2][3] = {}, label3[2][3] = {};
    // Each query's outcome, for the intervals: heading right at 1, and whether the first heading was
    // "güçlü".
    struct Outcome {
        bool first = false, strong = false;
    };
    std::vector<Outcome> outcomes;
};

int rankOf(const std::vector<suggest::Suggestion>& list, const QString& digits) {
    for (size_t i = 0; i < list.size(); ++i)
        if (gtip::plain(list[i].code) == digits)
            return static_cast<int>(i) + 1;
    return 0;
}

Recall measure(const suggest::SuggestIndex& index, const std::vector<Ruling>& rulings,
               const QSet<QString>& codes) {
    Recall r;
    QElapsedTimer timer;
    for (const Ruling& q : rulings) {
        if (q.digits.size() != 12)
            continue;
        ++r.asked;
        suggest::Options o;
        o.excludeReference = q.reference;
        timer.start();
        o.level = suggest::Level::Heading;
        o.top = 10;
        const std::vector<suggest::Suggestion> headings = index.suggest(q.description, o);
        const int h = rankOf(headings, q.digits.left(4));
        if (!headings.empty()) {
            const int half = r.asked % 2;
            const int label = static_cast<int>(headings.front().confidence);
            ++r.labelled[half][label];
            r.label1[half][label] += h == 1;
            r.label3[half][label] += h >= 1 && h <= 3;
            if (qEnvironmentVariableIsSet("VELORA_SUGGEST_CALIBRATE")) {
                const suggest::Suggestion& f = headings.front();
                std::printf(
                    "CAL\t%d\t%d\t%.3f\t%.3f\t%d\t%d\t%d\t%d\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%zu\t%.3f\n", h,
                    label, f.coverage, f.margin, f.headMatched, f.modifiersOnly, f.agreement,
                    index.check(q.description, q.reference).headUnmatched, f.score, f.tariffScore,
                    f.rulingScore, f.goodsScore, f.notesScore, f.rulings.size(),
                    f.rulings.empty() ? 0.0 : f.rulings.front().score);
                const auto pc = index.check(q.description, q.reference);
                if (pc.headUnmatched)
                    std::printf("HU\t%d\t%.2f\t%s\t[%s]\t%s\n", h,
                                f.rulings.empty() ? 0.0 : f.rulings.front().score, qPrintable(pc.head),
                                qPrintable(pc.unmatched.join(u' ')),
                                qPrintable(q.description.left(150).simplified()));
            }
        }
        o.level = suggest::Level::Subheading;
        o.top = 5;
        const int s = rankOf(index.suggest(q.description, o), q.digits.left(6));
        o.level = suggest::Level::Position;
        o.top = 10;
        const int p = rankOf(index.suggest(q.description, o), q.digits);
        r.milliseconds += timer.nsecsElapsed() / 1e6 / 3;
        if (qEnvironmentVariableIsSet("VELORA_SUGGEST_SHOW") &&
            (r.asked <= 25 || qEnvironmentVariable("VELORA_SUGGEST_SHOW") == u"all"_s)) {
            o.level = suggest::Level::Heading;
            o.top = 3;
            QStringList top;
            for (const auto& s : index.suggest(q.description, o))
                top << s.code + u' ' + s.wording.left(40);
            std::printf("%s [%d] %s\n   terms: %s\n   top: %s\n", qPrintable(q.digits.left(4)), h,
                        qPrintable(q.description.left(100)),
                        qPrintable(suggest::SuggestIndex::queryTerms(q.description).join(u' ')),
                        qPrintable(top.join(u" | ")));
        }
        r.outcomes.push_back(
            {h == 1, !headings.empty() && headings.front().confidence == suggest::Confidence::Strong});
        r.heading1 += h == 1;
        r.heading3 += h >= 1 && h <= 3;
        r.heading10 += h >= 1;
        r.sub5 += s >= 1;
        if (codes.contains(q.digits)) {
            ++r.askedTwelve;
            r.twelve10 += p >= 1;
        }
    }
    return r;
}

void printConfidence(const Recall& r) {
    auto pct = [](int n, int of) { return of ? 100.0 * n / of : 0.0; };
    std::printf("\nconfidence of the first heading (leave-one-out): share of queries, heading @1, @3\n");
    std::printf("%-8s %22s %22s %22s\n", "", "all", "even half", "odd half");
    for (int label = 2; label >= 0; --label) {
        std::printf("%-8s", qPrintable(suggest::confidenceWord(static_cast<suggest::Confidence>(label))));
        for (int half = -1; half < 2; ++half) {
            int n = 0, one = 0, three = 0, all = 0;
            for (int h = 0; h < 2; ++h)
                if (half < 0 || half == h) {
                    n += r.labelled[h][label];
                    one += r.label1[h][label];
                    three += r.label3[h][label];
                    for (int l = 0; l < 3; ++l)
                        all += r.labelled[h][l];
                }
            std::printf("  %5.1f%% %6.1f%% %6.1f%%", pct(n, all), pct(one, n), pct(three, n));
        }
        std::printf("\n");
    }
}

// How far the figures could move by the luck of which rulings make up the dev set: 95 % intervals
// of heading @1, the "güçlü" share and its heading @1, from 2 000 resamples of the queries (with
// replacement, the same random draw every run so runs compare). A change smaller than these is not
// told apart from chance.
void printIntervals(const Recall& r) {
    const size_t n = r.outcomes.size();
    if (n == 0)
        return;
    constexpr int kResamples = 2000;
    std::mt19937 random(20261213);
    std::uniform_int_distribution<size_t> pick(0, n - 1);
    std::vector<double> first, share, strongFirst;
    for (int k = 0; k < kResamples; ++k) {
        int right = 0, strong = 0, strongRight = 0;
        for (size_t i = 0; i < n; ++i) {
            const Recall::Outcome& o = r.outcomes[pick(random)];
            right += o.first;
            strong += o.strong;
            strongRight += o.strong && o.first;
        }
        first.push_back(100.0 * right / static_cast<double>(n));
        share.push_back(100.0 * strong / static_cast<double>(n));
        if (strong > 0)
            strongFirst.push_back(100.0 * strongRight / strong);
    }
    auto interval = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        const auto at = [&](double q) {
            return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
        };
        return std::pair{at(0.025), at(0.975)};
    };
    const auto [f0, f1] = interval(first);
    const auto [s0, s1] = interval(share);
    const auto [g0, g1] = strongFirst.empty() ? std::pair{0.0, 0.0} : interval(strongFirst);
    std::printf("95%% intervals (resampled queries): heading @1 %.1f–%.1f%%, \"güçlü\" share %.1f–%.1f%%, "
                "its @1 %.1f–%.1f%%\n",
                f0, f1, s0, s1, g0, g1);
}

// 1 000 descriptions asked one after another as `velora-cli suggest --batch` asks them.
void measureBatch(const suggest::SuggestIndex& index, const std::vector<Ruling>& rulings) {
    if (rulings.empty())
        return;
    QElapsedTimer timer;
    timer.start();
    int answered = 0;
    for (int i = 0; i < 1000; ++i)
        answered += !index
                         .suggest(rulings[static_cast<size_t>(i) % rulings.size()].description,
                                  {suggest::Level::Position, 10, {}})
                         .empty();
    std::printf("\nbatch of 1 000 items (level 12, top 10): %.2f s, %d answered\n",
                timer.nsecsElapsed() / 1e9, answered);
}

// velora-cli suggest on a tree with about 30 000 rulings: the first run builds and keeps the index,
// the next ones load it.
void measureCli(const QString& root, const std::vector<Ruling>& rulings) {
    const QString cli = QCoreApplication::applicationDirPath() + u"/../bin/velora-cli"_s;
    if (!QFileInfo::exists(cli) || rulings.empty()) {
        std::printf("\nvelora-cli not beside the benchmark: CLI times not measured\n");
        return;
    }
    // The dev rulings many times over, each copy with references of its own.
    RecordWriter w;
    int count = 0;
    for (int copy = 0; count < 30000; ++copy)
        for (const Ruling& r : rulings) {
            w.string(r.reference + u'-' + QString::number(copy))
                .string(u"01.02.2024"_s)
                .string(r.gtip)
                .string(r.description)
                .string(u"GTİ Yorum Kuralları 1 ve 6"_s)
                .string(QString())
                .endRecord();
            ++count;
        }
    write(root + btb::recordFile().replace(u'\\', u'/'), w.bytes());
    QTemporaryDir cache;
    // Wall time on a shared machine says more of the other programs than of this one: the
    // processor time of the run (user + system, from the kernel's count for ended children) too.
    auto childCpuMs = [] {
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
               (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    double cpu = 0;
    auto run = [&] {
        const double cpuBefore = childCpuMs();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VELORA_CACHE_DIR"_s, cache.path());
        p.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        p.start(cli, {u"--data-root"_s, root, u"suggest"_s, u"--period"_s, QString::number(kPeriod),
                      u"dizüstü bilgisayar"_s});
        p.waitForFinished(300000);
        const double wall = timer.nsecsElapsed() / 1e6;
        cpu = childCpuMs() - cpuBefore;
        return wall;
    };
    const double cold = run();
    const double coldCpu = cpu;
    double warm = 0, warmCpu = 0;
    constexpr int kWarmRuns = 5;
    for (int i = 0; i < kWarmRuns; ++i) {
        warm += run();
        warmCpu += cpu;
    }
    std::printf(
        "\nvelora-cli suggest, %d rulings: cold %.0f ms (%.0f ms processor; builds and keeps the index), "
        "warm %.0f ms a run (%.0f ms processor)\n",
        count, cold, coldCpu, warm / kWarmRuns, warmCpu / kWarmRuns);
}

void print(const char* name, const Recall& r) {
    auto pct = [](int n, int of) { return of ? 100.0 * n / of : 0.0; };
    std::printf("%-28s %5d %8.1f%% %8.1f%% %8.1f%% %9.1f%% %10.1f%% (%d) %8.2f ms\n", name, r.asked,
                pct(r.heading1, r.asked), pct(r.heading3, r.asked), pct(r.heading10, r.asked),
                pct(r.sub5, r.asked), pct(r.twelve10, r.askedTwelve), r.askedTwelve,
                r.asked ? r.milliseconds / r.asked : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString schedule = realData(u"tr_schedule_hs2002_full.csv"_s);
    const QString jsonl = realData(u"btb_rulings_dev.jsonl"_s);
    if (schedule.isEmpty() || jsonl.isEmpty()) {
        std::printf("The real schedule and rulings are not beside the repository (VELORA_REALDATA_DIR): "
                    "nothing to measure.\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString kept = qEnvironmentVariable("VELORA_SUGGEST_TREE");
    const QString root = kept.isEmpty() ? dir.path() + u"/Gümrük Mevzuatı/"_s : kept + u'/';
    const QSet<QString> codes = convertSchedule(schedule, root);
    const std::vector<Ruling> rulings = convertRulings(jsonl, root);
    if (!kept.isEmpty()) {
        std::printf("tree written to %s\n", qPrintable(root));
        return 0;
    }

    suggest::Sources sources;
    sources.dataRoot = root;
    sources.period = kPeriod;
    sources.today = QDate(2026, 12, 1);
    QElapsedTimer timer;
    timer.start();
    const suggest::SuggestIndex withRulings = suggest::SuggestIndex::build(sources);
    const double buildMs = timer.nsecsElapsed() / 1e6;
    sources.rulings = false;
    const suggest::SuggestIndex tariffOnly = suggest::SuggestIndex::build(sources);

    std::printf("schedule: %d twelve-digit positions; rulings: %d; index built in %.0f ms\n",
                withRulings.positionCount(), withRulings.rulingCount(), buildMs);
    std::printf("%-28s %5s %9s %9s %9s %10s %11s      %11s\n", "", "asked", "head@1", "head@3", "head@10",
                "sub6@5", "pos12@10", "per query");
    if (qEnvironmentVariableIsSet("VELORA_SUGGEST_CLI_ONLY")) {
        measureCli(root, rulings);
        return 0;
    }
    const Recall loo = measure(withRulings, rulings, codes);
    print("leave-one-out precedents", loo);
    print("tariff wording only", measure(tariffOnly, rulings, codes));
    printConfidence(loo);
    printIntervals(loo);
    measureBatch(withRulings, rulings);
    if (!qEnvironmentVariableIsSet("VELORA_SUGGEST_NO_CLI"))
        measureCli(root, rulings);
    return 0;
}
