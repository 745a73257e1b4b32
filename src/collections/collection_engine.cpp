/*
 * Keeps the entries and filter states of one collection view, driven by its CollectionConfig. A
 * caller runs openCategories once, chooses a category position and filter selections, then reload
 * reads each chosen category file, passes every record through addRecord, rebuilds the filter item
 * lists and sorts; the YEkleri collection instead reads one source file through loadSource.
 * m_entries is what the list shows, while m_setAside keeps every repealed or official-use entry so
 * toggleSetAside can add or remove them without rereading files. The header sort column and
 * direction persist across reloads and are reapplied by applySort.
 */
#include "collections/collection_engine.h"

#include "collections/collection_files.h"
#include "collections/collection_sort.h"
#include "collections/list_text_order.h"
#include "core/paths.h"
#include "core/text_rules.h"
#include "shell/document_opener.h"

#include <QSet>
#include <algorithm>
#include <numeric>

namespace velora {

namespace {

// A function-local static, so the "(Tümü)" text is converted once and shared by reference.
const QString& allItem() {
    static const QString text = QString::fromUtf16(kAllItem);
    return text;
}

// Filter value meaning "every value".
const QString& anyValue() {
    // reload uses this for a filter left on "(Tümü)", and addRecord then skips that filter's
    // comparison.
    static const QString text = QStringLiteral("*");
    return text;
}

const QString& officialUseSuffix() {
    // Matched with QString::endsWith's default case-sensitive comparison.
    static const QString text = QString::fromUtf16(u"HÖ.doc");
    return text;
}

// Sorts `entries` by precomputed keys, stable, ascending or descending.
void sortByKeys(std::vector<CollectionEntry>& entries, std::vector<QCollatorSortKey>& keys, bool descending) {
    // An index vector is sorted, so the keys stay aligned with the original positions and each
    // entry is moved only once afterwards.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Descending swaps the operands rather than negating, so equal keys keep their original
        // order in both directions.
        return descending ? keys[b].compare(keys[a]) < 0 : keys[a].compare(keys[b]) < 0;
    });
    std::vector<CollectionEntry> sorted;
    sorted.reserve(entries.size());
    for (size_t i : order)
        sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

} // namespace

CollectionEngine::CollectionEngine(const CollectionConfig& config, QString dataRoot)
    : m_config(config), m_dataRoot(std::move(dataRoot)) {
    // Fixed filters get "(Tümü)" plus their items now, because rebuildFilters never touches them.
    m_filters.resize(config.filters.size());
    for (size_t i = 0; i < config.filters.size(); ++i) {
        if (config.filters[i].order == ValueOrder::Fixed)
            m_filters[i].items = QStringList{allItem()} + config.filters[i].fixedItems;
    }
    // The headers are a copy, so loadSource can rename columns 1 and 2 per source without touching
    // the shared configuration.
    for (const ColumnSpec& column : config.columns)
        m_headers << column.header;
    // Letters list official-use letters from the start; elsewhere repealed entries start hidden.
    m_setAsideShown = config.setAside == SetAsideRule::OfficialUse;
}

void CollectionEngine::openCategories() {
    // Item 0 is "(Tümü)" with index position -1; m_indexPositions runs parallel to m_categoryItems
    // and records each name's line in the index file. Example: index [B, A] sorted alphabetically
    // gives items [(Tümü), A, B] and positions [-1, 1, 0].
    m_categoryItems = QStringList{allItem()};
    m_indexPositions = {-1};
    // Only index.value is used; the list is built from whatever names it holds.
    Result<QStringList> index = readCategoryIndex(m_config, m_dataRoot);
    std::vector<int> order(index.value.size());
    std::iota(order.begin(), order.end(), 0);
    if (m_config.alphabeticalCategories) {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(index.value.size());
        for (const QString& name : index.value)
            keys.push_back(listTextSortKey(name));
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    }
    for (int i : order) {
        m_categoryItems << index.value.at(i);
        m_indexPositions.push_back(i);
    }
}

