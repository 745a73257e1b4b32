// The tariff schedule: chapter indexes of every period from the current year back to 2003,
// chapters 1-4, 22, 64, 84, 85 (and 87 in the current year only) of the current year, the year before,
// 2008 and 2005 (six fields), English files from the EU Combined Nomenclature, the notes and guide
// documents and the goods index. At --scale 2 and above the current year holds the whole schedule
// (97 chapters, about 35 000 records).
//
// Real data used (copied into sample-data/realdata with its licence):
//   tgtc_2026_ch01.csv — chapter 01 of the 2026 Turkish schedule, converted from the Ministry of
//     Trade's schedule by yusufarbc/yapay-zeka-gtip-tespiti (MIT);
//   cn_2025_selected.csv, cn_2026_selected.csv — chapters of the EU Combined Nomenclature from
//     xterr/php-cncodes (MIT, realdata/LICENSE-cn.txt).
// The Turkish wording of the other chapters is our own.
#include "tariff_sample.h"

#include "csv_fields.h"
#include "heading_notes_text.h"
#include "sample_data.h"
#include "tariff_sample_text.h"

#include "core/gtip.h"
#include "core/record_file.h"
#include "tariff/goods_index.h"
#include "tariff/tariff_files.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace velora::sample {
namespace {

using namespace Qt::Literals::StringLiterals;
using tariff::Period;
using tariff::Version;

// One logical line of a schedule. pos is the dotted position code and stays empty on a text row
// that carries only wording. Heading and text rows leave unit and rate empty.
struct Row {
    QString pos, desc, unit, rate;
};
using ChapterRows = std::vector<Row>;
using Schedule = std::map<int, ChapterRows>; // chapter number → rows

// ---- Reading the copied real data --------------------------------------------------------------

QString copiedDataPath(const QString& name) {
    // This file's folder: __FILE__ is absolute, or relative to the build folder (the programs'
    // folder is <build>/bin); then the repository seen from the programs' folder.
    const QString file = QStringLiteral(__FILE__);
    // This is the folder above the programs' folder, that is, the build folder. A relative
    // __FILE__ and the repository path are both resolved from it.
    const QDir build(QCoreApplication::applicationDirPath() + u"/.."_s);
    // The candidates are tried in order: first the folder of this source file, then sample-data in
    // the repository beside the build folder. The first one that holds realdata/<name> is used.
    const QString folders[] = {
        QFileInfo(QFileInfo(file).isAbsolute() ? file : build.absoluteFilePath(file)).absolutePath(),
        build.absoluteFilePath(u"../sample-data"_s)};
    for (const QString& folder : folders) {
        const QString path = folder + u"/realdata/"_s + name;
        if (QFileInfo::exists(path))
            return path;
    }
    // When neither candidate has the file, the path comes from SampleTree::realDataPath. readCsv
    // treats a path it cannot open as an empty file.
    return SampleTree::realDataPath(name);
}

// The rows of a copied real-data CSV file, split into fields.
QList<QStringList> readCsv(const QString& name) {
    // A file that cannot be opened gives an empty list. chapterOne relies on this to fall back to
    // its built-in rows, and readCn then simply produces no titles or chapters.
    QList<QStringList> rows;
    QFile f(copiedDataPath(name));
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    // Empty lines are dropped before counting, so the header is the first non-empty line.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The loop starts at 1 to skip that header. Trimming removes the carriage return of CRLF files
    // before the line is split into fields.
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows << csvFields(lines[i].trimmed());
    return rows;
}

// Parses built-in text of the form pos|desc|unit|rate, one row per line. Missing trailing fields
// become empty through value(). So "|- Atlar:||" becomes a text row without a position, and
// "01.01|...||" becomes a heading without unit or rate.
ChapterRows parseRows(const char16_t* text) {
    ChapterRows rows;
    for (const QString& line : QString::fromUtf16(text).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'|');
        rows.push_back({f.value(0), f.value(1), f.value(2), f.value(3)});
    }
    return rows;
}

// Duty rate of a twelve-digit row that has none: plausible and repeatable.
QString rateFor(const QString& pos, int chapter) {
    // Only twelve-digit positions get a rate. Headings such as "01.01" and six-digit subheadings
    // get an empty string, so calling this on any row is harmless.
    if (gtip::digitCount(pos) != 12)
        return {};
    // Every position from chapter 25 on is duty-free in the sample; for example, any 8471 position
    // gets "0".
    if (chapter >= 25)
        return u"0"_s;
    static const char16_t* const kRates[] = {u"0", u"10", u"20", u"35", u"40", u"130"};
    // The rate is picked from six values by a string hash of the position (h = h*31 + code unit,
    // then modulo six). The same position therefore gets the same rate on every run and in every
    // period.
    uint h = 0;
    for (QChar c : pos)
        h = h * 31 + c.unicode();
    return QString::fromUtf16(kRates[h % 6]);
}

// Chapter 1 comes from the copied real CSV, using field 0 as position, 4 as description, 5 as unit
// and 6 as rate. Built-in tables can replace a description (completions) or put a number-less text
// row just before a given position (textBefore).
ChapterRows chapterOne() {
    ChapterRows rows;
    QHash<QString, QString> completions;
    for (const auto& c : tariff_text::kChapter1Completions)
        completions.insert(QString::fromUtf16(c.position), QString::fromUtf16(c.description));
    QHash<QString, QString> textBefore;
    for (const auto& t : tariff_text::kChapter1TextRows)
        textBefore.insert(QString::fromUtf16(t.before), QString::fromUtf16(t.text));
    for (const QStringList& f : readCsv(u"tgtc_2026_ch01.csv"_s)) {
        QString pos = f.value(0).trimmed();
        // Trailing dots are removed, so "01.01." becomes "01.01". This lets the positions match
        // the keys of the built-in tables and the format of the other chapters.
        while (pos.endsWith(u'.'))
            pos.chop(1);
        if (pos.isEmpty())
            continue;
        // A text row keyed to this position is pushed first, so it reads as the group line above
        // the position.
        if (const auto t = textBefore.constFind(pos); t != textBefore.constEnd())
            rows.push_back({{}, *t, {}, {}});
        QString desc = completions.value(pos, f.value(4).simplified());
        QString unit = f.value(5).trimmed(), rate = f.value(6).trimmed();
        // Twelve-digit rows with no unit get "Adet", and those with no rate get "30". Shorter
        // codes keep their blanks, as headings do elsewhere.
        if (gtip::digitCount(pos) == 12) {
            if (unit.isEmpty())
                unit = u"Adet"_s;
            if (rate.isEmpty())
                rate = u"30"_s;
        }
        rows.push_back({pos, desc, unit, rate});
    }
    if (rows.empty()) // the copied file is missing: a few rows keep the chapter usable
        rows = parseRows(uR"(01.01|Canlı atlar, eşekler, katırlar ve bardolar:||
|- Atlar:||
0101.21.00.00.00|- - Damızlıklar|Baş|10
0101.29.10.00.00|- - - Kesimlik atlar|Baş|35
0101.29.90.00.00|- - - Diğerleri|Baş|35
01.02|Canlı büyükbaş hayvanlar:||
0102.21.10.00.00|- - - Düveler (doğurmamış dişi sığırlar)|Baş|10)");
    return rows;
}

