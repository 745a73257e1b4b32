/*
 * Builds a small data tree for the suggestion tests through TempDataRoot::writeRecords: one
 * Turkish-version period with a chapter index and six chapter files, an optional goods index, a
 * BTB rulings file and an installed-update record. A test writes the tariff and rulings first and
 * then builds a SuggestIndex from suggestSources, so the index sees exactly these rows.
 * kSuggestDataDate is shared by suggestSources and writeInstalledUpdate, so the data date and the
 * installed update agree unless a caller passes another date.
 */
#pragma once
// A small data tree for the GTİP suggestion tests: a few chapters of one period, a goods index
// and (when asked) a BTB file.

#include "btb/btb_records.h"
#include "suggest/suggest_index.h"
#include "support/fixture_builder.h"
#include "tariff/goods_index.h"
#include "tariff/tariff_files.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace velora::test {

// The installed update's date the rulings' validity is judged at.
inline const QString kSuggestDataDate = QStringLiteral("01.06.2025");

// The sources of a test tree: its period, a fixed today and the installed update's date.
inline suggest::Sources suggestSources(const TempDataRoot& data, int year) {
    // The period is the caller's year, and today is a fixed date rather than the machine's clock,
    // so date-dependent output such as a ruling's validity stays the same from run to run.
    suggest::Sources s;
    s.dataRoot = data.root();
    s.period = year;
    s.today = QDate(2026, 1, 10);
    s.dataDate = kSuggestDataDate;
    return s;
}

// Every chapter file begins with a "Notlar" row and an empty row, followed by the caller's rows in
// order; two rows in give a file of four records. The window test calls it again after the index
// is built, to give chapter 84 new rows.
inline void writeSuggestChapter(const TempDataRoot& data, int year, int chapter,
                                const std::vector<QStringList>& rows) {
    std::vector<QStringList> all{{QStringLiteral("Notlar")}, {QString()}};
    all.insert(all.end(), rows.begin(), rows.end());
    data.writeRecords(tariff::chapterPath({year, tariff::Version::Turkish}, chapter), all);
}

// Four fields in the order code, wording, unit, rate. Heading rows such as "04.09" leave unit and
// rate empty. The UTF-8 conversion keeps the Turkish letters of the source literals.
inline QStringList row(const char* code, const char* wording, const char* unit = "", const char* rate = "") {
    return {QString::fromUtf8(code), QString::fromUtf8(wording), QString::fromUtf8(unit),
            QString::fromUtf8(rate)};
}

// Chapters 04, 42, 64, 84, 85 and 91 of `year`, the chapter index and (goods = true) a goods index.
inline void writeSuggestTariff(const TempDataRoot& data, int year, bool goods = true) {
    const tariff::Period period{year, tariff::Version::Turkish};
    // Each chapter-index record is a two-digit chapter number and its title, one for each of the
    // six chapters written below.
    data.writeRecords(
        tariff::indexPath(period),
        {{QStringLiteral("04"), QStringLiteral("Süt ürünleri; kuş yumurtaları; tabii bal")},
         {QStringLiteral("42"), QStringLiteral("Deri eşya; saraciye eşyası; seyahat eşyası, el çantaları")},
         {QStringLiteral("64"), QStringLiteral("Ayakkabılar, getrler ve benzeri eşya")},
         {QStringLiteral("84"), QStringLiteral("Nükleer reaktörler, kazanlar, makinalar")},
         {QStringLiteral("85"), QStringLiteral("Elektrikli makina ve cihazlar")},
         {QStringLiteral("91"), QStringLiteral("Saatler ve bunların aksam ve parçaları")}});
    // Across the six chapters there are ten full positions (one in 04, one in 42, two in 64, two
    // in 84, three in 85 and one in 91), which is the "10 pozisyon" the window reports. Each
    // heading row comes before its positions.
    writeSuggestChapter(data, year, 4,
                        {row("04.09", "Tabii bal"), row("0409.00.00.00.00", "Tabii bal", "Kg", "50")});
    writeSuggestChapter(data, year, 42,
                        {row("42.02", "Bavullar, valizler, el çantaları, evrak çantaları (ayakkabı hariç):"),
                         row("4202.21.00.00.00", "- - Dış yüzü deriden olan el çantaları", "Kg", "4,2")});
    writeSuggestChapter(
        data, year, 64,
        {row("64.03", "Dış tabanı kauçuk veya plastikten, yüzü deriden ayakkabılar:"),
         row("6403.91.00.00.00", "- - Bileği örtenler", "Çift", "8"), row("64.05", "Diğer ayakkabılar:"),
         row("6405.20.00.00.00", "- Yüzü dokumaya elverişli maddelerden olanlar", "Çift", "8")});
    writeSuggestChapter(data, year, 84,
                        {row("84.71", "Otomatik bilgi işlem makinaları ve bunların üniteleri:"),
                         row("8471.30.00.00.00",
                             "- Ağırlığı 10 kg.ı geçmeyen dizüstü taşınabilir bilgisayarlar", "Adet", "0"),
                         row("8471.70.00.00.00", "- Hafıza üniteleri", "Adet", "0")});
    writeSuggestChapter(
        data, year, 85,
        {row("85.17", "Telefon cihazları; ses, görüntü veya diğer verileri alan veya gönderen cihazlar:"),
         row("8517.13.00.00.00", "- - Akıllı telefonlar", "Adet", "0"),
         row("8517.62.00.00.00", "- - Verileri alan, dönüştüren ve gönderen cihazlar", "Adet", "0"),
         row("85.18", "Mikrofonlar; hoparlörler; kulaklıklar:"),
         row("8518.30.00.00.00", "- Kulaklıklar", "Adet", "2")});
    writeSuggestChapter(data, year, 91,
                        {row("91.02", "Kol saatleri, cep saatleri:"),
                         row("9102.11.00.00.00", "- - Sadece mekanik göstergeli kol saatleri", "Adet", "4")});
    // The two goods-index records are name, heading and code. The second record gives only a
    // subheading-length code, "8471.30". The window's ready status counts these as "2 eşya
    // fihristi kaydı".
    if (goods)
        data.writeRecords(
            tariff::goodsIndexFolder() + QStringLiteral("EsyaFihristi B.dll"),
            {{QStringLiteral("Bal, süzme"), QStringLiteral("04.09"), QStringLiteral("0409.00.00.00.00")},
             {QStringLiteral("Bilgisayar, dizüstü"), QStringLiteral("84.71"), QStringLiteral("8471.30")}});
}

// One BTB record: reference, issue date, GTİP, description, legal basis, status.
inline QStringList ruling(const QString& reference, const QString& gtip, const QString& description,
                          const QString& status = {}, const QString& date = QStringLiteral("01.02.2025")) {
    // The legal basis is the same for every record, and the issue date defaults to a day before
    // kSuggestDataDate. The window test shows a ruling with the default empty status as
    // "Yürürlükte".
    return {reference, date, gtip, description, QStringLiteral("GTİ Yorum Kuralları 1 ve 6"), status};
}

inline void writeRulings(const TempDataRoot& data, const std::vector<QStringList>& records) {
    // All the records go into btb::recordFile in a single call.
    data.writeRecords(btb::recordFile(), records);
}

inline void writeInstalledUpdate(const TempDataRoot& data, const QString& date = kSuggestDataDate) {
    // Writes one record, the fixed first field and the date, to a path relative to the data root
    // that is written with a backslash separator.
    data.writeRecords(QStringLiteral("Guncelleme\\Guncel.dll"), {{QStringLiteral("412"), date}});
}

} // namespace velora::test