int CollectionEngine::findCategory(const QString& name) const {
    // Position 0 is "(Tümü)"; -1 means the name is not listed.
    const qsizetype at = m_categoryItems.indexOf(name);
    return at < 0 ? -1 : int(at);
}

void CollectionEngine::setFilterSelection(int filter, int index) {
    // Only the filter number is checked; reload treats a selection below 1 or past the items as
    // "every value".
    if (filter >= 0 && filter < int(m_filters.size()))
        m_filters[filter].selected = index;
}

bool CollectionEngine::setAsideMatch(const CollectionEntry& entry) const {
    return m_config.setAside == SetAsideRule::OfficialUse ? entry.officialUse : entry.repealed;
}

// Fields are 1-based positions from the configuration. Every filter's values are gathered before
// the record is tested, so each combo lists the values of all records read, not just those passing
// the other filters.
void CollectionEngine::addRecord(QStringList& fields, const QStringList& wanted, bool allCategories,
                                 const QString& category) {
    bool passes = true;
    for (size_t f = 0; f < m_config.filters.size(); ++f) {
        const QString& value = fields.at(m_config.filters[f].field - 1);
        if (m_config.filters[f].order != ValueOrder::Fixed && !m_seen[f].contains(value)) {
            m_seen[f].insert(value);
            m_values[f].append(value);
        }
        // A chosen value must equal the field exactly; one mismatch rejects the record, though the
        // remaining filters still gather their values.
        if (wanted[f] != anyValue() && wanted[f] != value)
            passes = false;
    }
    // Under "(Tümü)" a letter filed under several categories is listed once, by its primary copy.
    if (m_config.letters && allCategories && fieldNumber(fields.at(0)) != 1)
        passes = false;
    if (!passes)
        return;

    CollectionEntry entry;
    entry.columns.reserve(qsizetype(m_config.columns.size()));
    for (const ColumnSpec& column : m_config.columns)
        entry.columns << (column.field > 0 ? fields.at(column.field - 1) : QString());
    entry.category = category;
    entry.path = fields.at(m_config.pathField - 1);
    const QString& subject = fields.at(m_config.subjectField - 1);
    entry.repealed = isRepealed(subject);
    if (m_config.letters) {
        entry.officialUse = entry.path.endsWith(officialUseSuffix());
        // Official-use letters carry the notice on a second line after CRLF.
        entry.description = entry.officialUse
                                ? subject + QStringLiteral("\r\n") + QString::fromUtf16(kOfficialUseNotice)
                                : subject;
    }
    // Repealed takes precedence over official use for the colour.
    entry.colour =
        entry.repealed ? EntryColour::Grey : (entry.officialUse ? EntryColour::DarkRed : EntryColour::Normal);
    // Set-aside entries are always kept in m_setAside, even while shown, so toggleSetAside can
    // restore them; while hidden they never reach m_entries.
    if (setAsideMatch(entry)) {
        m_setAside.push_back(entry);
        if (!m_setAsideShown)
            return;
    }
    m_entries.push_back(std::move(entry));
}