// The current year's Turkish schedule at scale 1.
Schedule currentSchedule() {
    Schedule s;
    // Chapter 1 is filled first; the built-in chapters follow, each stored under its own number.
    s[1] = chapterOne();
    for (const auto& c : tariff_text::kChapters) {
        ChapterRows rows = parseRows(c.rows);
        // Blank rates are filled by rateFor. Rows that are not twelve-digit positions come back
        // blank again.
        for (Row& r : rows)
            if (r.rate.isEmpty())
                r.rate = rateFor(r.pos, c.number);
        s[c.number] = std::move(rows);
    }
    return s;
}

// Builds the notes record at the top of a chapter file. Chapter 1 uses its own text, a built-in
// chapter uses its notes, and any other chapter gets "FASIL n" followed by its upper-cased title.
// The synthetic chapters of the whole schedule take that last path, so kChapterTitles needs an
// entry for every chapter number passed here.
QString chapterNotes(int chapter) {
    if (chapter == 1)
        return QString::fromUtf16(tariff_text::kChapter1Notes);
    for (const auto& c : tariff_text::kChapters)
        if (c.number == chapter)
            return QString::fromUtf16(c.notes);
    return u"FASIL "_s + QString::number(chapter) + u"\r\n"_s +
           QString::fromUtf16(tariff_text::kChapterTitles[chapter]).toUpper();
}

void removeRows(ChapterRows& rows, const std::function<bool(const Row&)>& drop) {
    // Erase-remove keeps the original order of the rows that stay.
    rows.erase(std::remove_if(rows.begin(), rows.end(), drop), rows.end());
}

// Puts the row straight after the first row whose pos equals the given position. If none matches,
// the row goes at the end of the chapter.
void insertAfter(ChapterRows& rows, const QString& pos, const Row& row) {
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (it->pos == pos) {
            rows.insert(it + 1, row);
            return;
        }
    rows.push_back(row);
}

// The year before: 85.49 is new this year, 0409.00.00.00.00 was split into .11 and .19, a
// position for floppy disk drives was removed, chapter 87 was not issued, the hard disk drives
// were worded otherwise. 01.01 is unchanged.
Schedule yearBefore(Schedule s) {
    // The schedule arrives as a copy, so these edits never reach the current year's schedule.
    // Erasing 87 means that period simply has no chapter 87 file.
    s.erase(87);
    // Drops every row whose heading key is 8549, the heading line included.
    removeRows(s[85], [](const Row& r) { return gtip::headingKey(r.pos) == u"8549"; });
    ChapterRows& honey = s[4];
    // Drops the split positions .11 and .19, which both begin with 0409.00.00.00.1. The single
    // undivided honey position is then appended at the end of chapter 4.
    removeRows(honey, [](const Row& r) { return r.pos.startsWith(u"0409.00.00.00.1"); });
    honey.push_back({u"0409.00.00.00.00"_s, u"Tabii bal"_s, u"Kg"_s, u"50"_s});
    // The floppy drive position goes back right after the mouse position 8471.60.70.00.00, or at
    // the end of chapter 84 if that row is absent.
    insertAfter(s[84], u"8471.60.70.00.00"_s,
                {u"8471.60.90.00.00"_s, u"- - Disket sürücüler"_s, u"Adet"_s, u"0"_s});
    for (Row& r : s[84])
        if (r.pos == u"8471.70.50.00.00")
            r.desc = u"- - Sabit manyetik disk sürücüleri"_s;
    return s;
}

// 2008 (and 2005): telephones before smartphones had their own subheading.
Schedule period2008(Schedule s) {
    // This builds on the year before, so the 2008 period also lacks 8549 and keeps the older honey
    // and disk rows. Here the 8517.13 and 8517.14 subheadings are removed in favour of one 8517.12
    // position.
    removeRows(s[85],
               [](const Row& r) { return r.pos.startsWith(u"8517.13") || r.pos.startsWith(u"8517.14"); });
    insertAfter(
        s[85],
        u"- Telefon cihazları (hücresel şebekeler veya diğer kablosuz şebekeler için telefonlar dahil):"_s,
        {u"8517.12.00.00.00"_s, u"- - Hücresel şebekeler veya diğer kablosuz şebekeler için telefonlar"_s,
         u"Adet"_s, u"0"_s});
    // Lithium-ion accumulators (8507.60) are also taken out of this period.
    removeRows(s[85], [](const Row& r) { return r.pos.startsWith(u"8507.60"); });
    return s;
}

// ---- Writing chapter files -----------------------------------------------------------------------

