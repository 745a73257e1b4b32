#include "search/legislation_search.h"

#include "collections/collection_config.h"
#include "collections/collection_files.h"
#include "core/codepage.h"
#include "core/folded_search.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/record_lines.h"
#include "core/shown_date.h"
#include "core/text_rules.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <string>
#include <unordered_set>

namespace velora {

namespace {

QString u(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Where each of the eight sources lives and what the search says about it.
struct SourceInfo {
    QString listFile;            // single-file source: stored path of the file
    QString folder;              // indexed source: category folder (stored path ending in "\")
    int fieldCount = 0;          // fields per record
    int firstFieldCount = 0;     // fields per record in the file of the index's first line
    QString missingText;         // the list or the index is missing
    QString categoryMissingText; // a category file is missing (followed by CR LF name.dll)
    QString startText;           // progress at the start; per category: + " (" + name + ")"
    QString folderLabel;         // "Klasör" column; with a category: + " (" + name + ")"
    QString sourceLabel;         // favourites' kind; with a category: + name
    int subjectField = 0;        // the field shown as "Konu"
    // Fields (1-based) making the search text, each after a blank; a negative number is appended
    // without the blank.
    std::vector<int> searchFields;
};

SourceInfo makeSource(int source) {
    SourceInfo s;
    auto indexed = [&s](CollectionKind kind) {
        const CollectionConfig& config = collectionConfig(kind);
        s.folder = config.categoryFolder;
        s.fieldCount = config.fieldCount;
        s.firstFieldCount = config.firstCategoryFieldCount;
        s.sourceLabel = config.favouriteSource;
    };
    const CollectionConfig& yekleri = collectionConfig(CollectionKind::YEkleri);
    switch (source) {
    case 1:
        s.subjectField = 2;
        s.listFile = yekleri.sources.at(2).file; // "Kanunlar.dll"
        s.fieldCount = s.firstFieldCount = 4;
        s.missingText = u(u"Kanun dosyası bulunamadı.");
        s.startText = u(u"Kanunlarda aranıyor.");
        s.folderLabel = u(u"1 Kanunlarda");
        s.sourceLabel = u(u"Kanunlar");
        s.searchFields = {2, 1, 3, 4};
        break;
    case 2:
        s.subjectField = 3;
        indexed(CollectionKind::Khk);
        s.missingText = u(u"Bkk index dosyası bulunamadı.");
        s.categoryMissingText = u(u"Bkk dosyası bulunamadı.");
        s.startText = u(u"K.H.K ve B.K.K aranıyor.");
        s.folderLabel = u(u"2 K.H.K, Tüzük ve B.K.K'lerde");
        s.searchFields = {2, 3, -5};
        break;
    case 3:
        s.subjectField = 1;
        s.listFile = u(u"Yönetmelikler.dll");
        s.fieldCount = s.firstFieldCount = 3;
        s.missingText = u(u"Yönetmelik dosyası bulunamadı.");
        s.startText = u(u"Yönetmeliklerde aranıyor.");
        s.folderLabel = u(u"3 Yönetmeliklerde");
        s.sourceLabel = u(u"Yönetmelikler");
        s.searchFields = {2, 1, 3};
        break;
    case 4:
        s.subjectField = 2;
        s.listFile = yekleri.sources.at(1).file; // the 2009 regulation's annex list
        s.fieldCount = s.firstFieldCount = 4;
        s.missingText = u(u"Yönetmelik ekleri dosyası bulunamadı.");
        s.startText = u(u"Gümrük yönetmeliği eklerinde aranıyor.");
        s.folderLabel = u(u"4 Yönetmelik Eklerinde");
        s.sourceLabel = u(u"Gümrük Yönetmeliği - Yönetmelik Ekleri");
        s.searchFields = {2, 4};
        break;
    case 5:
        s.subjectField = 2;
        indexed(CollectionKind::Teblig);
        s.missingText = u(u"Tebliğ index dosyası bulunamadı.");
        s.categoryMissingText = u(u"Tebliğ dosyası bulunamadı.");
        s.startText = u(u"Tebliğlerde Aranıyor.");
        s.folderLabel = u(u"5 Tebliğlerde");
        s.searchFields = {1, 2, 3};
        break;
    case 6:
        s.subjectField = 2;
        indexed(CollectionKind::Ticaret);
        s.missingText = u(u"Ticaret index dosyası bulunamadı.");
        s.categoryMissingText = u(u"Ticaret dosyası bulunamadı.");
        s.startText = u(u"Dış Ticaret Aranıyor.");
        s.folderLabel = u(u"6 Dış Ticaret Mevzuatında");
        s.searchFields = {2, 3};
        break;
    case 7:
        s.subjectField = 3;
        indexed(CollectionKind::Genelge);
        s.missingText = u(u"Genelgeler index dosyası bulunamadı.");
        s.categoryMissingText = u(u"Genelge dosyası bulunamadı.");
        s.startText = u(u"Genelgeler Aranıyor.");
        s.folderLabel = u(u"7 Genelgelerde");
        s.searchFields = {2, 3, 4};
        break;
    case 8:
        s.subjectField = 7;
        indexed(CollectionKind::Tasarruflu);
        s.missingText = u(u"Tasarruflu Yazılar index dosyası bulunamadı.");
        s.categoryMissingText = u(u"Tasarruflu yazılar dosyası bulunamadı.");
        s.startText = u(u"Tasarruflu Yazılar Aranıyor.");
        s.folderLabel = u(u"8 Tasarruflu Yazılarda");
        s.searchFields = {5, 6, 7};
        break;
    default:
        break;
    }
    return s;
}

const SourceInfo& sourceInfo(int source) {
    static const std::vector<SourceInfo> all = [] {
        std::vector<SourceInfo> v;
        for (int s = 0; s <= 8; ++s)
            v.push_back(makeSource(s));
        return v;
    }();
    return all.at(static_cast<size_t>(source));
}

const QString& dash() {
    static const QString d = QStringLiteral("-");
    return d;
}

std::atomic<bool> g_byteScan{true};

// A file of the search, read whole; each file is opened once and its absence told by the open.
Result<RecordReader> openSource(const QString& path) {
    if (path.isEmpty()) // a stored path reaching out of the data root
        return {RecordReader(), Failure{ErrFileNotFound, path, 0, QString()}};
    return RecordReader::open(path);
}

// Missing, or a folder where the file should be: the source's "not found" message, not a fault.
bool isMissing(const Result<RecordReader>& opened) {
    return opened.failure &&
           (opened.failure->number == ErrFileNotFound || QFileInfo(opened.failure->file).isDir());
}

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString orDash(const QString& value) {
    return value.isEmpty() ? dash() : value;
}

QString xlsMarker(const QString& path) {
    return path.endsWith(QLatin1String("xls")) ? QStringLiteral("xls") : QString();
}

// The message of a file that could not be read whole: named as the user knows it (`shown`), and
// carrying the failure with the file's path under the data root.
SearchMessage faultMessage(const QString& shown, const QString& storedPath, Failure failure) {
    QString text = u(u"Hata Oluştu.. (") + shown + u(u")\r\n") + failure.description + u(u" (Hata #") +
                   QString::number(failure.number);
    if (failure.line > 0)
        text += u(u", satır ") + QString::number(failure.line);
    failure.file = storedPath;
    return {text + u')', MessageIcon::Error, QStringLiteral("Hata"), std::move(failure)};
}

} // namespace

// ---- Query ----------------------------------------------------------------------------------

SearchQuery normaliseQuery(const QString& typed) {
    SearchQuery q;
    if (typed.trimmed().isEmpty()) {
        q.problem = SearchQuery::Problem::Blank;
        return q;
    }
    QString text = typed;
    text.replace(u'İ', u'i').replace(u'I', u'ı').replace(u'/', u'-');
    if (text.contains(u'-')) {
        text += u'-';
        const qsizetype first = text.indexOf(u'-');
        const qsizetype second = text.indexOf(u'-', first + 1);
        const QStringView piece = QStringView(text).mid(first + 1, second - first - 1);
        if (piece.isEmpty()) {
            q.problem = SearchQuery::Problem::MissingNumber;
            return q;
        }
        if (piece.size() == 1 && piece.at(0) >= u'0' && piece.at(0) <= u'9')
            text = text.left(first) + u(u"-0") + piece.at(0);
    }
    if (text.endsWith(u'-'))
        text.chop(1);
    q.text = turkishFold(text);
    q.typed = turkishFold(typed);
    return q;
}

QStringList SearchQuery::forms() const {
    QStringList out{text};
    if (!typed.isEmpty() && typed != text)
        out << typed;
    return out;
}

QString documentKey(const QString& path) {
    QString key = path.trimmed();
    // Composition needs a combining mark (U+0300 and up); text of the code page holds none, so
    // most paths skip the costly normalisation.
    if (std::any_of(key.cbegin(), key.cend(), [](QChar c) { return c.unicode() >= 0x300; }))
        key = key.normalized(QString::NormalizationForm_C);
    key.replace(u'/', u'\\');
    // Windows, where the tree comes from, pairs "I" with "i"; Turkish pairs "İ" with "i" too.
    key.replace(u'İ', u'i');
    return key.toCaseFolded();
}

SearchMessage queryProblemMessage(SearchQuery::Problem problem) {
    switch (problem) {
    case SearchQuery::Problem::Blank:
        return {
            u(u"Lütfen aranacak kelimeleri giriniz."), MessageIcon::Information, QStringLiteral("Hata"), {}};
    case SearchQuery::Problem::MissingNumber:
        return {u(u"Lütfen yıldan sonra sayı giriniz..."), MessageIcon::Information, {}, {}};
    case SearchQuery::Problem::None:
        break;
    }
    return {};
}

QStringList searchAreaItems() {
    return {u(kAllItem),
            QStringLiteral("Kanunlar"),
            u(u"İlgili Diğer Kararlar"),
            u(u"Yönetmelikler ve Güm.Yön.Ekleri"),
            u(u"Tebliğler ve Dış Ticaret Mevzuatı"),
            QStringLiteral("Genelgeler"),
            u(u"Tasarruflu Yazılar")};
}

QStringList searchColumnHeaders() {
    return {QStringLiteral("Konu"), QStringLiteral("Tarih"), QStringLiteral("No"), u(u"Yön Mad."),
            u(u"Klasör")};
}

QString searchSummary(int rowCount) {
    if (rowCount > 0)
        return u(u"Arama tamalandı. Toplam ") + QString::number(rowCount) + u(u" sonuç bulundu.");
    return QStringLiteral("Arama sonucu bulunamadı");
}

void detail::setLegislationByteScan(bool on) {
    g_byteScan = on;
}

// ---- The search -----------------------------------------------------------------------------

struct LegislationSearch::Impl {
    std::vector<FoldedNeedle> needles; // one per form of the query; a record holding any is a hit
    // Per form, the longest part without a blank. Fields meet at blanks in a search text, so a
    // record can hold a form only where its raw bytes hold that part: the scan looks at a record's
    // search text only when the file's bytes hold one of the parts inside it.
    std::vector<FoldedNeedle> pieces;
    // The document key of every row listed so far: a row naming a listed document is left out
    // (one document reachable from two areas is listed once).
    QSet<QString> documents;
    // The same, by the source and the raw bytes of the field naming the document: a frequent word
    // finds one document under many records, and those are passed over before anything is decoded.
    std::unordered_set<std::string> listedRaw;
    std::string rawKey; // reused from record to record
    FoldedNeedle repealed{u"mülga"};
    std::string text; // the record's search text (raw bytes), reused from record to record
    std::vector<FieldView> fields;
    QString decoded[7];