ReloadReport CollectionEngine::reload() {
    ReloadReport report;
    // Filter values: "*" (all) when nothing beyond "(Tümü)" is chosen.
    QStringList wanted;
    for (const Filter& filter : m_filters)
        wanted << (filter.selected < 1 || filter.selected >= filter.items.size()
                       ? anyValue()
                       : filter.items.at(filter.selected));
    m_entries.clear();
    m_setAside.clear();
    // Gathered values are reset each reload and sized to the filter count, matching addRecord's
    // indexing.
    m_values.assign(m_filters.size(), QStringList());
    m_seen.assign(m_filters.size(), QSet<QString>());

    // "(Tümü)" reads positions 1 to the last; a single category reads only itself; an out-of-range
    // position sets first 1 and last 0, so nothing is read and the list ends empty.
    const bool all = m_categoryPosition == 0;
    int first = all ? 1 : m_categoryPosition;
    int last = all ? int(m_categoryItems.size()) - 1 : m_categoryPosition;
    if (m_categoryPosition < 0 || m_categoryPosition >= m_categoryItems.size())
        first = 1, last = 0;
    for (int position = first; position <= last; ++position) {
        const QString& category = m_categoryItems.at(position);
        const int fieldCount =
            m_indexPositions[position] == 0 ? m_config.firstCategoryFieldCount : m_config.fieldCount;
        Result<int> read =
            readCollectionFile(m_config, m_dataRoot, categoryFilePath(m_config, category), fieldCount,
                               [&](QStringList& fields) { addRecord(fields, wanted, all, category); });
        if (read.ok())
            continue;
        // A category counts as missing only when the file is not found, no record was read and the
        // file is really absent; it is reported and reading goes on.
        if (read.failure->number == ErrFileNotFound && read.value == 0 &&
            !fileExists(m_dataRoot, categoryFilePath(m_config, category))) {
            report.missingCategories << category;
            continue;
        }
        // Any other failure ends the reload; the entries read so far stay listed.
        report.broken = read.failure;
        report.brokenFile = category + QStringLiteral(".dll");
        break; // the remaining categories are not read
    }

    // Runs even after a broken read, from the values gathered so far.
    rebuildFilters(wanted);
    if (m_config.letters) {
        // Letters drop any header sort on every reload and go back to newest-first by date.
        m_sortColumn = -1;
        sortListView(1); // "Tarih": newest letters first
    } else {
        applySort();
    }
    return report;
}

void CollectionEngine::rebuildFilters(const QStringList& wanted) {
    for (size_t f = 0; f < m_filters.size(); ++f) {
        const FilterDefinition& definition = m_config.filters[f];
        Filter& filter = m_filters[f];
        // Fixed filters keep their items; only an unset selection becomes "(Tümü)".
        if (definition.order == ValueOrder::Fixed) {
            if (filter.selected < 0)
                filter.selected = 0;
            continue;
        }
        // Fill-once filters keep the values of the first reload that found any.
        if (definition.fillOnce && filter.items.size() > 1)
            continue;
        QStringList values = m_values[f];
        // Values are sorted by list text key, stable and descending, so equal keys keep
        // first-appearance order.
        if (definition.order == ValueOrder::Descending) {
            std::vector<QCollatorSortKey> keys;
            keys.reserve(values.size());
            for (const QString& v : values)
                keys.push_back(listTextSortKey(v));
            std::vector<size_t> order(values.size());
            std::iota(order.begin(), order.end(), size_t{0});
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return keys[b].compare(keys[a]) < 0; });
            QStringList sorted;
            sorted.reserve(values.size());
            for (size_t i : order)
                sorted << values.at(qsizetype(i));
            values = std::move(sorted);
        }
        // The previous choice is found again in the new list; if it no longer appears, the filter
        // falls back to "(Tümü)". Example: "2019" moving from item 2 to item 3 stays selected.
        filter.items = QStringList{allItem()} + values;
        filter.selected = 0;
        if (wanted[f] != anyValue()) {
            const qsizetype at = values.indexOf(wanted[f]);
            if (at >= 0)
                filter.selected = int(at) + 1;
        }
    }
}

ReloadReport CollectionEngine::loadSource(int source) {
    ReloadReport report;
    // Ignored outside YEkleri or for an unknown source number, returning an empty report.
    if (m_config.kind != CollectionKind::YEkleri || source < 0 || source >= int(m_config.sources.size()))
        return report;
    const YEkleriSource& src = m_config.sources[source];
    // Source, headers and repealed state switch before the existence check, so a missing file
    // reports sourceMissing with the previous entries still listed.
    m_source = source;
    m_headers[0] = src.header1;
    m_headers[1] = src.header2;
    m_setAsideShown = src.repealedShown;
    if (!fileExists(m_dataRoot, src.file)) {
        report.sourceMissing = true;
        return report;
    }
    m_entries.clear();
    m_setAside.clear();
    Result<int> read =
        readCollectionFile(m_config, m_dataRoot, src.file, m_config.fieldCount, [&](QStringList& fields) {
            CollectionEntry entry;
            // Column 3 is left blank when the source hides it.
            entry.columns = {fields.at(0), fields.at(1), src.column3Visible ? fields.at(2) : QString()};
            // An empty prefix means field 3 is the path itself; otherwise the prefix goes before
            // field 4.
            entry.path = src.pathPrefix.isEmpty() ? fields.at(2) : src.pathPrefix + fields.at(3);
            // Repealed is judged on field 2, the subject.
            entry.repealed = isRepealed(fields.at(1));
            entry.colour = entry.repealed ? EntryColour::Grey : EntryColour::Normal;
            if (entry.repealed) {
                m_setAside.push_back(entry);
                if (!m_setAsideShown)
                    return;
            }
            m_entries.push_back(std::move(entry));
        });
    // A broken read keeps the entries read before it.
    if (!read.ok()) {
        report.broken = read.failure;
        report.brokenFile = src.nameInMessages;
    }
    applySort();
    return report;
}

