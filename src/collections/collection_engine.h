#pragma once

#include "collections/collection_config.h"
#include "core/errors.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velora {

enum class EntryColour { Normal, Grey, DarkRed };

// One row of a collection view's list.
struct CollectionEntry {
    QStringList columns; // in the list's model column order
    QString category;    // category whose file it came from ("" for YEkleri)
    QString path;        // stored document path; the view's prefix is added when opening
    QString description; // letters: the subject, plus the official-use notice line
    bool repealed = false;
    bool officialUse = false;
    EntryColour colour = EntryColour::Normal;
};

// What a reload met besides the entries.
struct ReloadReport {
    QStringList missingCategories; // categories whose file does not exist, in reading order
    std::optional<Failure> broken; // reading stopped at this fault
    QString brokenFile;            // name shown for it: category + ".dll", or the source's name
    bool sourceMissing = false;    // YEkleri: the source file does not exist; the list is unchanged
};

// The state and rules of one collection view: its category and filter combos, its list and the
// hidden list of set-aside entries, the set-aside toggle and the list's sort order. The window
// mirrors this state and turns the reports into messages.
class CollectionEngine {
public:
    struct Filter {
        QStringList items; // what the combo holds ("(Tümü)" first once filled)
        int selected = -1; // -1 = nothing selected
    };

    CollectionEngine(const CollectionConfig& config, QString dataRoot);

    const CollectionConfig& config() const { return m_config; }
    const QString& dataRoot() const { return m_dataRoot; }

    // Fills the category combo: "(Tümü)", then the index's names (alphabetical where the view
    // keeps them so). A missing index leaves "(Tümü)" alone.
    void openCategories();
    const QStringList& categoryItems() const { return m_categoryItems; }
    int categoryPosition() const { return m_categoryPosition; }
    void setCategoryPosition(int position) { m_categoryPosition = position; }
    int findCategory(const QString& name) const; // combo position, -1 when none

    const std::vector<Filter>& filters() const { return m_filters; }
    void setFilterSelection(int filter, int index);

    // Reads the chosen category (or all of them) with the current filter selections.
    ReloadReport reload();
    // YEkleri: loads source 0, 1 or 2 (other numbers do nothing).
    ReloadReport loadSource(int source);
    int source() const { return m_source; }

    // Header texts of the list's columns (YEkleri's follow its source).
    const QStringList& headers() const { return m_headers; }
    // Whether a column is shown (YEkleri source 2 hides column 3; Ticaret's path column).
    bool columnVisible(int column) const;

    const std::vector<CollectionEntry>& entries() const { return m_entries; }   // Liste
    const std::vector<CollectionEntry>& setAside() const { return m_setAside; } // Mulga

    bool setAsideShown() const { return m_setAsideShown; }
    QString toggleCaption() const;
    bool toggleVisible() const;
    void toggleSetAside();

    // Header click: ascending, or descending when already ascending by that column.
    void sortByColumn(int column);
    int sortColumn() const { return m_sortColumn; } // -1 = unsorted
    bool sortDescending() const { return m_sortDescending; }
    // Descending sort choosing date, number or text comparison from the first entry; switches the
    // list's own sort order off.
    void sortListView(int column);

    // Path handed to the document opener (relative to the data root) and the opener form.
    QString documentPath(const CollectionEntry& entry) const;
    bool opensAsSpreadsheet(const QString& documentPath) const;

    // Favourite values of an entry.
    QString favouriteSource(const CollectionEntry& entry, const QString& mainTitle) const;
    QString favouriteSubject(const CollectionEntry& entry) const;
    QString favouriteDetails(const CollectionEntry& entry) const;
    // The export layout for the current state (YEkleri: per source).
    const ExportLayout& exportLayout() const;

private:
    void addRecord(QStringList& fields, const QStringList& wanted, bool allCategories,
                   const QString& category);
    void rebuildFilters(const QStringList& wanted);
    void applySort();
    bool setAsideMatch(const CollectionEntry& entry) const;

    const CollectionConfig& m_config;
    QString m_dataRoot;
    QStringList m_categoryItems;
    std::vector<int> m_indexPositions; // per combo item: its line in the index (-1 for "(Tümü)")
    int m_categoryPosition = -1;
    std::vector<Filter> m_filters;
    std::vector<QStringList> m_values; // distinct values per filter, this reload, first seen first
    std::vector<QSet<QString>> m_seen;
    QStringList m_headers;
    std::vector<CollectionEntry> m_entries;
    std::vector<CollectionEntry> m_setAside;
    bool m_setAsideShown = false;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    int m_source = -1;
};

} // namespace velora