// Physical records of a row: long descriptions are wrapped the way the schedule files wrap them,
// at a blank, or (every third one) inside a word with a hyphen.
void appendRecords(std::vector<QStringList>& out, const Row& row, bool sixFields, int& wrapCount) {
    // The record layout depends on the period. Six-field records repeat the rate in the sixth
    // field and put half of it, rounded down, in the fifth: "35" gives {pos, desc, unit, "35",
    // "17", "35"}. A non-numeric rate gives "0" there, and an empty rate leaves it empty.
    auto record = [&](const QString& pos, const QString& desc, const QString& unit, const QString& rate) {
        if (sixFields) {
            const int r = rate.toInt();
            const QString concessional = rate.isEmpty() ? QString() : QString::number(r / 2);
            out.push_back({pos, desc, unit, rate, concessional, rate});
        } else {
            out.push_back({pos, desc, unit, rate});
        }
    };
    const QString& d = row.desc;
    // Only descriptions longer than 70 characters are split, and then into exactly two records.
    // The second record carries only text, with empty position, unit and rate.
    if (d.size() > 70) {
        // wrapCount counts the long rows of a file. The third, sixth, ninth and so on (count 2, 5,
        // 8 before the increment) first try a hyphenated cut. If no suitable word is found, they
        // fall through to the blank cut below.
        const bool hyphen = (wrapCount++ % 3) == 2;
        if (hyphen) {
            // Cut a word of at least eight letters that starts between 30 and 60.
            for (qsizetype i = 30; i < std::min<qsizetype>(d.size() - 8, 60); ++i) {
                // i is a word start only when the character before it is a blank. The upper bound
                // of the loop also keeps eight characters after that start inside the string.
                if (d[i - 1] != u' ')
                    continue;
                qsizetype end = i;
                while (end < d.size() && d[end].isLetter())
                    ++end;
                if (end - i < 8)
                    continue;
                // Before a consonant followed by a vowel, as Turkish words are hyphenated.
                const auto vowel = [](QChar c) { return QStringView(u"aeıioöuüAEIİOÖUÜ").contains(c); };
                // The cut point j leaves at least three letters of the word on the first line and
                // at least four on the second. Example: "makinaları" starting at 30 skips j=33
                // ('i' is a vowel) and cuts at j=34 ('n' before 'a'), giving "maki-" and "naları".
                for (qsizetype j = i + 3; j + 3 < end; ++j) {
                    if (!vowel(d[j]) && vowel(d[j + 1])) {
                        record(row.pos, d.left(j) + u'-', row.unit, row.rate);
                        record({}, d.mid(j), {}, {});
                        return;
                    }
                }
            }
        }
        // The blank cut uses the first single blank at index 40 or later that is not next to
        // another blank or a hyphen and is at least ten characters from the end. The blank itself
        // is dropped. If there is no such blank, the whole description stays in one record.
        for (qsizetype i = 40; i < d.size() - 10; ++i) {
            if (d[i] == u' ' && d[i - 1] != u' ' && d[i - 1] != u'-' && d[i + 1] != u' ' &&
                d[i + 1] != u'-') {
                record(row.pos, d.left(i), row.unit, row.rate);
                record({}, d.mid(i + 1), {}, {});
                return;
            }
        }
    }
    record(row.pos, d, row.unit, row.rate);
}

void writeChapterFile(SampleTree& tree, const Period& period, int chapter, const ChapterRows& rows,
                      const QString& notes) {
    // The layout comes from the period's year, so the same rows are written with six fields for
    // some years and four for others.
    const bool six = tariff::lookupLayout(period.year) == tariff::Layout::SixFields;
    // Every chapter file begins with the notes record and an empty record, ahead of the first row.
    std::vector<QStringList> records{{notes}, {QString()}};
    // The reservation allows for a quarter of the rows wrapping, plus the two leading records.
    records.reserve(rows.size() + rows.size() / 4 + 2);
    // The counter is reset for each file, so the every-third hyphen pattern restarts in each
    // chapter.
    int wraps = 0;
    for (const Row& r : rows)
        appendRecords(records, r, six, wraps);
    tree.writeRecords(tariff::chapterPath(period, chapter), records);
}

void writeTurkishIndex(SampleTree& tree, const Period& period) {
    std::vector<QStringList> records;
    size_t section = 0;
    // Walks chapters 1 to 97. Before a chapter that opens a section, that section's key and
    // Turkish title are written. Sections are consumed strictly in order, so kSections must be
    // sorted by firstChapter; one out of order would keep every later section out of the index.
    for (int c = 1; c <= 97; ++c) {
        if (section < std::size(tariff_text::kSections) &&
            tariff_text::kSections[section].firstChapter == c) {
            records.push_back({QString::fromUtf16(tariff_text::kSections[section].key),
                               QString::fromUtf16(tariff_text::kSections[section].turkish)});
            ++section;
        }
        // Every number from 1 to 97 gets a line, each taking its title from kChapterTitles.
        records.push_back({tariff::chapterDigits(c), QString::fromUtf16(tariff_text::kChapterTitles[c])});
    }
    tree.writeRecords(tariff::indexPath(period), records);
}

// ---- English schedule from the Combined Nomenclature ---------------------------------------------

struct CnData {
    // Titles keyed by chapter number. A chapter missing from the file later shows as "(Reserved)"
    // in the index.
    QHash<int, QString> chapterTitles;
    // Rows of each chapter in file order, ready for writeChapterFile.
    std::map<int, ChapterRows> chapters;
};

// Like rateFor, this picks one of six fixed values by a string hash of the code (multiplier 131),
// so reruns give the same output.
QString conventionalRate(const QString& code) {
    static const char16_t* const kRates[] = {u"free", u"2.7",  u"4.5",
                                             u"9.6",  u"12.8", u"10.9 + 47.7 €/100 kg"};
    uint h = 0;
    for (QChar c : code)
        h = h * 131 + c.unicode();
    return QString::fromUtf16(kRates[h % 6]);
}

CnData readCn(const QString& file) {
    CnData data;
    const QList<QStringList> rows = readCsv(file);
    QSet<QString> subheadings;
    // The first pass collects every six-digit subheading code, with spaces removed. The second
    // pass uses it to tell whether a longer code has a six-digit parent row.
    for (const QStringList& f : rows)
        if (f.value(1) == u"hs6")
            subheadings.insert(QString(f.value(2)).remove(u' '));
    for (const QStringList& f : rows) {
        // Columns used: 1 is the kind (chapter, heading, hs6 or anything else), 2 the code, 3 the
        // description and 5 the duty rate.
        const QString kind = f.value(1);
        const QString code = QString(f.value(2)).remove(u' ');
        // The chapter number comes from the first two digits of the code, for chapter rows as
        // well.
        const int chapter = code.left(2).toInt();
        if (kind == u"chapter") {
            // Titles are lower-cased, and only their first letter is raised again.
            QString title = f.value(3).toLower();
            if (!title.isEmpty())
                title[0] = title[0].toUpper();
            data.chapterTitles.insert(chapter, title);
            continue;
        }
        Row row;
        int level = 0;
        if (kind == u"heading") {
            // Dots are inserted by kind. Heading "0101" becomes "01.01", hs6 "010121" becomes
            // "0101.21", and any other code such as "01012100" becomes "0101.21.00".
            row.pos = code.left(2) + u'.' + code.mid(2, 2);
        } else if (kind == u"hs6") {
            row.pos = code.left(4) + u'.' + code.mid(4, 2);
            level = 1;
        } else {
            row.pos = code.left(4) + u'.' + code.mid(4, 2) + u'.' + code.mid(6, 2);
            // A code is indented two levels only when its six-digit parent row exists and its last
            // two digits are not "00". Otherwise it sits one level deep, directly under the
            // heading.
            level = subheadings.contains(code.left(6)) && code.mid(6, 2) != u"00" ? 2 : 1;
            // On English rows the unit column holds the generated conventional rate. The rate
            // column holds the CSV's rate, or "-" when that column is empty.
            row.unit = conventionalRate(code);
            row.rate = f.value(5) == u"" ? u"-"_s : f.value(5);
        }
        QString dashes;
        for (int i = 0; i < level; ++i)
            dashes += u"- "_s;
        // Each level adds "- " before the description, so level 2 gives a "- - " prefix and
        // headings get none.
        row.desc = dashes + f.value(3).simplified();
        data.chapters[chapter].push_back(row);
    }
    return data;
}