bool CollectionEngine::columnVisible(int column) const {
    if (column < 0 || column >= int(m_config.columns.size()))
        return false;
    if (m_config.columns[column].hidden)
        return false;
    // Column 3 of YEkleri follows the current source once one is loaded.
    if (m_config.kind == CollectionKind::YEkleri && column == 2 && m_source >= 0)
        return m_config.sources[m_source].column3Visible;
    return true;
}

QString CollectionEngine::toggleCaption() const {
    if (m_config.setAside == SetAsideRule::OfficialUse)
        return QString::fromUtf16(m_setAsideShown ? kHideOfficialUse : kShowOfficialUse);
    return QString::fromUtf16(m_setAsideShown ? kHideRepealed : kShowRepealed);
}

bool CollectionEngine::toggleVisible() const {
    if (m_config.kind == CollectionKind::YEkleri && m_source >= 0)
        return m_config.sources[m_source].toggleVisible;
    return true;
}

// Hiding removes every matching entry from m_entries; showing puts the set-aside entries first,
// then the current ones, and reapplies any header sort.
void CollectionEngine::toggleSetAside() {
    if (m_setAsideShown) {
        m_setAsideShown = false;
        std::erase_if(m_entries, [this](const CollectionEntry& e) { return setAsideMatch(e); });
        return;
    }
    m_setAsideShown = true;
    std::vector<CollectionEntry> shown;
    shown.reserve(m_setAside.size() + m_entries.size());
    const EntryColour colour =
        m_config.setAside == SetAsideRule::OfficialUse ? EntryColour::DarkRed : EntryColour::Grey;
    // Copied by value so m_setAside keeps its entries for later toggles.
    for (CollectionEntry entry : m_setAside) {
        entry.colour = colour;
        shown.push_back(std::move(entry));
    }
    for (CollectionEntry& entry : m_entries)
        shown.push_back(std::move(entry));
    m_entries = std::move(shown);
    applySort();
}

void CollectionEngine::sortByColumn(int column) {
    if (column < 0 || column >= int(m_config.columns.size()))
        return;
    // Clicking the same column flips direction; a new column starts ascending. Example: column 1,
    // column 1, column 2 gives ascending, descending, ascending.
    m_sortDescending = m_sortColumn == column && !m_sortDescending;
    m_sortColumn = column;
    applySort();
}

void CollectionEngine::applySort() {
    // With no header sort the current order is kept, e.g. the date order of letters or file order.
    if (m_sortColumn < 0)
        return;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_entries.size());
    for (const CollectionEntry& entry : m_entries)
        keys.push_back(listTextSortKey(entry.columns.at(m_sortColumn)));
    sortByKeys(m_entries, keys, m_sortDescending);
}

