/*
 * Reads the risk and rate record files and turns the code lines that match one or many GtipSorgu
 * queries into RiskRow lists. scanMatches is the single pass every search shares: it opens the
 * file with strict quotes, files the queries under a four-byte heading key, and in a one-query
 * search uses a byte search to skip records that cannot hold a match; then it splits each
 * code-line field into lines and hands each matched line to a callback in reading order.
 * scanRecordFile builds one row list per query, while runBatch stores each matched record and line
 * once and BatchOutcome::rows rebuilds the same rows per code later. runSearch scans risk, then
 * rates, then looks up the declaration archives.
 */
#include "risk/risk_search.h"

#include "core/codepage.h"
#include "core/folded_search.h"
#include "core/paths.h"
#include "core/record_file.h"

#include <QFileInfo>
#include <cstring>
#include <limits>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

namespace velora::risk {

// The archive flag wins over the gazette flag, and both win over the group colour, so the archive
// row with group -1 is always red.
RowColour RiskRow::colour() const {
    if (archive)
        return RowColour::Red;
    if (gazette)
        return RowColour::Olive;
    return RenkVer(group);
}

namespace {

// Field indexes of a record; risk records have six fields with the code lines in field 2, and rate
// records four with the code lines in field 0 and no criterion field.
struct Layout {
    int fieldCount;
    int codeField;
    int noteField;
    int refField;
    int criterionField; // -1: none
    char separator;
};

// scanChapterRates reads fields 0, 1 and 2 and the ';' separator directly, so kRateLayout and that
// function must stay in step.
constexpr Layout kRiskLayout{6, 2, 3, 4, 1, ','};
constexpr Layout kRateLayout{4, 0, 1, 2, -1, ';'};

// Records store lines with CR LF; splitting on LF leaves the CR, which is removed here so it does
// not end a code's description.
std::string_view trimmedLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// Four-digit heading key of a code: "0101..." or the heading form "01.01".
bool headingKey(std::string_view code, uint32_t& key) {
    // Example: "0101.21.00.00" and the heading form "01.01" both give the key bytes "0101";
    // "01.01.00" gives no key.
    char h[4];
    if (code.size() >= 4 && code[2] != '.') {
        std::memcpy(h, code.data(), 4);
    } else if (code.size() == 5 && code[2] == '.') {
        h[0] = code[0], h[1] = code[1], h[2] = code[3], h[3] = code[4];
    } else {
        return false;
    }
    // The four bytes are only compared for equality, and keyOf packs them the same way, so byte
    // order does not matter.
    std::memcpy(&key, h, 4);
    return true;
}

uint32_t keyOf(const std::string& heading) {
    // A heading shorter than four bytes is padded with zero bytes before packing.
    char h[4] = {0, 0, 0, 0};
    std::memcpy(h, heading.data(), std::min<size_t>(4, heading.size()));
    uint32_t key;
    std::memcpy(&key, h, 4);
    return key;
}

// Where in a file a record worth reading begins to show: the first place one of the needles
// begins. The needles share their first bytes (a code and its heading form both begin with the
// chapter's two digits), so one pass looks for that shared start and tells there whether a whole
// needle begins, instead of one pass over the file for each needle.
class NeedleSet {
public:
    // Example: needles "0101.21" and "01.01" share the start "01", the only bytes searched for in
    // the file.
    explicit NeedleSet(const std::vector<std::string>& needles) {
        for (const std::string& n : needles)
            if (!n.empty()) // an empty needle is never found
                m_needles.push_back(n);
        std::string shared = m_needles.empty() ? std::string() : m_needles.front();
        for (const std::string& n : m_needles) {
            size_t k = 0;
            while (k < shared.size() && k < n.size() && shared[k] == n[k])
                ++k;
            shared.resize(k);
        }
        if (!shared.empty())
            m_shared.emplace(std::move(shared));
    }
    // The first offset at or after `from` where a needle begins; npos when there is none.
    size_t next(std::string_view all, size_t from) const {
        // Each place where the shared start occurs is checked against the whole needles; a place
        // where none begins is passed and the search goes on one byte later.
        if (m_shared) {
            for (size_t at = m_shared->find(all, from); at != std::string_view::npos;
                 at = m_shared->find(all, at + 1))
                for (const std::string& n : m_needles)
                    if (all.substr(at).starts_with(n))
                        return at;
            return std::string_view::npos;
        }
        // Needles without a common start (none of a code's have): every record is read.
        return m_needles.empty() || from >= all.size() ? std::string_view::npos : from;
    }
    // Whether a needle occurs in `text`.
    bool within(std::string_view text) const {
        // Any needle found anywhere in the text counts, not only at the start of a line.
        for (const std::string& n : m_needles)
            if (text.find(n) != std::string_view::npos)
                return true;
        return false;
    }

private:
    std::vector<std::string> m_needles;
    std::optional<ExactNeedle> m_shared; // the needles' common start (none when they share none)
};

// Per query: the rows so far, the group number, the record of the last row.
struct QueryState {
    // group counts records with hits modulo 5, and lastRecord is -1 until the first hit, so the
    // first record gets group 1.
    int group = 0;
    qint64 lastRecord = -1;
    QString preparedNote;
};

// Calls `line` for each code line of a code-line field: the code and the rest after the first
// separator. Empty lines and lines without a separator are skipped.
template <class Line> void forEachCodeLine(std::string_view lines, char separator, Line line) {
    size_t from = 0;
    // The loop runs while from equals the size too, so a last line without LF is still read; after
    // a final LF that pass sees an empty line and skips it.
    while (from <= lines.size()) {
        size_t end = lines.find('\n', from);
        if (end == std::string_view::npos)
            end = lines.size();
        const std::string_view text = trimmedLine(lines.substr(from, end - from));
        from = end + 1;
        if (text.empty())
            continue;
        // Only the first separator splits; later separators stay in the description.
        // "0101.21.00.00,Atlar" gives the code "0101.21.00.00" and the rest "Atlar".
        const size_t sep = text.find(separator);
        if (sep == std::string_view::npos)
            continue; // a line without its separator names no goods
        line(text.substr(0, sep), text.substr(sep + 1));
    }
}

std::optional<Failure> readRecords(const QString& fsPath, const Layout& layout,
                                   const std::function<bool(const RiskKaydi&)>& each) {
    Result<RecordReader> opened = openRiskRecordFile(fsPath);
    if (!opened.ok())
        return opened.failure;
    RecordReader& reader = opened.value;
    std::vector<FieldView> fields;
    // One record object is reused, so `each` sees it only for the length of its call and must copy
    // what it keeps.
    RiskKaydi record;
    while (!reader.atEnd()) {
        if (!reader.readFields(layout.fieldCount, fields)) {
            Failure f = reader.failure();
            // The failure is tagged with the file's path so the caller can say which file broke.
            f.file = fsPath;
            return f;
        }
        record.lines.clear();
        forEachCodeLine(fields[static_cast<size_t>(layout.codeField)].bytes, layout.separator,
                        [&record](std::string_view code, std::string_view description) {
                            record.lines.push_back({cp1254::decode(code), cp1254::decode(description)});
                        });
        record.criterion = layout.criterionField >= 0
                               ? fields[static_cast<size_t>(layout.criterionField)].text()
                               : QString();
        record.note = fields[static_cast<size_t>(layout.noteField)].text();
        record.reference = fields[static_cast<size_t>(layout.refField)].text();
        // `each` returns false to stop reading early; that stop is no failure.
        if (!each(record))
            break;
    }
    return std::nullopt;
}

// One matching code line of a record for one query.
struct Hit {
    // fields points at the scan's reused field vector, which the next record overwrites, so a
    // callback must copy what it keeps before returning.
    int query;
    qint64 record; // record number in the file
    qint64 line;   // code line number in the file
    std::string_view code;
    std::string_view rest;
    const std::vector<FieldView>* fields;
};

// The one pass over a risk or rate file for any number of queries: `hit` is called for each code
// line a query matches, in reading order. A record is handed over only once it was read whole,
// so nothing of a broken record is listed.
template <class OnHit>
std::optional<Failure> scanMatches(const QString& fsPath, ListKind kind,
                                   const std::vector<GtipSorgu>& queries, bool twelveDigitMode,
                                   const std::atomic<bool>* cancel, bool* readWhole, OnHit hit) {
    // readWhole turns true only when the loop reaches the end of the file; a cancel or a broken
    // record leaves it false.
    if (readWhole)
        *readWhole = false;
    Result<RecordReader> opened = openRiskRecordFile(fsPath);
    if (!opened.ok())
        return opened.failure;
    RecordReader& reader = opened.value;
    const Layout& layout = kind == ListKind::Risk ? kRiskLayout : kRateLayout;

    // Queries by heading, so each code line is tested only against the queries it can match.
    std::unordered_map<uint32_t, std::vector<int>> byHeading;
    // Queries with the same heading share one list, so a line is tested only against queries of
    // its own heading.
    for (size_t i = 0; i < queries.size(); ++i)
        byHeading[keyOf(queries[i].heading())].push_back(static_cast<int>(i));
    // With one query, only records that hold the start every matching code has (or, in a risk
    // file, the heading form) are read field by field; the others are passed by a byte search.
    const bool single = queries.size() == 1 && queries[0].heading().size() == 4;
    std::vector<std::string> wanted;
    if (single) {
        wanted.push_back(queries[0].codeStart());
        if (kind == ListKind::Risk)
            wanted.push_back(queries[0].headingForm());
    }
    const NeedleSet needles(wanted);
    const std::string_view all(reader.data().constData(), static_cast<size_t>(reader.data().size()));
    // next holds the offset of the next needle in the whole file, npos when none remains.
    size_t next = single ? needles.next(all, 0) : std::string_view::npos;

    std::vector<FieldView> fields;
    qint64 record = -1;
    qint64 lineNo = -1;
    while (!reader.atEnd()) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        if (single) {
            // The reader is told how far it may pass without reading fields: up to the next
            // needle, or the largest offset when none remains, which lets it run to the end.
            reader.skipPlainRecords(layout.fieldCount, next == std::string_view::npos
                                                           ? std::numeric_limits<qsizetype>::max()
                                                           : static_cast<qsizetype>(next));
            if (reader.atEnd())
                break;
        }
        if (!reader.readFields(layout.fieldCount, fields)) {
            Failure f = reader.failure();
            f.file = fsPath;
            return f;
        }
        ++record;
        const std::string_view lines = fields[static_cast<size_t>(layout.codeField)].bytes;
        if (single) {
            // A needle seen in this record may stand outside its code lines.
            const auto end = static_cast<size_t>(reader.position());
            // A record is read further only when a needle began before its end and a needle stands
            // inside its code lines; the next needle is always looked for past this record's end.
            const bool candidate = next < end && needles.within(lines);
            if (next < end)
                next = needles.next(all, end);
            if (!candidate)
                continue;
        }
        forEachCodeLine(lines, layout.separator, [&](std::string_view codeBytes, std::string_view rest) {
            // Every code line handed over here gets a new number, so within one scan equal numbers
            // mean the same line, as runBatch's pooling needs.
            ++lineNo;
            uint32_t key = 0;
            // A code without a heading key can match no query, so the line is passed.
            if (!headingKey(codeBytes, key))
                return;
            const auto candidates = byHeading.find(key);
            if (candidates == byHeading.end())
                return;
            for (int qi : candidates->second) {
                const GtipSorgu& q = queries[static_cast<size_t>(qi)];
                const bool match = kind == ListKind::Risk ? q.matchesRisk(codeBytes, twelveDigitMode)
                                                          : q.matchesRate(codeBytes);
                if (match)
                    hit(Hit{qi, record, lineNo, codeBytes, rest, &fields});
            }
        });
    }
    if (readWhole)
        *readWhole = true;
    return std::nullopt;
}

// A field index of -1, the rate layout's criterion, gives an empty string.
QString fieldText(const Hit& h, int field) {
    return field >= 0 ? (*h.fields)[static_cast<size_t>(field)].text() : QString();
}

// The rest of the line is Windows-1254 bytes and is decoded before the description rules run.
QString lineDescription(ListKind kind, std::string_view rest, const QString& code) {
    const QString raw = cp1254::decode(rest);
    return kind == ListKind::Risk ? riskDescription(raw, code) : rateDescription(raw);
}

} // namespace