    bool impossible() const {
        for (const FoldedNeedle& n : needles)
            if (!n.isImpossible())
                return false;
        return true;
    }
    bool matches(std::string_view text) const {
        for (const FoldedNeedle& n : needles)
            if (!n.isImpossible() && containsFolded(text, n))
                return true;
        return false;
    }
    // Per piece, where it was found next in the file being read (kUnlooked before the first
    // look): each piece is looked for again only once the reading has passed it, so a frequent
    // piece does not make a rare one scan the rest of the file again and again.
    static constexpr size_t kUnlooked = std::string_view::npos - 1;
    std::vector<size_t> pieceAt;
    void startFile() { pieceAt.assign(pieces.size(), kUnlooked); }
    // Where the next part of any form starts at or after `from` (npos when none). `from` only
    // grows within a file.
    size_t nextPiece(std::string_view bytes, size_t from) {
        size_t best = std::string_view::npos;
        for (size_t i = 0; i < pieces.size(); ++i) {
            size_t& at = pieceAt[i];
            if (at == kUnlooked || (at != std::string_view::npos && at < from))
                at = findFolded(bytes, pieces[i], from);
            best = std::min(best, at);
        }
        return best;
    }
    bool record(int source, int fieldCount, const QString& folder, const QString& sourceLabel,
                SearchSink& sink);
    bool piecesUsable() const {
        for (const FoldedNeedle& p : pieces)
            if (p.isEmpty())
                return false;
        return !pieces.empty();
    }
};

LegislationSearch::LegislationSearch(QString dataRoot, QString searchString, const std::atomic<bool>* cancel)
    : LegislationSearch(std::move(dataRoot), QStringList{std::move(searchString)}, cancel) {}

LegislationSearch::LegislationSearch(QString dataRoot, QStringList searchStrings,
                                     const std::atomic<bool>* cancel, Folding folding)
    : m_root(std::move(dataRoot)), m_forms(std::move(searchStrings)), m_cancel(cancel),
      m_impl(std::make_shared<Impl>()) {
    for (const QString& form : std::as_const(m_forms)) {
        m_impl->needles.emplace_back(form, folding);
        QStringView longest;
        for (QStringView part : QStringView(form).split(u' '))
            if (part.size() > longest.size())
                longest = part;
        m_impl->pieces.emplace_back(longest, folding);
    }
}

LegislationSearch::LegislationSearch(QString dataRoot, const SearchQuery& query,
                                     const std::atomic<bool>* cancel)
    : LegislationSearch(std::move(dataRoot), query.forms(), cancel, query.folding) {}

void LegislationSearch::run(int choice, SearchSink& sink) {
    if (choice >= 1 && choice <= kAreaCount) {
        searchArea(choice, sink);
        return;
    }
    for (int area = 1; area <= kAreaCount && !cancelled(); ++area)
        searchArea(area, sink);
}

void LegislationSearch::searchArea(int area, SearchSink& sink) {
    switch (area) {
    case 1:
        searchFileSource(1, sink);
        break;
    case 2:
        searchIndexedSource(2, sink);
        break;
    case 3:
        if (searchFileSource(3, sink))
            searchFileSource(4, sink);
        break;
    case 4:
        if (searchIndexedSource(5, sink))
            searchIndexedSource(6, sink);
        break;
    case 5:
        searchIndexedSource(7, sink);
        break;
    case 6:
        searchIndexedSource(8, sink);
        break;
    default:
        break;
    }
}

bool LegislationSearch::searchFileSource(int source, SearchSink& sink) {
    const SourceInfo& info = sourceInfo(source);
    Result<RecordReader> opened = openSource(resolvePath(m_root, info.listFile));
    if (isMissing(opened)) {
        sink.message({info.missingText, MessageIcon::None, {}, {}});
        return false;
    }
    sink.progress(info.startText);
    return scanFile(source, opened, info.listFile, info.listFile, QString(), info.fieldCount, sink);
}

bool LegislationSearch::searchIndexedSource(int source, SearchSink& sink) {
    const SourceInfo& info = sourceInfo(source);
    const QString indexPath = info.folder + QStringLiteral("index.dll");
    const QString resolvedIndex = resolvePath(m_root, indexPath);
    if (!isFile(resolvedIndex)) {
        sink.message({info.missingText, MessageIcon::None, {}, {}});
        return false;
    }
    sink.progress(info.startText);
    Result<RecordReader> opened = RecordReader::open(resolvedIndex);
    if (!opened.ok()) {
        sink.message(faultMessage(indexPath, indexPath, *opened.failure));
        return false;
    }
    RecordReader& index = opened.value;
    PathResolver resolver(m_root);
    QString name;
    bool first = true;
    while (!index.atEnd() && !cancelled()) {
        if (!index.readLine(name)) {
            sink.message(faultMessage(indexPath, indexPath, index.failure()));
            return false;
        }
        const int fieldCount = first ? info.firstFieldCount : info.fieldCount;
        first = false;
        sink.progress(info.startText + u(u" (") + name + u')');
        const QString shownName = name + QStringLiteral(".dll");
        const QString stored = info.folder + shownName;
        Result<RecordReader> file =
            isPlainName(name) ? RecordReader::openStored(resolver, stored) : openSource(QString());
        if (isMissing(file)) {
            sink.message({info.categoryMissingText + u(u"\r\n") + shownName, MessageIcon::None, {}, {}});
            continue;
        }
        if (!scanFile(source, file, stored, shownName, name, fieldCount, sink))
            return false;
    }
    return true;
}

namespace {

// A field as the results list shows it: a date in the form users read it.
QString shownText(const FieldView& field) {
    return field.kind == FieldView::Kind::Date ? shownRecordDate(field.date) : field.text();
}

void appendFieldBytes(std::string& out, const FieldView& field) {
    if (field.kind == FieldView::Kind::Date) {
        const QByteArray text = cp1254::encode(shownText(field));
        out.append(text.constData(), static_cast<size_t>(text.size()));
    } else {
        out.append(field.bytes);
    }
}

// The field (0-based) naming each source's document, and the folder written before it.
int documentField(int source) {
    static const int field[] = {0, 2, 3, 1, 3, 2, 2, 3, 5};
    return field[source];
}

QString documentPrefix(int source) {
    switch (source) {
    case 4: {
        const QString& list = sourceInfo(4).listFile;
        return list.left(list.lastIndexOf(u'\\') + 1);
    }
    case 7:
        return collectionConfig(CollectionKind::Genelge).pathPrefix;
    case 8:
        return collectionConfig(CollectionKind::Tasarruflu).pathPrefix;
    default:
        return {};
    }
}

bool isPrimaryLetter(const FieldView& flag) {
    if (flag.bytes == "1")
        return true;
    return fieldNumber(flag.text()) == 1;
}

} // namespace

// Matches the record just read (d.fields) and reports its row when it is a hit.
bool LegislationSearch::Impl::record(int source, int fieldCount, const QString& folder,
                                     const QString& sourceLabel, SearchSink& sink) {
    const SourceInfo& info = sourceInfo(source);
    Impl& d = *this;
    // Letters filed under several categories are found once, by their primary copy.
    if (source == 8 && !isPrimaryLetter(d.fields[0]))
        return false;
    d.text.clear();
    for (int f : info.searchFields) {
        const int index = (f < 0 ? -f : f) - 1;
        if (f > 0)
            d.text.push_back(' ');
        if (index < fieldCount)
            appendFieldBytes(d.text, d.fields[static_cast<size_t>(index)]);
    }
    if (!d.matches(d.text))
        return false;

    // The document first: a row naming a listed document is left out before the rest of its
    // fields are decoded (a frequent word finds one document under many records).
    const FieldView& named = d.fields[static_cast<size_t>(documentField(source))];
    // The key follows from the source and the field's bytes alone, unless the field reads as a date.
    const bool byRaw = named.kind != FieldView::Kind::Date && !named.bytes.empty();
    if (byRaw) {
        d.rawKey.assign(1, static_cast<char>(source));
        d.rawKey.append(named.bytes);
        if (d.listedRaw.contains(d.rawKey))
            return false;
    }
    const QString path = documentPrefix(source) + shownText(named);
    const QString key = documentKey(path);
    if (!key.isEmpty() && d.documents.contains(key)) {
        if (byRaw)
            d.listedRaw.insert(d.rawKey);
        return false;
    }
    QString* v = d.decoded;
    for (int i = 0; i < fieldCount && i < 7; ++i)
        v[i] = shownText(d.fields[static_cast<size_t>(i)]);

    SearchHit hit;
    hit.source = source;
    QString* c = hit.columns;
    hit.sourceLabel = sourceLabel;
    hit.path = path;
    hit.opener = xlsMarker(path);
    switch (source) {
    case 1:
        c[0] = v[1], c[1] = dash(), c[2] = v[0], c[3] = dash();
        hit.opener = v[3];
        break;
    case 2:
        c[0] = v[2], c[1] = orDash(v[0]), c[2] = orDash(v[1]), c[3] = dash();
        break;
    case 3:
        c[0] = v[0], c[1] = dash(), c[2] = dash(), c[3] = dash();
        hit.opener = v[2];
        break;
    case 4:
        c[0] = v[1], c[1] = dash(), c[2] = v[0], c[3] = v[2];
        break;
    case 5:
        c[0] = v[1], c[1] = dash(), c[2] = orDash(v[0]), c[3] = dash();
        break;
    case 6:
        c[0] = v[1], c[1] = dash(), c[2] = v[0], c[3] = dash();
        break;
    case 7:
        c[0] = v[2], c[1] = v[0], c[2] = v[1], c[3] = dash();
        break;
    case 8: {
        const bool restricted = v[5].endsWith(u(u"HÖ.doc"));
        c[0] = restricted ? v[6] + u(u"  ") : v[6];
        c[1] = v[3], c[2] = v[4], c[3] = dash();
        break;
    }
    default:
        break;
    }
    c[4] = folder;
    if (containsFolded(d.fields[static_cast<size_t>(info.subjectField - 1)].bytes, d.repealed))
        hit.colour = HitColour::Grey;
    else if (source == 8 && v[5].contains(u(u"HÖ.doc")))
        hit.colour = HitColour::DarkRed;
    if (!key.isEmpty()) {
        d.documents.insert(key);
        if (byRaw)
            d.listedRaw.insert(d.rawKey);
    }
    sink.hit(std::move(hit));
    return true;
}

bool LegislationSearch::scanFile(int source, Result<RecordReader>& opened, const QString& storedPath,
                                 const QString& shownName, const QString& category, int fieldCount,
                                 SearchSink& sink) {
    const SourceInfo& info = sourceInfo(source);
    Impl& d = *m_impl;
    if (!opened.ok()) {
        sink.message(faultMessage(shownName, storedPath, *opened.failure));
        return false;
    }
    RecordReader& reader = opened.value;
    const bool impossible = d.impossible();
    // The same for every row of the file (shared, not copied, by each row).
    const QString folder =
        category.isEmpty() ? info.folderLabel : info.folderLabel + u(u" (") + category + u')';
    const QString sourceLabel = category.isEmpty() ? info.sourceLabel : info.sourceLabel + category;
    const std::string_view bytes(reader.data().constData(), static_cast<size_t>(reader.data().size()));
    const std::string_view content = bytes.substr(0, static_cast<size_t>(reader.contentEnd()));
    // A record can hold a form only where the raw bytes hold its longest blank-free piece: fields
    // meet at blanks in the search text. Not so for the first decree file (f3 and f5 meet without
    // a blank) nor for date fields (searched as their shown text, not as their bytes).
    const bool byPieces = g_byteScan.load(std::memory_order_relaxed) && !impossible && d.piecesUsable() &&
                          !(source == 2 && fieldCount >= 5);
    d.startFile();
    if (byPieces && linesAreRecords(content, fieldCount)) {
        // Every line is a record (and none is a date or can be broken): only the lines holding a
        // piece are read.
        for (size_t at = d.nextPiece(content, 0); at != std::string_view::npos;) {
            if (cancelled())
                return false;
            // The record is the line holding the piece: it starts after the line end before it.
            const size_t before = at == 0 ? std::string_view::npos : content.rfind('\n', at - 1);
            reader.seekRecord(before == std::string_view::npos ? 0 : static_cast<qsizetype>(before + 1));
            if (!reader.readFields(fieldCount, d.fields)) {
                sink.message(faultMessage(shownName, storedPath, reader.failure()));
                return false;
            }
            m_hits += d.record(source, fieldCount, folder, sourceLabel, sink);
            at = d.nextPiece(content, static_cast<size_t>(reader.position()));
        }
        return true;
    }
    const bool skipAhead = byPieces && bytes.find('#') == std::string_view::npos;
    size_t nextPiece = skipAhead ? d.nextPiece(bytes, 0) : 0;
    while (!reader.atEnd()) {
        if (cancelled())
            return false;
        if (!reader.readFields(fieldCount, d.fields)) {
            sink.message(faultMessage(shownName, storedPath, reader.failure()));
            return false;
        }
        if (impossible)
            continue;
        if (skipAhead) {
            const auto end = static_cast<size_t>(reader.position());
            if (nextPiece == std::string_view::npos || nextPiece >= end)
                continue;
            nextPiece = d.nextPiece(bytes, end);
        }
        m_hits += d.record(source, fieldCount, folder, sourceLabel, sink);
    }
    return true;
}

namespace {
SearchRunResult collectRun(LegislationSearch& search, int choice) {
    struct Collect : SearchSink {
        SearchRunResult result;
        void progress(const QString& text) override { result.progress << text; }
        void hit(SearchHit&& hit) override { result.hits.push_back(std::move(hit)); }
        void message(const SearchMessage& message) override { result.messages.push_back(message); }
    } sink;
    search.run(choice, sink);
    return std::move(sink.result);
}
} // namespace

SearchRunResult runLegislationSearch(const QString& dataRoot, const QString& searchString, int choice) {
    LegislationSearch search(dataRoot, searchString);
    return collectRun(search, choice);
}

SearchRunResult runLegislationSearch(const QString& dataRoot, const SearchQuery& query, int choice) {
    LegislationSearch search(dataRoot, query);
    return collectRun(search, choice);
}

} // namespace velora
