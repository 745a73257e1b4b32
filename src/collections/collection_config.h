#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace velora {

// The six indexed collections. Each is a view of the main window with the same browsing
// behaviour; what differs between them is the data below.
enum class CollectionKind { Teblig, Genelge, Khk, Ticaret, Tasarruflu, YEkleri };

enum class ValueOrder {
    FirstAppearance, // in the order the values are first met
    Descending,      // descending text order ignoring case (years: newest first)
    Fixed,           // a fixed item list that reloads never rebuild
};

enum class OpenerForm { ByExtension, DocumentOnly };

// Where the list's column widths are kept between sessions.
enum class WidthStore {
    None,
    RestoreOnly,    // read when the view opens
    RestoreAndSave, // read when it opens, written when it closes
    SaveOften,      // as RestoreAndSave, and also on focus and on every entry click
};

// What the hidden list and the toggle button hold.
enum class SetAsideRule {
    Repealed,   // entries whose subject contains "mülga"
    OfficialUse // administrative letters for official use only (path ends in "HÖ.doc")
};

struct FilterDefinition {
    QString comboName; // objectName of its combo
    QString label;     // label beside it; empty when it has none
    int field = 0;     // 1-based record field (after preparation) the filter looks at
    ValueOrder order = ValueOrder::Descending;
    bool fillOnce = false;  // filled by the first reload only, kept afterwards
    QStringList fixedItems; // ValueOrder::Fixed: the items after "(Tümü)"
};

struct ColumnSpec {
    QString header;
    int field = 0;        // 1-based record field (after preparation); 0 = always empty
    int width = 0;        // initial width in pixels; 0 with `hidden` = never seen
    bool hidden = false;  // width 0, never shown
    bool stretch = false; // widened to fill the list's width
};

// What a favourite built from an entry holds (besides title and date).
struct FavouriteDetail {
    QString name;   // "Yıl"
    int column = 0; // model column of Liste holding the value
};

// One source of `YEkleri`.
struct YEkleriSource {
    QString file;             // stored path relative to the data root
    QString nameInMessages;   // file name shown in failure messages
    QString header1, header2; // headers of columns 1 and 2
    bool column3Visible = true;
    QString pathPrefix;         // prefix of field 4; empty = the path is field 3 itself
    bool repealedShown = false; // initial state of the toggle
    bool toggleVisible = true;
};

struct CollectionConfig {
    CollectionKind kind = CollectionKind::Teblig;
    QString viewName; // "Teblig": the view's objectName, also names its column-width file

    // Category index and files (none for YEkleri).
    QString categoryFolder;       // stored path with "\" and a trailing "\"
    bool indexWholeLines = false; // true: each line whole; false: each line one field
    bool alphabeticalCategories = false;
    QString categoryComboName;
    QString categoryLabel;
    int fieldCount = 0;              // fields per record
    int firstCategoryFieldCount = 0; // fields per record of the index's first category

    // Record preparation.
    int khkNumberField = 0; // Khk: a number whose value is 0 becomes "Bila"
    bool letters = false;   // Tasarruflu: primary flag, month names, official-use letters

    std::vector<FilterDefinition> filters;
    std::vector<ColumnSpec> columns; // Liste's columns in model order
    std::vector<int> displayOrder;   // model columns in display order; empty = model order
    int labelColumn = 0;             // model column shown below the list
    int subjectField = 0;            // field whose text decides "repealed"
    int pathField = 0;               // field holding the document path
    QString pathPrefix;              // added before the stored path when opening
    OpenerForm opener = OpenerForm::ByExtension;
    SetAsideRule setAside = SetAsideRule::Repealed;

    QString menuKey; // catalogue key of the view's own top-level menu entry, "" = none
    WidthStore widths = WidthStore::None;

    // Favourites and export.
    QString favouriteSource; // "Tebliğler - " (followed by the category)
    int favouriteSubjectColumn = 0;
    std::vector<FavouriteDetail> favouriteDetails;
    std::vector<int> exportColumns; // model columns of Liste giving the sheet's cells A, B, C

    std::vector<YEkleriSource> sources; // YEkleri only
};

const CollectionConfig& collectionConfig(CollectionKind kind);
// The view name ("Teblig") of a collection.
QString collectionViewName(CollectionKind kind);

// Texts shared by the collection views.
inline constexpr char16_t kAllItem[] = u"(Tümü)";
inline constexpr char16_t kBila[] = u"Bila";
inline constexpr char16_t kShowRepealed[] = u"Mülgaları Göster";
inline constexpr char16_t kHideRepealed[] = u"Mülgaları Gizle";
inline constexpr char16_t kShowOfficialUse[] = u"Hizmete Özel Yazıları Göster";
inline constexpr char16_t kHideOfficialUse[] = u"Hizmete Özel Yazıları Gizle";
inline constexpr char16_t kOfficialUseNotice[] = u"BU BİLGİ HİZMETE ÖZELDİR";
QStringList monthNames(); // "Ocak" … "Aralık"

} // namespace velora
