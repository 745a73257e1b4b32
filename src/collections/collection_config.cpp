/*
 * Builds the fixed settings of the six collections: category folder, field counts, filters, list
 * columns, opener, width storage, favourite and export layout. Each kind has its own builder, and
 * collectionConfig runs all six once on first use and serves the results from one table by
 * reference. monthNames supplies the fixed month items of the letters' month filter. Nothing
 * changes a configuration after it is built.
 */
#include "collections/collection_config.h"

namespace velora {

namespace {

// Converts a UTF-16 literal; the builders use it for texts holding Turkish letters and
// QStringLiteral for plain ASCII texts.
QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

CollectionConfig teblig() {
    CollectionConfig c;
    c.kind = CollectionKind::Teblig;
    c.viewName = QStringLiteral("Teblig");
    c.categoryFolder = s(u"Dosyalar\\Diğer Tebliğler\\Teblig\\");
    c.indexWholeLines = true; // names may hold commas
    c.categoryComboName = QStringLiteral("Combo1");
    c.categoryLabel = s(u"Tebliğ Türü");
    // Every category file of this collection, the first one included, holds three fields per
    // record.
    c.fieldCount = c.firstCategoryFieldCount = 3;
    // One filter: combo "Combo2" labelled "Seri No" over field 1, values kept in the order they
    // are first met and rebuilt on every reload.
    c.filters = {
        {QStringLiteral("Combo2"), QStringLiteral("Seri No"), 1, ValueOrder::FirstAppearance, false, {}}};
    // Column specs read header, 1-based field, width, hidden, stretch: "Seri No" shows field 1 at
    // 90 px, the subject field 2 at 760 px.
    c.columns = {{QStringLiteral("Seri No"), 1, 90, false, false},
                 {s(u"Tebliğin Konusu"), 2, 760, false, false}};
    // The subject column is shown below the list; field 2 decides repealed and field 3 holds the
    // path.
    c.labelColumn = 1;
    c.subjectField = 2;
    c.pathField = 3;
    c.menuKey = QStringLiteral("atebligler");
    c.widths = WidthStore::RestoreAndSave;
    c.favouriteSource = s(u"Tebliğler - ");
    c.favouriteSubjectColumn = 1;
    // A favourite of this collection records "Seri No" from model column 0.
    c.favouriteDetails = {{QStringLiteral("Seri No"), 0}};
    c.exportLayout = {s(u"Tebliğler"),
                      {{QStringLiteral("Seri No"), 0, 8, true}, {s(u"Tebliğin Konusu"), 1, 78, false}},
                      1,
                      2};
    return c;
}

CollectionConfig genelge() {
    CollectionConfig c;
    c.kind = CollectionKind::Genelge;
    c.viewName = QStringLiteral("Genelge");
    c.categoryFolder = QStringLiteral("Dosyalar\\Genelgeler\\Genelgeler\\");
    c.categoryComboName = QStringLiteral("Combo1");
    c.categoryLabel = s(u"İlgili Birim");
    c.fieldCount = c.firstCategoryFieldCount = 4;
    // Descending text order puts the newest year first, e.g. "2021" before "2019".
    c.filters = {{QStringLiteral("Combo2"), s(u"Yıl"), 1, ValueOrder::Descending, false, {}}};
    c.columns = {{s(u"Yıl"), 1, 60, false, false},
                 {QStringLiteral("No"), 2, 80, false, false},
                 {QStringLiteral("Konusu"), 3, 700, false, false}};
    c.labelColumn = 2;
    c.subjectField = 3;
    c.pathField = 4;
    // Added before the stored path when a document is opened: a stored "a.doc" opens as
    // "Dosyalar\Genelgeler\a.doc".
    c.pathPrefix = QStringLiteral("Dosyalar\\Genelgeler\\");
    c.menuKey = QStringLiteral("agenelgeler");
    c.widths = WidthStore::RestoreAndSave;
    c.favouriteSource = QStringLiteral("Genelgeler - ");
    c.favouriteSubjectColumn = 2;
    c.favouriteDetails = {{s(u"Yıl"), 0}, {QStringLiteral("No"), 1}};
    c.exportLayout = {QStringLiteral("Genelgeler"),
                      {{s(u"Yıl"), 0, 12, true},
                       {QStringLiteral("No"), 1, 12, false},
                       {QStringLiteral("Konusu"), 2, 70, false}},
                      2,
                      3};
    return c;
}

CollectionConfig khk() {
    CollectionConfig c;
    c.kind = CollectionKind::Khk;
    c.viewName = QStringLiteral("Khk");
    c.categoryFolder = s(u"Dosyalar\\Diğerleri\\Bkk\\");
    c.categoryComboName = QStringLiteral("Combo3");
    // Records of the index's first category carry five fields, all others four; reload picks the
    // count by the category's position in the index file.
    c.fieldCount = 4;
    c.firstCategoryFieldCount = 5;
    // A value 0 in field 2 becomes "Bila" during record preparation.
    c.khkNumberField = 2;
    // Both filters are unlabelled and fill-once: the first reload that finds values fills them,
    // and later reloads of narrower categories keep the full lists.
    c.filters = {{QStringLiteral("Combo1"), {}, 1, ValueOrder::Descending, true, {}},
                 {QStringLiteral("Combo2"), {}, 2, ValueOrder::Descending, true, {}}};
    c.columns = {{s(u"Yıl"), 1, 60, false, false},
                 {s(u"Sayı"), 2, 70, false, false},
                 {QStringLiteral("Konu"), 3, 700, false, true}};
    c.labelColumn = 2;
    c.subjectField = 3;
    c.pathField = 4;
    c.menuKey = QStringLiteral("akhkbkk");
    // Widths are read when the view opens and never written back.
    c.widths = WidthStore::RestoreOnly;
    c.favouriteSource = s(u"K.H.K, Tüzük ve B.K.K - ");
    c.favouriteSubjectColumn = 2;
    c.favouriteDetails = {{s(u"Yıl"), 0}, {s(u"Sayı"), 1}};
    c.exportLayout = {
        s(u"K.H.K., Tüzükler, B.K.K"),
        {{s(u"Yıl"), 0, 6, true}, {s(u"Sayı"), 1, 6, true}, {QStringLiteral("Konu"), 2, 70, false}},
        2,
        3};
    return c;
}

CollectionConfig ticaret() {
    CollectionConfig c;
    c.kind = CollectionKind::Ticaret;
    c.viewName = QStringLiteral("Ticaret");
    c.categoryFolder = s(u"Dosyalar\\Ticaret Politikaları\\Ticaret\\");
    c.categoryComboName = QStringLiteral("Combo2");
    c.categoryLabel = s(u"Mevzuat Türü");
    c.fieldCount = c.firstCategoryFieldCount = 3;
    c.filters = {{QStringLiteral("Combo1"), s(u"Yıl"), 1, ValueOrder::Descending, false, {}}};
    c.columns = {{QStringLiteral("Tarih"), 1, 90, false, false},
                 {QStringLiteral("Konu"), 2, 700, false, true},
                 {QStringLiteral("MT"), 3, 0, true, false}};
    // Display then continues with "Tarih" and "Konu".
    c.displayOrder = {2, 0, 1}; // the path column first, never seen
    c.labelColumn = 1;
    c.subjectField = 2;
    c.pathField = 3;
    c.menuKey = QStringLiteral("adis");
    c.widths = WidthStore::RestoreAndSave;
    c.favouriteSource = s(u"Dış Ticaret Mevzuatı - ");
    c.favouriteSubjectColumn = 1;
    c.favouriteDetails = {{QStringLiteral("Tarih"), 0}};
    c.exportLayout = {s(u"Dış Ticaret Mevzuatı"),
                      {{QStringLiteral("Tarih"), 0, 10, true}, {QStringLiteral("Konu"), 1, 76, false}},
                      1,
                      2};
    return c;
}

CollectionConfig tasarruflu() {
    CollectionConfig c;
    c.kind = CollectionKind::Tasarruflu;
    c.viewName = QStringLiteral("Tasarruflu");
    c.categoryFolder = s(u"Dosyalar\\Tasarruflu Yazılar\\TYazilar\\");
    // Category names are listed in list text order instead of index order; the engine still
    // remembers each name's place in the index.
    c.alphabeticalCategories = true;
    c.categoryComboName = QStringLiteral("Combo3");
    c.categoryLabel = QStringLiteral("Konusu");
    c.fieldCount = c.firstCategoryFieldCount = 7;
    c.letters = true;
    // "Tarih" filters on field 2, newest first; "Combo1" filters field 3 against "(Tümü)" plus the
    // twelve month names, which reloads never rebuild.
    c.filters = {{QStringLiteral("Combo2"), QStringLiteral("Tarih"), 2, ValueOrder::Descending, false, {}},
                 {QStringLiteral("Combo1"), {}, 3, ValueOrder::Fixed, false, monthNames()}};
    // Konusu comes from field 7, Tarih from field 4 and No from field 5; displayOrder {1, 2, 0}
    // shows Tarih, No, then Konusu.
    c.columns = {{QStringLiteral("Konusu"), 7, 700, false, false},
                 {QStringLiteral("Tarih"), 4, 90, false, false},
                 {QStringLiteral("No"), 5, 110, false, false}};
    c.displayOrder = {1, 2, 0};
    c.labelColumn = 0;
    c.subjectField = 7;
    c.pathField = 6;
    c.pathPrefix = s(u"Dosyalar\\Tasarruflu Yazılar\\");
    // With DocumentOnly, opensAsSpreadsheet is false for every path.
    c.opener = OpenerForm::DocumentOnly;
    // The set-aside holds the official-use letters, and the engine shows them from the start
    // rather than hiding them.
    c.setAside = SetAsideRule::OfficialUse;
    c.menuKey = QStringLiteral("atasarruflu");
    // Widths are also saved on focus and on every entry click.
    c.widths = WidthStore::SaveOften;
    c.favouriteSource = s(u"Tasarruflu Yazılar - ");
    c.favouriteSubjectColumn = 0;
    c.favouriteDetails = {{QStringLiteral("Tarih"), 1}, {QStringLiteral("No"), 2}};
    c.exportLayout = {s(u"Tasarruflu Yazılar"),
                      {{QStringLiteral("Konusu"), 0, 70, true},
                       {QStringLiteral("Tarih"), 1, 12, false},
                       {QStringLiteral("No"), 2, 12, false}},
                      0,
                      3};
    return c;
}

// No category folder or filters: entries come from the sources below, one at a time through
// loadSource.
CollectionConfig yekleri() {
    CollectionConfig c;
    c.kind = CollectionKind::YEkleri;
    c.viewName = QStringLiteral("YEkleri");
    c.fieldCount = c.firstCategoryFieldCount = 4;
    c.columns = {{QStringLiteral("Ek No"), 1, 80, false, false},
                 {QStringLiteral("Konusu"), 2, 700, false, true},
                 {s(u"Yön. Md."), 3, 90, false, false}};
    c.labelColumn = 1;
    c.subjectField = 2;
    c.favouriteSubjectColumn = 1;
    c.favouriteDetails = {{QString(), 0}}; // named after column 1's current header
    const ExportLayout annexes{s(u"GÜMRÜK YÖNETMELİĞİ  EKLERİ"),
                               {{QStringLiteral("Ek No."), 0, 12, true},
                                {QStringLiteral("Konusu"), 1, 70, false},
                                {s(u"Yön. Md."), 2, 12, false}},
                               1,
                               2};
    const ExportLayout laws{s(u"İLGİLİ DİĞER KANUNLAR"),
                            {{s(u"Sayı"), 0, 12, true},
                             {QStringLiteral("Kanun Konusu"), 1, 70, false},
                             {QString(), 2, 12, false}},
                            1,
                            2};
    // Each source gives file, name for messages, headers of columns 1 and 2, column 3 visibility,
    // path prefix, repealed shown at start and toggle visible. The first annex file starts with
    // repealed shown and no toggle; the laws file hides column 3 and takes field 3 as the path.
    // The order matters: exportRequest treats source 2 as the laws list.
    c.sources = {
        {s(u"Dosyalar\\Yönetmelik ve Ekleri\\Yekleri.dll"), QStringLiteral("YEkleri.dll"),
         QStringLiteral("Ek No"), QStringLiteral("Konusu"), true, s(u"Dosyalar\\Yönetmelik ve Ekleri\\"),
         true, false, annexes},
        {s(u"Dosyalar\\Yönetmelik 2009\\Yekleri.dll"), QStringLiteral("YEkleri.dll"), QStringLiteral("Ek No"),
         QStringLiteral("Konusu"), true, s(u"Dosyalar\\Yönetmelik 2009\\"), false, true, annexes},
        {QStringLiteral("Kanunlar.dll"), QStringLiteral("Kanunlar.dll"), s(u"Sayı"),
         QStringLiteral("Kanun Konusu"), false, QString(), false, true, laws},
    };
    c.exportLayout = annexes;
    return c;
}

} // namespace

// Month order is January to December; it follows "(Tümü)" in the fixed filter, so item i+1 is
// month i+1.
QStringList monthNames() {
    return {QStringLiteral("Ocak"),   s(u"Şubat"),   QStringLiteral("Mart"),
            QStringLiteral("Nisan"),  s(u"Mayıs"),   QStringLiteral("Haziran"),
            QStringLiteral("Temmuz"), s(u"Ağustos"), s(u"Eylül"),
            QStringLiteral("Ekim"),   s(u"Kasım"),   s(u"Aralık")};
}

// The table is built once, on first call; it is indexed by the enum value, so its order must stay
// the same as CollectionKind's declaration order.
const CollectionConfig& collectionConfig(CollectionKind kind) {
    static const CollectionConfig configs[] = {teblig(),  genelge(),    khk(),
                                               ticaret(), tasarruflu(), yekleri()};
    return configs[static_cast<int>(kind)];
}

QString collectionViewName(CollectionKind kind) {
    return collectionConfig(kind).viewName;
}

} // namespace velora
