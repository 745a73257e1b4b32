/*
 * Writes a one-period tariff schedule for the UI tests into a temporary data root. The schedule is
 * an index file and two chapter files, each named with the period tag in front, for example "24".
 * tariffFile builds each stored relative path, and writeSchedule hands the records to writeRecords
 * on the root. The root must outlive the files and be written before any window reads it.
 */
#pragma once

#include "support/fixture_builder.h"

#include <QString>
#include <QStringList>

namespace velora::test {

namespace schedule_detail {
// Converts a UTF-8 literal so the Turkish letters in paths and records come through intact; each
// function below pulls it in with a using-declaration.
inline QString fu(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace schedule_detail

// Stored paths of the tariff files.
inline QString tariffFile(const QString& name) {
    using schedule_detail::fu;
    // The name is appended with backslash separators as stored. The index with the default tag
    // becomes "Dosyalar\Tarife ve İzahname\Fasıl\24Fihrist.dll".
    return fu("Dosyalar\\Tarife ve İzahname\\Fasıl\\") + name;
}

// A small schedule of one period: an index with two sections and chapter 1 with wrapped
// descriptions, a dash row without number, several levels and two headings. Chapter 5 is named
// in the index but has no file.
inline void writeSchedule(const TempDataRoot& root, const QString& tag = QStringLiteral("24")) {
    using schedule_detail::fu;
    // Index records pair a code with a title; the B codes are the two sections. The chapter code "
    // 02" keeps its leading blank as written.
    root.writeRecords(tariffFile(tag + fu("Fihrist.dll")),
                      {{fu("B1"), fu("CANLI HAYVANLAR; HAYVANSAL ÜRÜNLER")},
                       {fu("01"), fu("CANLI HAYVANLAR")},
                       {fu(" 02"), fu("ETLER VE YENİLEN SAKATAT")},
                       {fu("05"), fu("HAYVANSAL DİĞER ÜRÜNLER")},
                       {fu("B2"), fu("BİTKİSEL ÜRÜNLER")},
                       {fu("06"), fu("CANLI AĞAÇLAR VE DİĞER BİTKİLER")}});
    // Four empty fields make an all-empty record, placed between the two headings of chapter 1.
    const QStringList e{QString(), QString(), QString(), QString()};
    // After a one-field note line and an empty line, records hold position, description, unit and
    // one more field. An empty position adds text to the row above, as with "ka-" and "tırlar ve
    // bardolar:".
    root.writeRecords(tariffFile(tag + fu("Fasıl01.dll")),
                      {{fu("1. Bu fasıl aşağıdakiler hariç bütün canlı hayvanları kapsar.")},
                       {fu("")},
                       {fu("01.01"), fu("Canlı atlar, eşekler, ka-"), QString(), QString()},
                       {QString(), fu("tırlar ve bardolar:"), QString(), QString()},
                       {QString(), fu("- Atlar:"), QString(), QString()},
                       {fu("0101.21.00.00.00"), fu("- - Damızlık safkan"), fu("Adet"), fu("0")},
                       {fu("0101.29"), fu("- - Diğerleri"), QString(), QString()},
                       {fu("0101.29.10.00.00"), fu("- - - Kesilecek olanlar"), fu("Adet"), fu("0")},
                       {fu("0101.29.90.00.00"), fu("- - - Diğerleri"), fu("Adet"), fu("0")},
                       {fu("0101.30.00.00.00"), fu("- Eşekler"), fu("Adet"), fu("0")},
                       e,
                       {fu("01.02"), fu("Canlı büyükbaş hayvanlar:"), QString(), QString()},
                       {fu("0102.21"), fu("- - Damızlık saf hayvanlar"), QString(), QString()},
                       {fu("0102.21.10.00.00"), fu("- - - Düveler"), fu("Adet"), fu("0")},
                       {fu("0102.21.90.00.00"), fu("- - - Diğerleri"), fu("Adet"), fu("0")}});
    // Chapter 6 has a note, one heading and one position, so section B2 of the index has rows
    // behind it.
    root.writeRecords(tariffFile(tag + fu("Fasıl06.dll")),
                      {{fu("Fasıl 6 notları")},
                       {fu("")},
                       {fu("06.01"), fu("Soğanlar, yumrular ve kökler"), QString(), QString()},
                       {fu("0601.10.00.00.00"), fu("- Uyku halindekiler"), fu("Kg"), fu("0")}});
}

} // namespace velora::test