// Uses the same section interleaving as the Turkish index. The English section titles are decoded
// as UTF-8 and the chapter titles come from the CN file.
void writeEnglishIndex(SampleTree& tree, const Period& period, const CnData& cn) {
    std::vector<QStringList> records;
    size_t section = 0;
    for (int c = 1; c <= 97; ++c) {
        if (section < std::size(tariff_text::kSections) &&
            tariff_text::kSections[section].firstChapter == c) {
            records.push_back({QString::fromUtf16(tariff_text::kSections[section].key),
                               QString::fromUtf8(tariff_text::kSections[section].english)});
            ++section;
        }
        records.push_back({tariff::chapterDigits(c), cn.chapterTitles.value(c, u"(Reserved)"_s)});
    }
    tree.writeRecords(tariff::indexPath(period), records);
}

// ---- Documents -----------------------------------------------------------------------------------

void writeDocuments(SampleTree& tree, const QList<int>& chapters) {
    // Each chapter gets a Turkish notes document: its title, two fixed paragraphs, and every
    // heading note of that chapter, each note's text split into one paragraph per line. A short EU
    // notes document follows.
    for (int c : chapters) {
        const QString title = QString::fromUtf16(tariff_text::kChapterTitles[c]);
        QStringList paragraphs{
            title,
            u"Bu fasıl, başlığında belirtilen eşyayı kapsar. Pozisyonların kapsamı, Türk Gümrük "
            u"Tarife Cetvelinin bölüm ve fasıl notları ile Armonize Sistem İzahnamesine göre "
            u"belirlenir."_s,
            u"Genel açıklamalar: Eşyanın sınıflandırılmasında önce pozisyon metinleri ve notlar, "
            u"sonra Genel Yorum Kuralları esas alınır."_s};
        // The notes of the headings, each under its heading line.
        for (const auto& note : notes_text::kHeadingNotes)
            if (note.chapter == c)
                paragraphs << QString::fromUtf16(note.heading) << QString::fromUtf16(note.text).split(u'\n');
        tree.writeRtfDocument(tariff::turkishNotesPath(c),
                              u"Fasıl "_s + QString::number(c) + u" — İzahname"_s, paragraphs);
        tree.writeRtfDocument(tariff::euNotesPath(c),
                              u"Chapter "_s + QString::number(c) + u" — CN explanatory notes"_s,
                              {u"Explanatory notes to the Combined Nomenclature of the European Union."_s,
                               u"These notes apply to the subheadings of this chapter together with the "
                               u"Harmonized System Explanatory Notes."_s});
    }
    // The four shared documents below are written once, whatever the chapter list holds.
    tree.writeRtfDocument(
        tariff::abbreviationsPath(), u"Açıklamalar, Kısaltmalar ve Ölçü Birimleri"_s,
        {u"Türk Gümrük Tarife Cetvelinde kullanılan ölçü birimleri ile bunların kısaltmaları:"_s,
         u"Kg — Kilogram"_s, u"Adet — Parça sayısı"_s, u"Baş — Hayvan sayısı"_s, u"Lt — Litre"_s,
         u"Lt alk.%100 — Litre olarak saf alkol (%100)"_s, u"m2 — Metre kare"_s, u"1000 Adet — 1000 parça"_s,
         u"K.V.O. — Kanuni vergi oranı"_s});
    tree.writeRtfDocument(
        tariff::interpretationPath(), u"Armonize Sistemin Yorumlanmasına İlişkin Genel Kurallar"_s,
        {u"Kural 1. Bölüm, fasıl ve alt fasıl başlıkları sadece bilgi verme amacını taşır; "
         u"sınıflandırma pozisyon metinlerine ve bölüm veya fasıl notlarına göre yapılır."_s,
         u"Kural 2. (a) Bir pozisyonda belirtilen eşyaya yapılan atıf, eksik veya bitmemiş "
         u"haldeki eşyayı da kapsar; yeter ki bu haliyle tamamlanmış eşyanın esas niteliğini "
         u"taşısın."_s,
         u"Kural 3. Eşya iki veya daha fazla pozisyonda sınıflandırılabiliyorsa en belirgin "
         u"tanımı içeren pozisyon tercih edilir."_s,
         u"Kural 6. Bir pozisyonun alt pozisyonlarında sınıflandırma, alt pozisyon metinlerine ve "
         u"alt pozisyon notlarına göre yapılır."_s});
    tree.writeRtfDocument(
        tariff::classificationPath(), u"Sınıflandırma Görüşleri"_s,
        {u"Dünya Gümrük Örgütü Armonize Sistem Komitesinin sınıflandırma görüşleri."_s,
         u"0106.19 — Evcil gelincikler, canlı olarak."_s,
         u"8471.30 — Dokunmatik ekranlı, klavyesiz tablet bilgisayarlar."_s,
         u"8517.13 — Akıllı saat işlevi olmayan, hücresel şebekeye bağlanan el cihazları."_s});
}

// ---- Goods index -----------------------------------------------------------------------------------

struct Goods {
    // Name as listed in the index, including any qualifier after a comma.
    const char16_t* name;
    // Harmonised heading or subheading written with a dot, for example "01.01" or "0101.21".
    const char16_t* hs;
    // Position or notes document the entry leads to; it may be empty.
    const char16_t* reference;
};

