#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

namespace velora::fulltext {

// Areas of the full-text search: 1–8 the sources of the legislation title search (laws,
// decrees, regulations, regulation annexes, communiqués, foreign-trade legislation, circulars,
// administrative letters), 9 the explanatory notes of the tariff chapters, 10 every other
// document under "Dosyalar".
inline constexpr int kAnyArea = 0;
inline constexpr int kNotesArea = 9;
inline constexpr int kOtherArea = 10;
inline constexpr int kLastArea = 10;
QString areaName(int area); // "Kanunlar", …, "İzahnameler", "Diğer Belgeler"
QStringList areaItems();    // "(Tümü)" then areas 1..10 (item n is area n)

// One document of the data tree, as the records name it (or as it lies under "Dosyalar").
struct CatalogueEntry {
    QString path;   // relative to the data root, "/" between folders (the real letter case when found)
    QString title;  // the subject in the records; the file name otherwise
    QString number; // "" when the records know none
    QString date;   // "" when the records know none
    int area = kOtherArea;
    QString refused; // why the path is not read (it leaves the data root); "" for a readable entry
};

// Every document of the tree: the paths the collections' record files name, then every document
// file under "Dosyalar" that no record names. One entry per file.
std::vector<CatalogueEntry> documentCatalogue(const QString& dataRoot,
                                              const std::atomic<bool>* cancel = nullptr);

// True when a stored path stays inside the data root (no "..", no absolute path, no drive).
bool staysInsideDataRoot(const QString& storedPath);

} // namespace velora::fulltext
