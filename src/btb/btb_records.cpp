/*
 * Reads binding tariff rulings from a six-field record file in the cp1254 code page and decides
 * which are listed and whether each is in force. searchBytes is the core: it uses needles found in
 * the raw file to narrow a query to candidate records, checks those on their fields and filters,
 * and stores the survivors as offsets into the bytes the Listing keeps. Validity combines the
 * status field with the issue date, compared against a cut-off six years before the data date.
 * ListOrder keeps the window's rows as indexes into a Listing, in reverse file order, tagged so
 * repealed rows can be hidden, shown or sorted with them.
 */
#include "btb/btb_records.h"

#include "collections/list_text_order.h"
#include "core/codepage.h"
#include "core/folded_search.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"
#include "tariff/tariff_files.h"

#include <QFile>
#include <algorithm>
#include <limits>
#include <numeric>

namespace velora::btb {

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Borrows the array's bytes, so the view is valid only while that array's data is.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

// The status field's bytes, blanks around it ignored.
std::string_view trimmed(std::string_view s) {
    // Only spaces and tabs are removed here, while statusOf uses QStringView::trimmed, which drops
    // any whitespace.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Encoded once and kept, so the raw status bytes of each record are compared without decoding
// them.
const QByteArray& repealedBytes() {
    static const QByteArray b = cp1254::encode(u"Mülga");
    return b;
}

// Byte form of statusOf, used during the scan so the status field is never decoded.
Status statusOfBytes(std::string_view bytes) {
    const std::string_view s = trimmed(bytes);
    if (s == view(repealedBytes()))
        return Status::Repealed;
    if (s == "GK9/5a")
        return Status::Void95a;
    return Status::None;
}

// Gives the pair's value, or -1 when either character is not a digit: '0','9' gives 9 and '1','a'
// gives -1.
int twoDigits(char a, char b) {
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

// The longest run of the term without blanks: every match of the term in a comparison text
// holds it inside one field, so records without it can be skipped on the file's bytes alone.
QString longestPiece(const QString& term) {
    // Ties keep the first piece: "çelik boru" gives "çelik". A term made only of blanks gives "".
    QString best;
    for (const QString& piece : term.split(u' ', Qt::SkipEmptyParts))
        if (piece.size() > best.size())
            best = piece;
    return best;
}

// One search term. full decides a match on the comparison text; piece only locates candidate
// positions in the raw file.
struct WordNeedle {
    FoldedNeedle full;
    FoldedNeedle piece;
    size_t next = 0; // next occurrence of the piece in the file (npos when none is left)
    // Set when piece is empty. Such a needle never moves next and makes every record a candidate.
    bool onlyBlanks = false;
};

} // namespace

// ---- Files ------------------------------------------------------------------------------------

QString folder() {
    return u8("Dosyalar\\Tarife ve İzahname\\Btbler\\");
}
QString recordFile() {
    return folder() + QStringLiteral("Btbler.dll");
}
QString noPictureFile() {
    return folder() + QStringLiteral("Resimsiz.gif");
}
QString euWebSiteDocument() {
    return folder() + QStringLiteral("Ab.doc");
}
// The chapter of a GTİP: its first two characters, when they are digits.
static int chapterOf(QStringView gtip) {
    // "8471.30" gives 84 and "09" gives 9. A GTİP with fewer than two characters, or not opening
    // with two digits, gives -1.
    if (gtip.size() < 2 || !gtip[0].isDigit() || !gtip[1].isDigit())
        return -1;
    return gtip.left(2).toInt();
}
QString turkishNotesDocument(QStringView gtip) {
    const int chapter = chapterOf(gtip);
    return chapter < 0 ? QString() : tariff::turkishNotesPath(chapter);
}
QString euNotesDocument(QStringView gtip) {
    const int chapter = chapterOf(gtip);
    return chapter < 0 ? QString() : tariff::euNotesPath(chapter);
}

// ---- Validity ---------------------------------------------------------------------------------

Status statusOf(QStringView text) {
    // Trimmed before comparing, so " Mülga " counts as repealed. Any other text, including a
    // different case, is None.
    const QStringView s = text.trimmed();
    if (s == u"Mülga")
        return Status::Repealed;
    if (s == u"GK9/5a")
        return Status::Void95a;
    return Status::None;
}

std::optional<QDate> parseDate(std::string_view b) {
    // Dots must sit at positions 2 and 5, and the other positions must form digit pairs. The year
    // is built from two pairs, so "05.03.2008" gives 5 March 2008, while "31.02.2010" fails
    // QDate's validity check.
    if (b.size() != 10 || b[2] != '.' || b[5] != '.')
        return std::nullopt;
    const int day = twoDigits(b[0], b[1]);
    const int month = twoDigits(b[3], b[4]);
    const int hi = twoDigits(b[6], b[7]);
    const int lo = twoDigits(b[8], b[9]);
    if (day < 0 || month < 0 || hi < 0 || lo < 0)
        return std::nullopt;
    const QDate date(hi * 100 + lo, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> parseDate(QStringView text) {
    if (text.size() != 10)
        return std::nullopt;
    // Non-ASCII characters become '?', which fails the dot or digit test, so both overloads accept
    // the same texts.
    char bytes[10];
    for (int i = 0; i < 10; ++i) {
        const char16_t c = text[i].unicode();
        bytes[i] = c < 128 ? static_cast<char>(c) : '?';
    }
    return parseDate(std::string_view(bytes, 10));
}

QDate cutoffDate(const QDate& dataDate) {
    if (!dataDate.isValid())
        return {};
    // Six years back with the day clamped: 29.02.2024 gives 28.02.2018, because February 2018 has
    // 28 days. An invalid data date gives an invalid QDate, and validityOf then skips the expiry
    // test.
    const int year = dataDate.year() - 6;
    const int month = dataDate.month();
    const int day = std::min(dataDate.day(), QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}

QDate cutoffFor(QStringView dataDateText, const QDate& today) {
    const std::optional<QDate> data = parseDate(dataDateText.trimmed());
    return cutoffDate(data ? *data : today);
}

// Tests run in enum order: a status outranks any date, and an unreadable date outranks expiry. A
// ruling issued on the cut-off day itself stays in force, because only an earlier date expires.
Validity validityOf(Status status, const std::optional<QDate>& issued, const QDate& cutoff) {
    if (status == Status::Repealed)
        return Validity::Repealed;
    if (status == Status::Void95a)
        return Validity::Void95a;
    if (!issued)
        return Validity::UnreadableDate;
    if (cutoff.isValid() && *issued < cutoff)
        return Validity::Expired;
    return Validity::InForce;
}

Validity validityOf(const Record& record, const QDate& cutoff) {
    return validityOf(statusOf(record.status), parseDate(QStringView(record.issueDate)), cutoff);
}

// Only InForce carries the issue date, appended exactly as stored after the slash.
QString validityLabel(Validity validity, QStringView issueDate) {
    switch (validity) {
    case Validity::Repealed:
        return u8("YÜRÜRLÜKTEN KALDIRILMIŞTIR");
    case Validity::Void95a:
        return u8("MÜLGA (4458 s.k.'un 9/5-a.Md.)");
    case Validity::Expired:
        return u8("MÜLGA (4458 s.k.'un 9/4.Md.)");
    case Validity::UnreadableDate:
        return u8("YÜRÜRLÜĞÜ BELİRSİZ (Veriliş tarihi okunamadı)");
    case Validity::InForce:
        break;
    }
    QString label = u8("YÜRÜRLÜKTE / ");
    label.append(issueDate);
    return label;
}

ValidityText validityText(Validity validity, QStringView issueDate) {
    ValidityText t;
    t.label7 = validityLabel(validity, issueDate);
    t.label9 = QStringLiteral("Veriliş Tarihi ");
    t.label9.append(issueDate);
    // Every validity except InForce is shown red, together with the issue-date label.
    t.red = validity != Validity::InForce;
    t.showLabel9 = t.red;
    return t;
}

// ---- Picture ----------------------------------------------------------------------------------

QString picturePath(const QString& dataRoot, const QString& reference) {
    // The first three characters are dropped, so "TR.06.21.0300" looks for "06.21.0300.jpg" and
    // then ".gif" in folder(). A name that isPlainName rejects skips the lookup.
    const QString name = reference.mid(3);
    if (isPlainName(name)) {
        for (const char* extension : {".jpg", ".gif"}) {
            const QString stored = folder() + name + QLatin1String(extension);
            if (fileExists(dataRoot, stored))
                return stored;
        }
    }
    return noPictureFile();
}

// ---- Filters ----------------------------------------------------------------------------------

const std::vector<Office>& offices() {
    // Index 0 (code 0) is the no-filter entry. officePattern reads the other codes by their
    // position in this list.
    static const std::vector<Office> list = {
        {u8("Gümrükler Genel Müdürlüğü"), 0},
        {u8("Ankara Gümrük ve Muhafaza Başmüdürlüğü"), 6},
        {u8("Bursa Gümrük ve Muhafaza Başmüdürlüğü"), 16},
        {u8("İstanbul Gümrük ve Muhafaza Başmüdürlüğü"), 34},
        {u8("İzmit Gümrük ve Muhafaza Başmüdürlüğü"), 41},
        {u8("İzmir Gümrük ve Muhafaza Başmüdürlüğü"), 35},
        {u8("Mersin Gümrük ve Muhafaza Başmüdürlüğü"), 33},
    };
    return list;
}

QStringList periodYears(int currentYear) {
    QStringList years;
    // Years descend to 2000 inclusive: 2024 gives 25 entries, and a year before 2000 gives an
    // empty list.
    for (int y = currentYear; y >= 2000; --y)
        years << QString::number(y);
    return years;
}

QString periodMarker(int year) {
    // "Tümü" asks for no period at all: a reference without dots is listed too (a dot as the
    // marker would hide it from every listing).
    if (year <= 0)
        return QString();
    // The year's last two digits, zero-padded: 2021 gives ".21." and 2005 gives ".05.".
    return QStringLiteral(".%1.").arg(year % 100, 2, 10, QLatin1Char('0'));
}

namespace {
// The text between the second and the third dot; nullopt when there are fewer than three dots.
template <class View> std::optional<View> yearField(View reference) {
    using Char = typename View::value_type;
    // Steps past the first two dots, then needs a third: "TR.06.21.0300" gives "21",
    // "6098.41.24.8" gives "24", and "TR.06.21" gives nullopt.
    size_t start = 0;
    for (int dots = 0; dots < 2; ++dots) {
        const size_t dot = reference.find(Char('.'), start);
        if (dot == View::npos)
            return std::nullopt;
        start = dot + 1;
    }
    const size_t end = reference.find(Char('.'), start);
    if (end == View::npos)
        return std::nullopt;
    return reference.substr(start, end - start);
}

template <class View> bool inPeriodOf(View reference, View marker) {
    if (marker.empty())
        return true;
    // The marker is ".YY.": the year field must be YY exactly.
    if (marker.size() > 2 && marker.front() == '.' && marker.back() == '.')
        marker = marker.substr(1, marker.size() - 2);
    const std::optional<View> year = yearField(reference);
    // A marker without its surrounding dots is compared to the year field as it stands. A
    // reference with no year field never matches a non-empty marker.
    return year && *year == marker;
}
} // namespace

bool inPeriod(QStringView reference, QStringView marker) {
    // Both texts are read as UTF-16 views, so one template serves both the decoded form and the
    // raw byte form.
    const std::u16string_view r(reinterpret_cast<const char16_t*>(reference.utf16()),
                                static_cast<size_t>(reference.size()));
    const std::u16string_view m(reinterpret_cast<const char16_t*>(marker.utf16()),
                                static_cast<size_t>(marker.size()));
    return inPeriodOf(r, m);
}

bool inPeriod(std::string_view reference, std::string_view marker) {
    return inPeriodOf(reference, marker);
}

QString officePattern(int officeIndex) {
    // An index outside the list also gives "*". Index 1 (code 6) gives "*.*06?*.*".
    if (officeIndex <= 0 || officeIndex >= static_cast<int>(offices().size()))
        return QStringLiteral("*");
    return QStringLiteral("*.*%1?*.*")
        .arg(offices()[static_cast<size_t>(officeIndex)].code, 2, 10, QLatin1Char('0'));
}

QString referencePattern(QStringView refNo) {
    // No reference filter applies when the text's leading number is 0. "123" gives "123*", a
    // prefix match on the whole reference.
    if (leadingNumber(refNo) == 0)
        return QStringLiteral("*");
    return refNo.toString() + u'*';
}

bool passesFilters(QStringView reference, const Filters& filters) {
    // The period test runs first, and a "*" pattern skips wildcardMatch entirely.
    return inPeriod(reference, filters.periodMarker) &&
           (filters.officePattern == u"*" || wildcardMatch(reference, filters.officePattern)) &&
           (filters.referencePattern == u"*" || wildcardMatch(reference, filters.referencePattern));
}

QString codeKey(const gtip::Boxes& boxes) {
    return gtip::dotted(boxes);
}

// ---- Listings ---------------------------------------------------------------------------------

QString comparisonText(QStringView description, QStringView legalBasis) {
    // This is the same layout searchBytes assembles from the raw field bytes before its folded
    // match.
    return QStringLiteral("  ") + description.toString() + u' ' + legalBasis.toString();
}

std::string_view Listing::bytes(int index, Field field) const {
    const Entry& e = entry(index);
    // Offsets index m_data, the bytes the listing was searched over. A field with no data pointer
    // was stored with offset 0.
    return std::string_view(m_data.constData() + e.offset[field], e.length[field]);
}

QString Listing::field(int index, Field f) const {
    return cp1254::decode(bytes(index, f));
}

Record Listing::record(int index) const {
    return {field(index, Reference),   field(index, IssueDate),  field(index, Gtip),
            field(index, Description), field(index, LegalBasis), field(index, StatusField)};
}

// Scans records in file order. Needles found in the raw bytes mark candidate records; every other
// record is passed by skipPlainRecords without being split into fields. Each candidate is then
// checked on its fields (GTİP prefix or folded words), then on the filters. Survivors are stored
// as byte offsets together with their validity.
Listing searchBytes(const QByteArray& data, const QString& fileName, const Query& query,
                    const QDate& cutoff) {
    Listing out;
    out.m_data = data;
    const std::string_view all = view(out.m_data);
    // A period query ignores the office and reference patterns.
    const Filters filters =
        query.kind == Query::Kind::Period
            ? Filters{query.filters.periodMarker, QStringLiteral("*"), QStringLiteral("*")}
            : query.filters;
    // With no office or reference pattern, the period is tested on the raw reference bytes and the
    // reference is never decoded.
    const bool plainPeriod = filters.officePattern == u"*" && filters.referencePattern == u"*";
    const QByteArray marker = cp1254::encode(filters.periodMarker);
    const std::string_view markerBytes = view(marker);

    // Candidates: a record can pass only when an occurrence of a needle lies inside it.
    const QByteArray code = query.kind == Query::Kind::Code ? cp1254::encode(query.code) : QByteArray();
    std::vector<WordNeedle> words;
    // Period listings and an empty code take every record, so no needle guides the skipping.
    bool everyRecord =
        query.kind == Query::Kind::Period || (query.kind == Query::Kind::Code && code.isEmpty());
    size_t codeNext = std::string_view::npos;
    const ExactNeedle codeNeedle(query.kind == Query::Kind::Code ? code.toStdString() : std::string());
    const auto findCode = [&](size_t from) { return codeNeedle.find(all, from); };
    if (query.kind == Query::Kind::Code && !code.isEmpty())
        codeNext = findCode(0);
    if (query.kind == Query::Kind::Words) {
        for (const QString& term : query.terms) {
            WordNeedle w{FoldedNeedle(term, query.folding), FoldedNeedle(longestPiece(term), query.folding),
                         0, false};
            if (w.full.isImpossible())
                continue;
            w.onlyBlanks = w.piece.isEmpty();
            // A term of blanks (or an empty one) occurs in every comparison text.
            if (w.onlyBlanks)
                everyRecord = true;
            else
                w.next = findFolded(all, w.piece);
            words.push_back(std::move(w));
        }
    }
    // The first byte where a needle occurs from here on (npos: none is left).
    const auto nextCandidate = [&] {
        if (query.kind == Query::Kind::Code)
            return codeNext;
        size_t next = std::string_view::npos;
        for (const WordNeedle& w : words)
            next = std::min(next, w.next);
        return next;
    };

    RecordReader reader(out.m_data, fileName);
    std::vector<FieldView> fields;
    QString reference;
    std::string comparison;
    const auto offsetOf = [&](std::string_view b) {
        return b.data() ? static_cast<quint32>(b.data() - out.m_data.constData()) : 0u;
    };
    while (!reader.atEnd()) {
        if (!everyRecord) {
            // Records before the next candidate are passed by their quotes; the rest of the file
            // is still read to the end, so a broken record there is reported.
            const size_t next = nextCandidate();
            reader.skipPlainRecords(kFieldCount, next == std::string_view::npos
                                                     ? std::numeric_limits<qsizetype>::max()
                                                     : static_cast<qsizetype>(next));
            if (reader.atEnd())
                break;
            if (next == std::string_view::npos) {
                if (!reader.skipFields(kFieldCount))
                    break;
                continue;
            }
        }
        if (!reader.readFields(kFieldCount, fields))
            break;
        // end lies just past this record. A needle occurrence before it is inside this record,
        // because the skip stopped at the record holding the next occurrence.
        const size_t end = static_cast<size_t>(reader.position());

        bool candidate = everyRecord;
        if (query.kind == Query::Kind::Code && !code.isEmpty()) {
            // The code needle moves past this record, so later skips aim beyond it. Several
            // occurrences inside one record are consumed together.
            candidate = codeNext < end;
            if (codeNext < end)
                codeNext = findCode(end);
        } else if (query.kind == Query::Kind::Words) {
            for (WordNeedle& w : words) {
                // Every needle inside the record advances, not only the first, so no needle is
                // left pointing behind the reader.
                if (!w.onlyBlanks && w.next < end) {
                    candidate = true;
                    w.next = findFolded(all, w.piece, end);
                }
            }
        }
        if (!candidate)
            continue;

        const std::string_view ref = fields[Reference].bytes;
        // Candidacy is only a hint. The code must still prefix the GTİP field, so code "8471"
        // keeps "8471.30.00" but drops a record that names 8471 only in its description.
        if (query.kind == Query::Kind::Code) {
            const std::string_view g = fields[Gtip].bytes;
            if (g.substr(0, static_cast<size_t>(code.size())) != view(code))
                continue;
        } else if (query.kind == Query::Kind::Words) {
            // Two blanks, description, blank, legal basis, as in comparisonText. The first term
            // whose full needle is found keeps the record.
            comparison.assign("  ");
            comparison.append(fields[Description].bytes);
            comparison.push_back(' ');
            comparison.append(fields[LegalBasis].bytes);
            bool found = false;
            for (const WordNeedle& w : words)
                if ((found = containsFolded(comparison, w.full)))
                    break;
            if (!found)
                continue;
        }
        if (plainPeriod) {
            if (!inPeriod(ref, markerBytes))
                continue;
        } else {
            // The decoded reference buffer is reused from one record to the next.
            reference.resize(0);
            cp1254::decodeInto(ref, reference);
            if (!passesFilters(reference, filters))
                continue;
        }

        Listing::Entry e;
        for (int f = 0; f < kFieldCount; ++f) {
            e.offset[f] = offsetOf(fields[f].bytes);
            e.length[f] = static_cast<quint32>(fields[f].bytes.size());
        }
        // Validity is fixed at search time from the raw bytes. The issue date loses surrounding
        // spaces and tabs first.
        e.validity = validityOf(statusOfBytes(fields[StatusField].bytes),
                                parseDate(trimmed(fields[IssueDate].bytes)), cutoff);
        out.m_entries.push_back(e);
    }
    if (reader.failure().number != 0)
        out.m_failure = reader.failure();
    return out;
}

Listing search(const QString& path, const Query& query, const QDate& cutoff) {
    // A file that cannot be opened gives an empty listing that carries the open failure.
    Result<RecordReader> opened = RecordReader::open(path);
    if (!opened.ok()) {
        Listing empty;
        empty.m_failure = opened.failure;
        return empty;
    }
    return searchBytes(opened.value.data(), path, query, cutoff);
}

Listing readAll(const QString& path, const QDate& cutoff) {
    // A default Query is a period query with an empty marker and "*" patterns, so every record
    // passes.
    return search(path, Query{}, cutoff);
}

QStringList wordByWordTerms(const QString& foldedPhrase) {
    const QStringList terms = splitPhrase(foldedPhrase);
    // One term, or none, gives an empty list.
    return terms.size() > 1 ? terms : QStringList();
}

QString listStart(QStringView description, int maxLength) {
    // Only the start is needed: a long ruling is not collapsed as a whole for one list cell.
    const QString head = description.left(maxLength * 4 + 8).toString().simplified();
    if (head.size() <= maxLength && description.size() <= maxLength * 4 + 8)
        return head;
    return head.left(maxLength).trimmed() + u'…';
}

// ---- List order -------------------------------------------------------------------------------

void ListOrder::sortBy(const Listing& listing, Field field, bool ascending) {
    // Each row's key is built once; then positions are sorted stably. Descending uses c > 0, so
    // equal keys keep their previous order either way. Rows and tags are permuted together to stay
    // paired.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_rows.size());
    for (int entry : m_rows) {
        const QString text = listing.field(entry, field);
        keys.push_back(listTextSortKey(field == Description ? listStart(text) : text));
    }
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = keys[a].compare(keys[b]);
        return ascending ? c < 0 : c > 0;
    });
    std::vector<int> rows;
    std::vector<bool> tags;
    rows.reserve(order.size());
    tags.reserve(order.size());
    for (size_t i : order) {
        rows.push_back(m_rows[i]);
        tags.push_back(m_tags[i]);
    }
    m_rows = std::move(rows);
    m_tags = std::move(tags);
}

void ListOrder::fill(const Listing& listing, bool showRepealed) {
    clear();
    m_shown = showRepealed;
    // Runs from the last entry to the first, giving reverse file order. m_repealed collects every
    // repealed index even when those rows are not shown.
    for (int i = listing.size() - 1; i >= 0; --i) {
        const bool repealed = listing.repealed(i);
        if (repealed)
            m_repealed.push_back(i);
        if (!repealed || showRepealed) {
            m_rows.push_back(i);
            m_tags.push_back(repealed);
        }
    }
}

// m_shown is left as it is; fill sets it again.
void ListOrder::clear() {
    m_rows.clear();
    m_tags.clear();
    m_repealed.clear();
}

void ListOrder::hideRepealed() {
    if (!m_shown)
        return;
    m_shown = false;
    // Compacts in place, keeping the order of the remaining rows. Nothing happens when repealed
    // rows are already hidden.
    size_t kept = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_tags[i])
            continue;
        m_rows[kept] = m_rows[i];
        m_tags[kept] = false;
        ++kept;
    }
    m_rows.resize(kept);
    m_tags.resize(kept);
}

void ListOrder::showRepealed() {
    if (m_shown)
        return;
    m_shown = true;
    // The repealed rows return at the end, in m_repealed's reverse file order, not at positions
    // from an earlier sortBy. After hideRepealed no tagged row remains, so none appears twice.
    for (int i : m_repealed) {
        m_rows.push_back(i);
        m_tags.push_back(true);
    }
}

} // namespace velora::btb