// Names with their harmonised numbers and the positions of the sample schedule they lead to.
constexpr Goods kGoods[] = {
    {u"At", u"01.01", u"0101.29.90.00.00"},
    {u"At, damızlık", u"0101.21", u"0101.21.00.00.00"},
    {u"At, kesimlik", u"0101.29", u"0101.29.10.00.00"},
    {u"Eşek", u"01.01", u"0101.30.00.90.00"},
    {u"Katır", u"01.01", u"0101.90.00.90.00"},
    {u"Bardo", u"01.01", u"0101.90.00.90.00"},
    {u"Düve", u"01.02", u"0102.21.10.00.00"},
    {u"İnek, damızlık", u"0102.21", u"0102.21.30.00.00"},
    {u"Manda", u"01.02", u"0102.39.10.00.00"},
    {u"Sığır, canlı", u"01.02", u"0102.29.99.00.00"},
    {u"Domuz, canlı", u"01.03", u"0103.92.19.00.00"},
    {u"Koyun, canlı", u"01.04", u"0104.10.80.00.00"},
    {u"Kuzu, canlı", u"01.04", u"0104.10.30.00.00"},
    {u"Keçi, canlı", u"01.04", u"0104.20.90.00.18"},
    {u"Oğlak", u"01.04", u"0104.20.90.00.13"},
    {u"Civciv, etlik", u"01.05", u"0105.11.19.00.11"},
    {u"Civciv, yumurtacı", u"01.05", u"0105.11.19.00.12"},
    {u"Hindi civcivi", u"01.05", u"0105.12.00.10.11"},
    {u"Ördek, canlı", u"01.05", u"0105.13.00.00.12"},
    {u"Kaz, canlı", u"01.05", u"0105.14.00.00.12"},
    {u"Beç tavuğu", u"01.05", u"0105.15.00.00.12"},
    {u"Tavuk, canlı", u"01.05", u"0105.94.00.90.19"},
    {u"Maymun", u"01.06", u"0106.11.00.00.00"},
    {u"Yunus balığı", u"01.06", u"0106.12.00.00.00"},
    {u"Deve", u"01.06", u"0106.13.00.00.00"},
    {u"Tavşan, canlı", u"01.06", u"0106.14.90.00.00"},
    {u"Kobay", u"01.06", u"0106.19.00.10.00"},
    {u"Kaplumbağa, süs", u"01.06", u"0106.20.00.00.11"},
    {u"Yılan", u"01.06", u"0106.20.00.00.19"},
    {u"Şahin", u"01.06", u"0106.31.00.00.00"},
    {u"Papağan", u"01.06", u"0106.32.00.00.00"},
    {u"Muhabbet kuşu", u"01.06", u"0106.32.00.00.00"},
    {u"Devekuşu", u"01.06", u"0106.33.00.90.00"},
    {u"Arı, bal arısı", u"01.06", u"0106.41.00.90.00"},
    {u"Ana arı", u"01.06", u"0106.41.00.10.00"},
    {u"Kurbağa, canlı", u"01.06", u"0106.90.00.90.11"},
    {u"Sığır karkası", u"02.01", u"0201.10.00.00.19"},
    {u"Dana eti", u"02.01", u"0201.10.00.00.11"},
    {u"Bonfile", u"02.01", u"0201.30.00.00.00"},
    {u"Kıyma, sığır", u"02.02", u"0202.30.90.00.00"},
    {u"Kuzu karkası", u"02.04", u"0204.10.00.00.00"},
    {u"Koyun eti, kemikli", u"02.04", u"0204.22.90.00.00"},
    {u"Pirzola", u"02.04", u"0204.22.30.00.00"},
    {u"Keçi eti", u"02.04", u"0204.50.79.00.00"},
    {u"Tavuk, bütün", u"02.07", u"0207.11.90.00.00"},
    {u"Tavuk göğsü, dondurulmuş", u"02.07", u"0207.14.10.00.00"},
    {u"Tavuk but", u"02.07", u"0207.14.60.00.00"},
    {u"Akvaryum balığı", u"03.01", u"0301.11.00.00.00"},
    {u"Alabalık, canlı", u"03.01", u"0301.91.90.00.19"},
    {u"Alabalık yavrusu", u"03.01", u"0301.91.90.00.11"},
    {u"Sazan", u"03.01", u"0301.93.00.00.00"},
    {u"Alabalık, taze", u"03.02", u"0302.11.80.00.00"},
    {u"Somon, taze", u"03.02", u"0302.14.00.00.00"},
    {u"Pisi balığı", u"03.02", u"0302.22.00.00.00"},
    {u"Dil balığı", u"03.02", u"0302.23.00.00.00"},
    {u"Kalkan balığı", u"03.02", u"0302.24.00.00.00"},
    {u"Hamsi, taze", u"03.02", u"0302.42.00.00.00"},
    {u"Uskumru, taze", u"03.02", u"0302.44.00.00.00"},
    {u"Istakoz kuyruğu", u"03.06", u"0306.11.10.00.00"},
    {u"Karides, derin su pembe", u"03.06", u"0306.17.91.00.00"},
    {u"Karides, dondurulmuş", u"03.06", u"0306.17.99.00.00"},
    {u"Süt, yağsız", u"04.01", u"0401.10.10.00.00"},
    {u"Süt, günlük", u"04.01", u"0401.20.11.00.00"},
    {u"Yoğurt", u"04.03", u"0403.20.13.00.00"},
    {u"Yoğurt, süzme", u"04.03", u"0403.20.19.00.00"},
    {u"Tereyağı", u"04.05", u"0405.10.11.00.00"},
    {u"Beyaz peynir", u"04.06", u"0406.10.30.00.11"},
    {u"Lor", u"04.06", u"0406.10.30.00.19"},
    {u"Kaşar peyniri", u"04.06", u"0406.90.21.00.00"},
    {u"Emmental peyniri", u"04.06", u"0406.90.13.00.00"},
    {u"Yumurta, kuluçkalık", u"04.07", u"0407.11.00.00.00"},
    {u"Yumurta, sofralık", u"04.07", u"0407.21.00.00.00"},
    {u"Bal, süzme", u"04.09", u"0409.00.00.00.11"},
    {u"Bal, petekli", u"04.09", u"0409.00.00.00.19"},
    {u"Maden suyu", u"22.01", u"2201.10.19.00.00"},
    {u"Su, içme", u"22.01", u"2201.90.00.00.00"},
    {u"Gazoz", u"22.02", u"2202.10.00.00.00"},
    {u"Alkolsüz bira", u"22.02", u"2202.91.00.00.00"},
    {u"Soya içeceği", u"22.02", u"2202.99.11.00.00"},
    {u"Bira", u"22.03", u"2203.00.01.00.00"},
    {u"Şampanya", u"22.04", u"2204.10.11.00.00"},
    {u"Şarap, köpüklü", u"22.04", u"2204.10.98.00.00"},
    {u"Şarap, kırmızı", u"22.04", u"2204.21.79.00.00"},
    {u"Konyak", u"22.08", u"2208.20.12.00.00"},
    {u"Viski", u"22.08", u"2208.30.30.00.00"},
    {u"Rakı", u"22.08", u"2208.90.48.00.11"},
    {u"Sirke, şarap", u"22.09", u"2209.00.11.00.00"},
    {u"Sirke, elma", u"22.09", u"2209.00.91.00.00"},
    {u"Motor, uçak", u"84.07", u"8407.10.00.00.00"},
    {u"Takma motor, deniz", u"84.07", u"8407.21.91.00.00"},
    {u"Akaryakıt pompası", u"84.13", u"8413.11.00.00.00"},
    {u"Dalgıç pompa", u"84.13", u"8413.70.21.00.00"},
    {u"Klima, pencere tipi", u"84.15", u"8415.10.10.00.00"},
    {u"Ayakkabı, spor", u"64.04", u"6404.11.00.00.00"},
    {u"Terlik, parmak arası", u"64.02", u"6402.20.00.00.00"},
    {u"Çizme, lastik", u"64.01", u"6401.92.10.00.00"},
    // Older parts of the index write the name in capitals, Turkish dotted and dotless I included.
    {u"AYAKKABI, İŞ GÜVENLİĞİ (burnu metal)", u"64.01", u"6401.10.10.00.00"},
    {u"IHLAMUR ÇİÇEĞİ, KURUTULMUŞ", u"12.11", u"İzahname 12.11"},
    {u"Klima, split", u"84.15", u"8415.10.90.00.00"},
    {u"Buzdolabı, ev tipi", u"84.18", u"8418.21.91.00.00"},
    {u"Buzdolabı, büyük", u"84.18", u"8418.10.20.00.00"},
    {u"Derin dondurucu", u"84.18", u"8418.10.80.00.00"},
    {u"Buldozer", u"84.29", u"8429.11.00.00.00"},
    {u"Kepçe, yükleyici", u"84.29", u"8429.51.99.00.00"},
    {u"Biçerdöver", u"84.33", u"8433.51.00.00.00"},
    {u"Yem makinası", u"84.36", u"8436.10.00.00.00"},
    {u"Kuluçka makinası", u"84.36", u"8436.21.00.00.00"},
    {u"Çamaşır makinası", u"84.50", u"8450.11.11.00.00"},
    {u"Dizüstü bilgisayar", u"84.71", u"8471.30.00.00.00"},
    {u"Masaüstü bilgisayar", u"84.71", u"8471.41.00.00.00"},
    {u"Klavye", u"84.71", u"8471.60.60.00.00"},
    {u"Fare, bilgisayar", u"84.71", u"8471.60.70.00.00"},
    {u"Sabit disk", u"84.71", u"8471.70.50.00.00"},
    {u"Balast", u"85.04", u"8504.10.80.00.00"},
    {u"Transformatör", u"85.04", u"8504.21.00.00.00"},
    {u"Şarj cihazı", u"85.04", u"8504.40.55.00.00"},
    {u"Akü, otomobil", u"85.07", u"8507.10.20.00.00"},
    {u"Lityum iyon pil", u"85.07", u"8507.60.00.00.00"},
    {u"Şofben", u"85.16", u"8516.10.11.00.00"},
    {u"Saç kurutma makinası", u"85.16", u"8516.31.90.00.00"},
    {u"Ütü, buharlı", u"85.16", u"8516.40.10.00.00"},
    {u"Mikrodalga fırın", u"85.16", u"8516.50.00.00.00"},
    {u"Akıllı telefon", u"85.17", u"8517.13.00.00.00"},
    {u"Cep telefonu", u"85.17", u"8517.14.00.00.00"},
    {u"Modem", u"85.17", u"8517.62.00.00.00"},
    {u"Yönlendirici (router)", u"85.17", u"8517.62.00.00.00"},
    {u"Monitör", u"85.28", u"8528.52.10.00.00"},
    {u"Televizyon, LCD", u"85.28", u"8528.72.40.00.00"},
    {u"Kablo, konnektörlü", u"85.44", u"8544.42.90.00.00"},
    {u"Fiber optik kablo", u"85.44", u"8544.70.00.00.00"},
    {u"Akü hurdası", u"85.49", u"8549.11.00.00.00"},
    {u"Traktör, tek akslı", u"87.01", u"8701.10.00.00.00"},
    {u"Tır çekicisi", u"87.01", u"8701.21.10.00.00"},
    {u"Elektrikli otomobil", u"87.03", u"8703.80.10.00.00"},
    {u"Bisiklet", u"87.12", u"8712.00.70.00.00"},
    {u"Akvaryum", u"70.13", u"İzahname 70.13"},
    {u"Halı, el dokuma", u"57.01", u""},
};