std::optional<Failure> RiskKayitlariniOku(const QString& fsPath,
                                          const std::function<bool(const RiskKaydi&)>& each) {
    return readRecords(fsPath, kRiskLayout, each);
}

std::optional<Failure> OranKayitlariniOku(const QString& fsPath,
                                          const std::function<bool(const RiskKaydi&)>& each) {
    return readRecords(fsPath, kRateLayout, each);
}

std::optional<Failure> scanRecordFile(const QString& fsPath, ListKind kind,
                                      const std::vector<GtipSorgu>& queries, bool twelveDigitMode,
                                      const QString& userName, std::vector<std::vector<RiskRow>>& out,
                                      const std::atomic<bool>* cancel, bool* readWhole, RowNotes notes) {
    // out gets one list per query before scanning, so rows[0] exists for the caller even when the
    // file fails to open.
    out.resize(queries.size());
    const Layout& layout = kind == ListKind::Risk ? kRiskLayout : kRateLayout;
    std::vector<QueryState> states(queries.size());
    qint64 decodedRecord = -1;
    QString note, reference, criterion;
    return scanMatches(fsPath, kind, queries, twelveDigitMode, cancel, readWhole, [&](const Hit& h) {
        // A record's fields are decoded once, however many queries or lines of it match.
        if (decodedRecord != h.record) {
            // With other note settings note stays empty, so every row's note is empty.
            if (notes == RowNotes::Prepared)
                note = fieldText(h, layout.noteField);
            reference = fieldText(h, layout.refField);
            criterion = fieldText(h, layout.criterionField);
            decodedRecord = h.record;
        }
        QueryState& st = states[static_cast<size_t>(h.query)];
        RiskRow row;
        if (st.lastRecord != h.record) {
            st.lastRecord = h.record;
            // Groups cycle 1, 2, 3, 4, 0, 1 over the records a query hits: the sixth such record
            // gets group 1 again.
            st.group = (st.group + 1) % 5;
            if (notes == RowNotes::Prepared)
                st.preparedNote = NotuHazirla(note, reference, userName);
            row.firstOfRecord = true;
            // The criterion is set only on a record's first row; its other rows leave it empty.
            row.criterion = criterion;
        }
        row.code = cp1254::decode(h.code);
        row.description = lineDescription(kind, h.rest, row.code);
        row.gazette = isGazetteLine(row.description);
        row.group = st.group;
        row.note = st.preparedNote;
        row.reference = reference;
        out[static_cast<size_t>(h.query)].push_back(std::move(row));
    });
}