void CollectionEngine::sortListView(int column) {
    // Clears the header sort, so later applySort calls leave this order in place; the result is
    // always descending.
    m_sortColumn = -1;
    if (m_entries.empty() || column < 0 || column >= int(m_config.columns.size()))
        return;
    // The value kind comes from the first entry only and is applied to every row.
    const SortValueKind kind = sortValueKind(m_entries.front().columns.at(column));
    QStringList texts;
    texts.reserve(qsizetype(m_entries.size()));
    for (const CollectionEntry& entry : m_entries) {
        const QString& value = entry.columns.at(column);
        switch (kind) {
        case SortValueKind::Date:
            texts << dateSortText(value);
            break;
        case SortValueKind::Number:
            texts << numberSortText(value);
            break;
        case SortValueKind::Text:
            texts << value;
            break;
        }
    }
    if (kind == SortValueKind::Number) {
        // Numbers are left-padded with zeros to one width so text order matches numeric order: "9"
        // and "10" become "09" and "10".
        qsizetype width = 0;
        for (const QString& t : texts)
            width = std::max(width, t.size());
        for (QString& t : texts)
            t = t.rightJustified(width, u'0');
    }
    // Keys made only of digits (dates as yyyymmdd, padded numbers) order the same by code point as
    // by the list's text order, without the collator's cost.
    const bool digitsOnly = std::all_of(texts.cbegin(), texts.cend(), [](const QString& t) {
        return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
    if (digitsOnly) {
        std::vector<size_t> order(m_entries.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return texts[qsizetype(b)] < texts[qsizetype(a)]; });
        std::vector<CollectionEntry> sorted;
        sorted.reserve(m_entries.size());
        for (size_t i : order)
            sorted.push_back(std::move(m_entries[i]));
        m_entries = std::move(sorted);
        return;
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString& t : texts)
        keys.push_back(listTextSortKey(t));
    sortByKeys(m_entries, keys, true);
}

QString CollectionEngine::documentPath(const CollectionEntry& entry) const {
    // A plain join, so pathPrefix must end with a separator.
    return m_config.pathPrefix + entry.path;
}

bool CollectionEngine::opensAsSpreadsheet(const QString& documentPath) const {
    return m_config.opener == OpenerForm::ByExtension && isSpreadsheetPath(documentPath);
}

QString CollectionEngine::favouriteSource(const CollectionEntry& entry, const QString& mainTitle) const {
    // YEkleri uses the given main title; other collections give their source text and category,
    // e.g. "Tebliğler - " followed by the category.
    if (m_config.kind == CollectionKind::YEkleri)
        return mainTitle;
    return m_config.favouriteSource + entry.category;
}

QString CollectionEngine::favouriteSubject(const CollectionEntry& entry) const {
    return entry.columns.value(m_config.favouriteSubjectColumn);
}

QString CollectionEngine::favouriteDetails(const CollectionEntry& entry) const {
    QStringList pairs;
    for (const FavouriteDetail& detail : m_config.favouriteDetails) {
        // An unnamed detail takes the current header, so YEkleri shows "Ek No" or "Sayı" depending
        // on the source; QStringList::value yields an empty text for a column that does not exist.
        const QString name = detail.name.isEmpty() ? m_headers.value(detail.column) : detail.name;
        pairs << name + u':' + entry.columns.value(detail.column);
    }
    // Pairs are joined as "name:value|name:value".
    return pairs.join(u'|');
}

ListExportRequest CollectionEngine::exportRequest() const {
    ListExportRequest request;
    switch (m_config.kind) {
    case CollectionKind::Teblig:
        request.kind = ListExportKind::Teblig;
        break;
    case CollectionKind::Genelge:
        request.kind = ListExportKind::Genelge;
        break;
    case CollectionKind::Khk:
        request.kind = ListExportKind::Khk;
        break;
    case CollectionKind::Ticaret:
        request.kind = ListExportKind::Ticaret;
        break;
    case CollectionKind::Tasarruflu:
        request.kind = ListExportKind::Tasarruflu;
        break;
    case CollectionKind::YEkleri:
        // Source 2 is the laws file; both annex sources export as annexes.
        request.kind = m_source == 2 ? ListExportKind::YEkleriLaws : ListExportKind::YEkleriAnnexes;
        break;
    }
    request.rows.reserve(m_entries.size());
    for (const CollectionEntry& entry : m_entries) {
        QStringList cells;
        cells.reserve(qsizetype(m_config.exportColumns.size()));
        // Cells follow exportColumns; a column an entry does not have gives an empty cell.
        for (int column : m_config.exportColumns)
            cells << entry.columns.value(column);
        request.rows.push_back(std::move(cells));
    }
    return request;
}

} // namespace velora