// Qualifiers that make the index read like the real one (one name, several entries).
constexpr const char16_t* kForms[] = {u"", u" (aksam ve parçaları hariç)", u", kullanılmış"};

// Each scale round adds every goods name in each of the three kForms variants. Rounds after the
// first append " (2. liste)", " (3. liste)" and so on, so names stay distinct and the index grows
// linearly with scale.
void writeGoodsIndex(SampleTree& tree) {
    // One-letter files for the common initials; "tumu" holds the rest.
    const QString letters = u"ABDEFHKMPST"_s;
    std::map<QChar, std::vector<QStringList>> byLetter;
    std::vector<QStringList> rest;
    for (int round = 0; round < tree.scale; ++round) {
        for (const Goods& g : kGoods) {
            for (const char16_t* form : kForms) {
                QString name = QString::fromUtf16(g.name) + QString::fromUtf16(form);
                if (round > 0)
                    name += u" ("_s + QString::number(round + 1) + u". liste)"_s;
                const QStringList record{name, QString::fromUtf16(g.hs), QString::fromUtf16(g.reference)};
                const QChar initial = name[0];
                if (letters.contains(initial))
                    byLetter[initial].push_back(record);
                else
                    rest.push_back(record);
            }
        }
    }
    // std::map writes the letter files in character order. A letter with no names gets no file,
    // while the tumu file is written even when it is empty.
    for (const auto& [letter, records] : byLetter)
        tree.writeRecords(tariff::goodsIndexFolder() + u"EsyaFihristi "_s + letter + u".dll"_s, records);
    tree.writeRecords(tariff::goodsIndexFolder() + u"EsyaFihristi tumu.dll"_s, rest);
}

// ---- The whole schedule (--scale 2 and above) ------------------------------------------------------