Result<std::vector<RiskRow>> scanChapterRates(const QString& fsPath, const QString& chapter,
                                              const std::atomic<bool>* cancel) {
    Result<std::vector<RiskRow>> result;
    Result<RecordReader> opened = openRiskRecordFile(fsPath);
    if (!opened.ok()) {
        result.failure = opened.failure;
        return result;
    }
    RecordReader& reader = opened.value;
    // The chapter is compared as Latin-1 bytes with the raw code bytes.
    const std::string ch = chapter.toLatin1().toStdString();
    std::vector<FieldView> fields;
    int group = 0;
    // Every record is read field by field here; there is no needle skip.
    while (!reader.atEnd()) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            break;
        if (!reader.readFields(kRateLayout.fieldCount, fields)) {
            Failure f = reader.failure();
            f.file = fsPath;
            // A broken record ends the read with the rows before it and this failure.
            result.failure = f;
            break;
        }
        bool first = true;
        QString note, reference;
        forEachCodeLine(fields[0].bytes, ';', [&](std::string_view codeBytes, std::string_view rest) {
            if (!FasilSatiriUyar(ch, codeBytes))
                return;
            RiskRow row;
            if (first) {
                first = false;
                // A record takes a group number only when at least one of its lines is in the
                // chapter, and its note and reference are decoded then.
                group = (group + 1) % 5;
                note = fields[1].text();
                reference = fields[2].text();
                row.firstOfRecord = true;
            }
            row.code = cp1254::decode(codeBytes);
            row.description = rateDescription(cp1254::decode(rest));
            row.gazette = isGazetteLine(row.description);
            row.group = group;
            row.note = note;
            row.reference = reference;
            result.value.push_back(std::move(row));
        });
    }
    return result;
}

