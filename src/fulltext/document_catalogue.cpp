/*
 * Lists every document of a data tree for the full-text index. It first runs the legislation title
 * search over all areas with an empty text and turns each hit into an entry. It then walks the
 * Dosyalar folder for files with a known suffix. byPath keeps the first entry seen for each
 * relative path, so a recorded document never reappears as a bare file. Area numbers map to
 * display names through areaName.
 */
#include "fulltext/document_catalogue.h"

#include "core/paths.h"
#include "search/legislation_search.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velora::fulltext {

namespace {

// Collects every record of every source: the title search with an empty text lists them all.
class CollectSink : public SearchSink {
public:
    // The vector is held by reference and must outlive the sink.
    explicit CollectSink(std::vector<SearchHit>& hits) : m_hits(hits) {}
    void progress(const QString&) override {}
    void hit(SearchHit&& hit) override { m_hits.push_back(std::move(hit)); }
    void message(const SearchMessage&) override {} // a missing list simply names no documents

private:
    std::vector<SearchHit>& m_hits;
};

const QStringList& documentSuffixes() {
    static const QStringList s{u"doc"_s, u"docx"_s, u"rtf"_s,  u"xls"_s, u"xlsx"_s,
                               u"pdf"_s, u"htm"_s,  u"html"_s, u"odt"_s};
    return s;
}

QString valueOrEmpty(const QString& v) {
    const QString t = v.trimmed();
    // A lone dash in a record column means no value.
    return t == u"-" ? QString() : t;
}

// Title of a document that no record names.
std::pair<int, QString> areaAndTitleOfFile(const QString& relative) {
    const QString base = QFileInfo(relative).completeBaseName();
    if (relative.contains(u"/İzahname/"_s, Qt::CaseInsensitive) ||
        relative.contains(u"/Izahname/"_s, Qt::CaseInsensitive)) {
        // Only a base name of one or two digits is a chapter: "Dosyalar/Izahname/AB
        // Aciklama/7.pdf" gives "Fasıl 07 AB Açıklama Notları". Any other name under that folder
        // keeps its base name as title in the notes area.
        static const QRegularExpression chapter(u"^(\\d{1,2})$"_s);
        const auto m = chapter.match(base);
        if (m.hasMatch()) {
            const QString nn = m.captured(1).rightJustified(2, u'0');
            if (relative.contains(u"AB Aciklama"_s, Qt::CaseInsensitive))
                return {kNotesArea, u"Fasıl %1 AB Açıklama Notları"_s.arg(nn)};
            return {kNotesArea, u"Fasıl %1 İzahnamesi"_s.arg(nn)};
        }
        return {kNotesArea, base};
    }
    return {kOtherArea, base};
}

} // namespace

QString areaName(int area) {
    static const QStringList names{u"(Tümü)"_s,
                                   u"Kanunlar"_s,
                                   u"K.H.K, Tüzük ve B.K.K"_s,
                                   u"Yönetmelikler"_s,
                                   u"Yönetmelik Ekleri"_s,
                                   u"Tebliğler"_s,
                                   u"Dış Ticaret Mevzuatı"_s,
                                   u"Genelgeler"_s,
                                   u"Tasarruflu Yazılar"_s,
                                   u"İzahnameler"_s,
                                   u"Diğer Belgeler"_s};
    // QStringList::value gives an empty string for an area outside 0–10.
    return names.value(area);
}

QStringList areaItems() {
    QStringList items;
    for (int a = kAnyArea; a <= kLastArea; ++a)
        items << areaName(a);
    return items;
}

// Beyond the resolver's rule, a document named by an absolute or drive path is not indexed: it
// could only be found inside the tree by accident of the name.
bool staysInsideDataRoot(const QString& storedPath) {
    // Rejects an empty path, one starting with either slash, and a drive form such as "C:x", whose
    // second character is a colon.
    if (storedPath.isEmpty() || storedPath.startsWith(u'/') || storedPath.startsWith(u'\\') ||
        (storedPath.size() >= 2 && storedPath[1] == u':'))
        return false;
    return staysInsideRoot(storedPath);
}

std::vector<CatalogueEntry> documentCatalogue(const QString& dataRoot, const std::atomic<bool>* cancel) {
    const QString root = dataRoot.endsWith(u'/') ? dataRoot : dataRoot + u'/';
    std::vector<CatalogueEntry> entries;
    QHash<QString, size_t> byPath; // real relative path → entry

    std::vector<SearchHit> hits;
    CollectSink sink(hits);
    // The cancel flag is also passed to the search, and it is checked again for each hit below.
    LegislationSearch(root, QString(), cancel).run(kAllAreas, sink);
    for (const SearchHit& hit : hits) {
        if (cancel && cancel->load())
            break;
        CatalogueEntry e;
        e.title = hit.subject().trimmed();
        e.number = valueOrEmpty(hit.columns[SearchHit::Number]);
        e.date = valueOrEmpty(hit.columns[SearchHit::Date]);
        e.area = hit.source;
        // A refused entry is still listed, with the stored path in forward slashes and the reason,
        // and no resolution is attempted.
        if (!staysInsideDataRoot(hit.path)) {
            e.path = QString(hit.path).replace(u'\\', u'/');
            e.refused = u"the path leaves the data root"_s;
        } else {
            const QString real = resolvePath(root, hit.path);
            // The resolved path is made relative by cutting the root prefix; a result outside the
            // root falls back to the stored path with forward slashes.
            e.path = real.startsWith(root) ? real.mid(root.size()) : QString(hit.path).replace(u'\\', u'/');
        }
        // Two records naming one file give one entry, the first.
        if (byPath.contains(e.path))
            continue;
        byPath.insert(e.path, entries.size());
        entries.push_back(std::move(e));
    }

    const QString files = resolvePath(root, u"Dosyalar"_s);
    QDirIterator it(files, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext()) {
        const QString path = it.next();
        // The suffix test ignores case, so "Report.PDF" counts; symbolic links are skipped even
        // when their name qualifies.
        if (!documentSuffixes().contains(it.fileInfo().suffix().toLower()) || it.fileInfo().isSymLink())
            continue;
        found << path.mid(root.size());
    }
    found.sort(); // the same order on every file system
    for (const QString& relative : std::as_const(found)) {
        if (byPath.contains(relative))
            continue;
        CatalogueEntry e;
        e.path = relative;
        std::tie(e.area, e.title) = areaAndTitleOfFile(relative);
        byPath.insert(e.path, entries.size());
        entries.push_back(std::move(e));
    }
    return entries;
}

} // namespace velora::fulltext