class Dice {
public:
    // The seed is scrambled once. Each chapter builds its own Dice, so its synthetic text is
    // repeatable and does not depend on other chapters.
    explicit Dice(quint32 start) : m_state(start * 2654435761u + 1u) {}
    int below(int n) {
        // A 32-bit linear congruential step that wraps through unsigned arithmetic. The low eight
        // bits are discarded before the modulo, and n must be positive.
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>((m_state >> 8) % static_cast<quint32>(n));
    }

private:
    quint32 m_state;
};

constexpr const char16_t* kNouns[] = {
    u"makinalar",    u"cihazlar",   u"aletler",  u"levhalar",  u"borular",      u"teller",
    u"müstahzarlar", u"karışımlar", u"ürünler",  u"eşya",      u"kaplar",       u"tabakalar",
    u"çubuklar",     u"profiller",  u"iplikler", u"mensucat",  u"giyim eşyası", u"parçalar",
    u"tozlar",       u"granüller",  u"pompalar", u"vanalar",   u"motorlar",     u"filtreler",
    u"kutular",      u"şişeler",    u"torbalar", u"hortumlar", u"kablolar",     u"lambalar"};
constexpr const char16_t* kQualifiers[] = {u"işlenmiş",
                                           u"dondurulmuş",
                                           u"kurutulmuş",
                                           u"preslenmiş",
                                           u"elektrikli",
                                           u"otomatik",
                                           u"paslanmaz çelikten",
                                           u"plastikten",
                                           u"pamuktan",
                                           u"sentetik liflerden",
                                           u"alaşımsız",
                                           u"rafine edilmiş",
                                           u"kaplanmış",
                                           u"dokunmuş",
                                           u"örme",
                                           u"ağaçtan",
                                           u"camdan",
                                           u"seramikten",
                                           u"bakırdan",
                                           u"alüminyumdan",
                                           u"ev tipi",
                                           u"sanayi tipi",
                                           u"taşınabilir",
                                           u"yeni",
                                           u"kullanılmış",
                                           u"tıbbi",
                                           u"tarımsal",
                                           u"elle kullanılan",
                                           u"sayısal kontrollü",
                                           u"kimyasal"};
constexpr const char16_t* kMeasures[] = {u"Ağırlığı 10 kg.ı geçmeyenler",
                                         u"Kalınlığı 3 mm.yi geçenler",
                                         u"Gücü 375 W'ı geçmeyenler",
                                         u"Net muhtevası 2 litreyi geçmeyen ambalajlarda",
                                         u"Genişliği 600 mm. veya daha fazla olanlar",
                                         u"Hacmi 250 litreyi geçenler"};
// "Kg" and "Adet" appear more than once, so they are drawn more often than "m2", "Lt" or "Çift".
constexpr const char16_t* kUnits[] = {u"Kg", u"Adet", u"Kg", u"m2", u"Adet", u"Kg", u"Lt", u"Çift"};

// Chapters where animals are the subject: the common word "hayvan" appears in their wording.
bool animalChapter(int c) {
    // For these chapter numbers, phrase may add the animal-origin wording.
    return c <= 5 || c == 15 || c == 16 || c == 23 || c == 41 || c == 43 || c == 51;
}

// Each call draws a qualifier and a noun. It then adds the animal-origin note with odds of 1 in 4
// (animal chapters only) and a second "ve bunların" pair with odds of 1 in 5. The number of draws
// depends on these outcomes, so changing any step shifts all later text of the chapter.
QString phrase(Dice& d, int chapter) {
    QString p = QString::fromUtf16(kQualifiers[d.below(std::size(kQualifiers))]) + u' ' +
                QString::fromUtf16(kNouns[d.below(std::size(kNouns))]);
    if (animalChapter(chapter) && d.below(4) == 0)
        p += u" (hayvan menşeli)"_s;
    if (d.below(5) == 0)
        p += u" ve bunların "_s + QString::fromUtf16(kQualifiers[d.below(std::size(kQualifiers))]) + u' ' +
             QString::fromUtf16(kNouns[d.below(std::size(kNouns))]);
    return p;
}