SearchPlan planSearch(Mode mode, const QString& year) {
    SearchPlan p;
    p.mode = mode;
    p.year = year;
    p.riskFile = RiskDosyasiAdi(mode, year);
    // Import needs both the risk and the rate file and always shows the rates.
    if (mode == Mode::Import) {
        p.rateFile = OranDosyasiAdi(year);
        p.requiredFiles = {p.riskFile, p.rateFile};
        p.rateVisible = true;
        p.riskTitle = u"İthalatta Tarife Pozisyonu ile belirlenmiş Risk Kriterleri, ÖTV ve KDV oranları"_s;
        p.rateTitle = u"İthalat Rejim Kararına Göre Gümrük Vergi Oranları"_s;
        p.heading = u"İthalatta Risk Kriterleri ve Gümrük Vergi Oranları"_s;
        p.archive = QString::fromLatin1(kImportArchive);
        p.archive2 = QString::fromLatin1(kImportArchive2);
        p.archiveRef = QString::fromLatin1(kImportArchiveRef);
    } else {
        // From 2006 the legal rates are no longer shown: the import rates of the period fill a
        // hidden list for the end-of-search check and the export.
        p.rateVisible = year.toInt() < 2006;
        p.rateFile = p.rateVisible ? KanuniVergiDosyasiAdi(year) : OranDosyasiAdi(year);
        // The legal-rate file stays required for export in every year, even when the rate list
        // reads the import rates instead.
        p.requiredFiles = {p.riskFile, KanuniVergiDosyasiAdi(year)};
        p.riskTitle = u"İhracatta Tarife Pozisyonu ile belirlenmiş Risk Kriterleri"_s;
        p.rateTitle = u"474 Sayılı Kanun Kapsamında Kanuni Vergi Oranı"_s;
        p.heading = u"İhracatta Risk Kriterleri"_s;
        p.archive = QString::fromLatin1(kExportArchive);
        p.archive2 = QString::fromLatin1(kExportArchive2);
        p.archiveRef = QString::fromLatin1(kExportArchiveRef);
    }
    return p;
}

QString exportButtonCaption(const QString& year) {
    // The caption changes at the same year 2006 as the export's rate list in planSearch.
    return year.toInt() >= 2006 ? u"İhracatta Risk Kritiği"_s : u"İhracat ve Kanuni V."_s;
}

std::optional<QString> missingFileMessage(const QString& dataRoot, const SearchPlan& plan) {
    // The first missing file ends the check; the message names the period, not the file.
    for (const QString& file : plan.requiredFiles)
        if (!fileExists(dataRoot, file))
            return plan.year + QString::fromUtf8(text::kNotFoundSuffix);
    return std::nullopt;
}

RiskRow archiveRow(const GtipSorgu& query, Mode mode) {
    RiskRow row;
    row.code = query.dotted();
    row.description = u"Tarife,Menşei veya Kıymet yönünden emsal beyanname kayıtları."_s;
    row.criterion = u"Bey. Arşivim"_s;
    // Group -1 and the archive flag make colour() return red; the archive reference makes
    // classifyReference answer Archive.
    row.group = -1;
    row.firstOfRecord = true;
    row.archive = true;
    row.reference = QString::fromLatin1(mode == Mode::Import ? kImportArchiveRef : kExportArchiveRef);
    row.note = u"        Sorgulamaya konu GTİP numarası ile daha önce şahsınızca kaydı yapılan beyannameler "
               u"bulunmakta olup, Tarife, Menşei ve Kıymet yönünden karşılaştırmak veya bilgi edinmek için "
               u"kritiğin üzerine çift tıklayarak kayıt listenize ulaşabilirsiniz.\r\n"_s;
    return row;
}

// A prefix test on the dotted codes: the query "0101.21" is found in "0101.21.00.00".
bool rateRowsHaveCode(const std::vector<RiskRow>& rateRows, const QString& dottedQuery) {
    for (const RiskRow& r : rateRows)
        if (r.code.startsWith(dottedQuery))
            return true;
    return false;
}