QString capitalised(QString s) {
    // Only the first character is raised; an empty string is returned as it is.
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

// Rows of one synthetic heading: about 33 logical rows in the real proportions (a heading, ~4
// subheadings, ~20 twelve-digit positions, ~7 text rows without number).
ChapterRows syntheticHeading(int chapter, int heading, Dice& d) {
    ChapterRows rows;
    // h4 is the chapter's digits followed by the heading's. The heading row puts a dot after the
    // first two characters, so "0703" becomes "07.03".
    const QString h4 = tariff::chapterDigits(chapter) + tariff::chapterDigits(heading);
    const QString head = capitalised(phrase(d, chapter)) + u"; "_s + phrase(d, chapter) + u" ("_s +
                         phrase(d, chapter) + u" dahil):"_s;
    rows.push_back({h4.left(2) + u'.' + h4.mid(2), head, {}, {}});
    // Each heading gets three to five subheadings.
    const int subheadings = 3 + d.below(3);
    for (int s = 1; s <= subheadings; ++s) {
        // The six-digit code is h4, a dot, the subheading number and a random digit; s=2 with
        // digit 1 gives "0703.21". Since s differs each time, the codes within a heading stay
        // distinct.
        const QString six = h4 + u'.' + QString::number(s) + QString::number(d.below(10));
        // Two subheadings in three get a one-dash text line above them.
        if (d.below(3) > 0)
            rows.push_back({{}, u"- "_s + capitalised(phrase(d, chapter)) + u':', {}, {}});
        rows.push_back({six, u"- - "_s + capitalised(phrase(d, chapter)) + u':', {}, {}});
        // Each subheading gets four to six leaves. At the third leaf, half the time, a three-dash
        // measure line is inserted, and leaves from the third on get four dashes as if they sat
        // under it.
        const int leaves = 4 + d.below(3);
        for (int l = 1; l <= leaves; ++l) {
            if (l == 3 && d.below(2) == 0)
                rows.push_back(
                    {{},
                     u"- - - "_s + QString::fromUtf16(kMeasures[d.below(std::size(kMeasures))]) + u':',
                     {},
                     {}});
            // A leaf code is the six-digit code, two digits from l*10 plus 0 to 8, ".00." and
            // 10+l. For example, l=2 drawing 5 gives "0703.21.25.00.12". The result has twelve
            // digits, so rateFor gives it a rate.
            const QString code = six + u'.' + tariff::chapterDigits(l * 10 + d.below(9)) + u".00."_s +
                                 tariff::chapterDigits(10 + l);
            const QString dashes = l >= 3 ? u"- - - - "_s : u"- - - "_s;
            QString text = capitalised(phrase(d, chapter));
            // One leaf in six gets a lower-cased measure clause and a fixed long tail. That pushes
            // it past 70 characters, so appendRecords will wrap it.
            if (d.below(6) == 0)
                text += u", "_s + QString::fromUtf16(kMeasures[d.below(std::size(kMeasures))]).toLower() +
                        u" ve diğer özellikleri bakımından ilgili notlarda belirtilen şartları taşıyanlar"_s;
            rows.push_back({code, dashes + text, QString::fromUtf16(kUnits[d.below(std::size(kUnits))]),
                            rateFor(code, chapter)});
        }
    }
    return rows;
}

// Physical lines per chapter of the real schedule: chapter 84 ~3000, 85 ~2100, 01 ~170.
int chapterBudget(int chapter) {
    // These are physical-line targets. Chapter 84 gets 3000, chapter 85 gets 2100, chapter 1 gets
    // 170 and every other chapter gets 310.
    if (chapter == 84)
        return 3000;
    if (chapter == 85)
        return 2100;
    if (chapter == 1)
        return 170;
    return 310;
}

// Builds chapters 1 to 97, except 77. Each keeps the rows already written for it and is filled
// with synthetic headings until its logical row count reaches the budget.
Schedule wholeSchedule(const Schedule& written) {
    Schedule s;
    for (int c = 1; c <= 97; ++c) {
        if (c == 77)
            continue;
        ChapterRows rows;
        QSet<int> used;
        // used collects the heading numbers of written rows whose position has at least five
        // characters. This keeps synthetic headings from reusing the number of a written heading.
        if (const auto it = written.find(c); it != written.end()) {
            rows = it->second;
            for (const Row& r : rows)
                if (r.pos.size() >= 5)
                    used.insert(gtip::headingKey(r.pos).mid(2, 2).toInt());
        }
        // About 1.17 physical lines per logical row (wrapped descriptions).
        const int budget = chapterBudget(c) * 100 / 117;
        Dice dice(static_cast<quint32>(c));
        std::map<int, ChapterRows> blocks;
        int count = static_cast<int>(rows.size());
        // Headings are tried from 1 upward. The budget is checked before each block, so the last
        // block may overshoot it. If the written rows already meet the budget, no heading is
        // added.
        for (int h = 1; h <= 99 && count < budget; ++h) {
            if (used.contains(h))
                continue;
            ChapterRows block = syntheticHeading(c, h, dice);
            count += static_cast<int>(block.size());
            blocks[h] = std::move(block);
        }
        // Keep the written headings in their place among the new ones.
        std::map<int, ChapterRows> all = blocks;
        // Written rows go under the heading number of the most recent four-digit row. Rows that
        // come before any such row land under key 0 and therefore come first.
        int current = 0;
        for (const Row& r : rows) {
            if (gtip::digitCount(r.pos) == 4)
                current = gtip::headingKey(r.pos).mid(2, 2).toInt();
            all[current].push_back(r);
        }
        ChapterRows merged;
        // The map yields headings in ascending order, which interleaves written and synthetic
        // headings by number.
        for (auto& [h, block] : all)
            merged.insert(merged.end(), block.begin(), block.end());
        s[c] = std::move(merged);
    }
    return s;
}

// ---- The part ----------------------------------------------------------------------------------------

void writeTariff(SampleTree& tree) {
    // The current year comes from the system date, so which periods get written moves with the
    // clock.
    const int year = QDate::currentDate().year();
    const Schedule current = currentSchedule();
    // Each older schedule is derived from the next newer one. The edits of yearBefore therefore
    // also hold in 2008 and 2005.
    const Schedule before = yearBefore(current);
    const Schedule older = period2008(before);
    const CnData cnNow = readCn(u"cn_2026_selected.csv"_s);
    const CnData cnBefore = readCn(u"cn_2025_selected.csv"_s);

    // Index files are written for every period back to kFirstPeriodYear, and English ones only
    // from 2008. Every English index except the current year's uses the previous CN file.
    for (int y = year; y >= tariff::kFirstPeriodYear; --y) {
        writeTurkishIndex(tree, {y, Version::Turkish});
        if (y >= 2008)
            writeEnglishIndex(tree, {y, Version::English}, y == year ? cnNow : cnBefore);
    }
    // Only the current year is padded at scale 2 and above. The conditional yields a Schedule
    // value, which the const reference keeps alive for the rest of the function.
    const Schedule& turkishNow = tree.scale > 1 ? wholeSchedule(current) : current;
    const std::pair<int, const Schedule*> turkish[] = {
        {year, &turkishNow}, {year - 1, &before}, {2008, &older}, {2005, &older}};
    // A year listed twice is written once, with the first schedule listed for it. If the clock
    // year were 2009, 2008 would get the year-before schedule, and the later 2008 and older entry
    // would be skipped.
    QSet<int> written;
    for (const auto& [y, schedule] : turkish) {
        if (written.contains(y))
            continue;
        written.insert(y);
        for (const auto& [chapter, rows] : *schedule)
            writeChapterFile(tree, {y, Version::Turkish}, chapter, rows, chapterNotes(chapter));
    }
    const std::pair<int, const CnData*> english[] = {
        {year, &cnNow}, {year - 1, &cnBefore}, {2008, &cnBefore}};
    written.clear();
    for (const auto& [y, cn] : english) {
        if (written.contains(y))
            continue;
        written.insert(y);
        for (const auto& [chapter, rows] : cn->chapters) {
            // Chapter 87 is written in English only for the current year, matching its absence
            // from the Turkish year before.
            if (chapter == 87 && y != year)
                continue;
            writeChapterFile(tree, {y, Version::English}, chapter, rows,
                             u"CHAPTER "_s + QString::number(chapter) + u"\r\n"_s +
                                 cn->chapterTitles.value(chapter));
        }
    }
    // Documents cover the chapters of the scale-1 schedule only, even when the whole schedule was
    // written.
    QList<int> documented;
    for (const auto& entry : current)
        documented << entry.first;
    writeDocuments(tree, documented);
    writeGoodsIndex(tree);
}

} // namespace

// Returns every twelve-digit position of the current year's scale-1 schedule, in chapter and row
// order, rebuilt on each call. Synthetic positions of larger scales and positions found only in
// older periods, such as 0409.00.00.00.00, are not included.
QStringList tariffSampleCodes() {
    QStringList codes;
    for (const auto& [chapter, rows] : currentSchedule())
        for (const Row& r : rows)
            if (gtip::digitCount(r.pos) == 12)
                codes << r.pos;
    return codes;
}

VELORA_SAMPLE_PART(tariff, writeTariff);

} // namespace velora::sample