namespace {

// The archive row's lookup: the first archive, then the second; a broken archive is said and the
// records read before the fault still count.
bool lookUpArchives(const QString& dataRoot, const SearchPlan& plan, const GtipSorgu& query,
                    QList<Failure>& failures) {
    // The 16-field archive is tried first; the 15-field one is read only when the first gives no
    // match, even when the first failed.
    const std::pair<QString, int> archives[] = {{plan.archive, 16}, {plan.archive2, 15}};
    for (const auto& [stored, fieldCount] : archives) {
        const Result<bool> found = ArsivdeVarMi(resolvePath(dataRoot, stored), fieldCount, query);
        if (found.failure)
            failures << *found.failure;
        if (found.value)
            return true;
    }
    return false;
}

} // namespace

SearchOutcome runSearch(const QString& dataRoot, const SearchPlan& plan, const gtip::Boxes& boxes,
                        bool twelveDigitMode, const QString& userName, const std::atomic<bool>* cancel,
                        RowNotes notes) {
    SearchOutcome o;
    const std::vector<GtipSorgu> queries{GtipSorgu(boxes)};
    std::vector<std::vector<RiskRow>> rows;
    // The risk scan alone gets twelve-digit mode and no readWhole flag.
    if (auto f = scanRecordFile(resolvePath(dataRoot, plan.riskFile), ListKind::Risk, queries,
                                twelveDigitMode, userName, rows, cancel, nullptr, notes))
        o.failures << *f;
    o.risk = std::move(rows[0]);
    rows.clear();
    // Only the rate scan records whether it reached the end of the file, in rateReadWhole.
    if (auto f = scanRecordFile(resolvePath(dataRoot, plan.rateFile), ListKind::Rate, queries, false,
                                userName, rows, cancel, &o.rateReadWhole, notes))
        o.failures << *f;
    o.rate = std::move(rows[0]);
    // A cancelled search skips the archive lookup, so no archive row is added.
    if (!(cancel && cancel->load()) && lookUpArchives(dataRoot, plan, queries[0], o.failures))
        o.risk.push_back(archiveRow(queries[0], plan.mode));
    // The query's dotted form is both the outcome's title and the prefix codeFound looks for in
    // the rate rows.
    o.query = queries[0].dotted();
    o.codeFound = rateRowsHaveCode(o.rate, o.query);
    return o;
}

std::vector<RiskRow> BatchOutcome::rows(ListKind kind, size_t i) const {
    const List& l = list(kind);
    std::vector<RiskRow> out;
    // One slot more for a possible archive row.
    out.reserve(l.hits[i].size() + 1);
    int group = 0;
    qint64 lastRecord = -1;
    for (quint32 at : l.hits[i]) {
        const Line& line = l.lines[at];
        const Record& record = l.records[line.record];
        RiskRow row;
        if (lastRecord != line.record) {
            lastRecord = line.record;
            // The group cycle restarts for each code, as in scanRecordFile, so a code's rows get
            // the same groups as a single search would give them.
            group = (group + 1) % 5;
            row.firstOfRecord = true;
            row.criterion = record.criterion;
        }
        row.code = line.code;
        row.description = line.description;
        row.gazette = isGazetteLine(row.description);
        row.group = group;
        // Every row carries its record's note, which runBatch already passed through NotuHazirla.
        row.note = record.note;
        row.reference = record.reference;
        out.push_back(std::move(row));
    }
    if (kind == ListKind::Risk && m_archive[i])
        out.push_back(archiveRow(m_queries[i], m_mode));
    return out;
}

bool BatchOutcome::codeFound(size_t i) const {
    const QString dotted = query(i);
    // Only the rate lines hit by code i are searched, with the same prefix test as
    // rateRowsHaveCode.
    for (quint32 at : m_rate.hits[i])
        if (m_rate.lines[at].code.startsWith(dotted))
            return true;
    return false;
}

SearchOutcome BatchOutcome::outcome(size_t i) const {
    SearchOutcome o;
    o.query = query(i);
    o.risk = rows(ListKind::Risk, i);
    o.rate = rows(ListKind::Rate, i);
    o.codeFound = codeFound(i);
    // rateReadWhole and failures belong to the whole batch, so every code's outcome carries all of
    // them.
    o.rateReadWhole = rateReadWhole;
    o.failures = failures;
    return o;
}

BatchOutcome runBatch(const QString& dataRoot, const SearchPlan& plan, const std::vector<gtip::Boxes>& codes,
                      bool twelveDigitMode, const QString& userName) {
    BatchOutcome b;
    b.m_mode = plan.mode;
    b.m_queries.reserve(codes.size());
    for (const gtip::Boxes& c : codes)
        b.m_queries.emplace_back(c);
    const std::pair<ListKind, QString> files[] = {{ListKind::Risk, plan.riskFile},
                                                  {ListKind::Rate, plan.rateFile}};
    for (const auto& file : files) {
        const ListKind kind = file.first;
        const QString& stored = file.second;
        const Layout& layout = kind == ListKind::Risk ? kRiskLayout : kRateLayout;
        BatchOutcome::List& l = b.list(kind);
        l.hits.resize(b.m_queries.size());
        qint64 pooledRecord = -1, pooledLine = -1;
        bool whole = false;
        // No cancel is passed, so a batch always runs to the end of each file or the first broken
        // record.
        const auto f = scanMatches(
            resolvePath(dataRoot, stored), kind, b.m_queries, kind == ListKind::Risk && twelveDigitMode,
            nullptr, &whole, [&](const Hit& h) {
                // Each record and line is stored once, however many codes it serves.
                if (pooledRecord != h.record) {
                    const QString note = fieldText(h, layout.noteField);
                    const QString reference = fieldText(h, layout.refField);
                    l.records.push_back({fieldText(h, layout.criterionField),
                                         NotuHazirla(note, reference, userName), reference});
                    pooledRecord = h.record;
                }
                if (pooledLine != h.line) {
                    const QString code = cp1254::decode(h.code);
                    // A line keeps the index of its record, which is always the last record stored
                    // when the line first appears.
                    l.lines.push_back({static_cast<quint32>(l.records.size() - 1), code,
                                       lineDescription(kind, h.rest, code)});
                    pooledLine = h.line;
                }
                l.hits[static_cast<size_t>(h.query)].push_back(static_cast<quint32>(l.lines.size() - 1));
            });
        if (f)
            b.failures << *f;
        // Only the rate file's flag is kept; the risk file's is dropped.
        if (kind == ListKind::Rate)
            b.rateReadWhole = whole;
    }
    // Each archive is read once into a sorted index, so every code's lookup is a binary search
    // instead of a file read; a missing archive gives an empty index.
    const Result<std::vector<QString>> first = archiveCodeIndex(resolvePath(dataRoot, plan.archive), 16);
    const Result<std::vector<QString>> second = archiveCodeIndex(resolvePath(dataRoot, plan.archive2), 15);
    for (const auto* archive : {&first, &second})
        if (archive->failure)
            b.failures << *archive->failure;
    b.m_archive.resize(b.m_queries.size());
    for (size_t i = 0; i < b.m_queries.size(); ++i) {
        const QString digits = b.m_queries[i].digits();
        // A code has an archive row when either archive holds a declared code beginning with its
        // digits.
        b.m_archive[i] = archiveIndexHas(first.value, digits) || archiveIndexHas(second.value, digits);
    }
    return b;
}

namespace text {
// The text asks for 'Evet' to compare with the previous period's tariff or 'Hayır' to close, its
// lines separated by CR LF.
QString wrongCodeQuestion() {
    return u"Sorguladığınız GTİP numarası arattırılan dönem içinde yürürlükte olan Tarife Cetvelinde "
           u"bulunmamaktadır.\r\nBir önceki dönem ile Tarife karşılaştırması yapmak için 'Evet'i, pencereyi "
           u"kapatmak için 'Hayır'ı tıklayınız.\r\nKarşılaştırma sonucu herhangi bir değişiklik yok ise "
           u"kullandığınız GTİP numarası yanlış demektir."_s;
}
} // namespace text

} // namespace velora::risk
