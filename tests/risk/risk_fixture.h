/*
 * Builds the data tree the risk search tests read. riskRecord shapes six-field risk records and
 * rateRecord four-field rate records. writeRiskFixture writes the yearly files under both the old
 * and the new name stems, plus one import archive. The order of records and of lines inside them
 * sets the row order and group numbers the search tests expect. Moving a record therefore changes
 * those expectations.
 */
#pragma once

#include "support/fixture_builder.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace velora::test {

using namespace Qt::Literals::StringLiterals;

// A small data tree with the yearly risk and rate files the risk tests search.
//  - 2026 import (new stems): criteria for 0101 in several forms, a restricted record with three
//    lines, a Gazette line, twelve records on 8471 (group numbers), rates with footnotes;
//  - 2015 import (new stems), 2010 import/export (old stems, legal rates too), 2005 export;
//  - an import archive holding 0101.21.00.00.00.
inline QStringList riskRecord(const QString& criterion, const QStringList& lines, const QString& note,
                              const QString& ref) {
    // Field order: a leading "1", the criterion, the code lines joined by CRLF, the note, the
    // reference and a closing "0".
    return {u"1"_s, criterion, lines.join(u"\r\n"_s), note, ref, u"0"_s};
}

// The same layout without the leading "1" and the criterion. The reference defaults to empty.
inline QStringList rateRecord(const QStringList& lines, const QString& note, const QString& ref = {}) {
    return {lines.join(u"\r\n"_s), note, ref, u"0"_s};
}

// A function-local static gives one instance that tests compare a record's reference against. The
// two-digit prefix 26 makes it a tariff reference.
inline const QString& tariffRef() {
    static const QString ref = u"Dosyalar\\Tarife ve İzahname\\Tarife\\26Fasıl.dll"_s;
    return ref;
}

inline const QString& btbRef() {
    static const QString ref = u"Dosyalar\\Tarife ve İzahname\\BTB Listesi.doc"_s;
    return ref;
}

// Records 1 to 5 each hold a form of 0101.21, so a query for it puts them in groups 1, 2, 3, 4 and
// 0. Then twelve records on 8471.30 give one matching row each.
inline std::vector<QStringList> riskRecords2026() {
    std::vector<QStringList> r;
    r.push_back(riskRecord(u"Gözetim"_s, {u"0101.21,Damızlık atlar"_s, u"0101.29.90.00.00,  Diğerleri "_s},
                           u"Gözetim uygulanır.\r\n2025/3 sayılı tebliğ"_s,
                           u"Dosyalar\\Genelgeler\\Gözetim.doc"_s));
    r.push_back(
        riskRecord(u"Tarım Kontrolü"_s, {u"01.01, "_s}, u"Tarım ve Orman Bakanlığı kontrolü."_s, btbRef()));
    r.push_back(riskRecord(u"ÖTV"_s,
                           {u"0101.21.00.00.10,ÖTV %20"_s, u"0101.21.00.00.90,ÖTV %25, ek, açıklama"_s},
                           u"ÖTV (II) sayılı liste"_s, tariffRef()));
    // The " HÖ.doc" reference gives every row of this record the restricted header. The 0102.21
    // line is a sibling that must not match 0101.21.
    r.push_back(riskRecord(u"Hizmete Özel"_s,
                           {u"0101.21,a"_s, u"0101.21.00, "_s, u"0101.21.00.00, "_s, u"0102.21,başka"_s},
                           u"Kontrol listesi"_s, u"Dosyalar\\Risk\\Kontrol HÖ.doc"_s));
    r.push_back(riskRecord(u"Resmi Gazete"_s, {u"0101.21,25.12.2025 tarihli R.G. ile değişik"_s}, u"Karar"_s,
                           u"Dosyalar\\Listeler\\Ek.xls"_s));
    for (int i = 1; i <= 12; ++i)
        r.push_back(riskRecord(u"Kriter %1"_s.arg(i), {u"8471.30,Taşınabilir bilgisayar %1"_s.arg(i)},
                               u"Not %1"_s.arg(i), u"Programlar\\Hesap.exe"_s));
    return r;
}

// The first record holds the full 0101.21 code with mark (a) after a tab. The second mixes the
// heading form 01.01, which rate matching rejects, with 8471.30 and the spaced mark "( b )". The
// third holds only a sibling.
inline std::vector<QStringList> rateRecords2026() {
    return {rateRecord({u"0101.21.00.00.00;- - Damızlıklar\t%0 (a)"_s,
                        u"0101.29.10.00.00;- - - Kesimlik atlar %35"_s},
                       u"İthalat Rejimi Kararı 2026\r\nEk I sayılı liste"_s),
            rateRecord({u"01.01;Canlı atlar"_s, u"8471.30.00.00.00;Taşınabilir bilgisayarlar %0 ( b )"_s},
                       u"Tek satırlık not"_s),
            rateRecord({u"0102.21.10.00.00;Düveler %130"_s}, u"Karar"_s)};
}

// 2026 and 2015 use the new stems, 2010 the old ones. Export years come with legal-rate
// KanuniVergi files.
inline void writeRiskFixture(const TempDataRoot& data) {
    data.writeRecords(u"Risk ithalati2026.dll"_s, riskRecords2026());
    data.writeRecords(u"VergiRejimi2026.dll"_s, rateRecords2026());
    data.writeRecords(u"Risk ihracat2026.dll"_s,
                      {riskRecord(u"İhracı Kayda Bağlı"_s, {u"0101,Atlar"_s}, u"İhracat notu"_s, {})});
    data.writeRecords(u"KanuniVergi2026.dll"_s, {rateRecord({u"0101.21;Kanuni %10"_s}, u"474"_s)});
    data.writeRecords(u"Risk ithalati2015.dll"_s,
                      {riskRecord(u"Kriter 2015"_s, {u"0101.21,2015 kaydı"_s}, u"2015 notu"_s, {})});
    data.writeRecords(u"VergiRejimi2015.dll"_s,
                      {rateRecord({u"0101.21.00.00.00;2015 oranı %0"_s}, u"2015"_s)});
    data.writeRecords(u"Risk ithalat2010.dll"_s,
                      {riskRecord(u"Kriter 2010"_s, {u"0101.21,2010 kaydı"_s}, u"2010 notu"_s, {})});
    data.writeRecords(u"VergiRejim2010.dll"_s,
                      {rateRecord({u"0101.21.00.00.00;2010 oranı %0"_s}, u"2010"_s)});
    data.writeRecords(u"Risk ihracat2010.dll"_s,
                      {riskRecord(u"İhracat 2010"_s, {u"0101,Atlar"_s}, u"İhracat 2010 notu"_s, {})});
    data.writeRecords(u"KanuniVergi2010.dll"_s, {rateRecord({u"0101.21;Kanuni 2010 %10"_s}, u"474"_s)});
    data.writeRecords(u"Risk ihracat2005.dll"_s,
                      {riskRecord(u"İhracat 2005"_s, {u"0101,Atlar"_s}, u"İhracat 2005 notu"_s, {})});
    data.writeRecords(u"KanuniVergi2005.dll"_s,
                      {rateRecord({u"0101.21;Kanuni 2005 %12"_s}, u"474 (2005)"_s)});
    // The archive record has the code first and sixteen fields in all.
    QStringList archive{u"0101.21.00.00.00"_s};
    for (int i = 1; i < 16; ++i)
        archive << u"alan"_s;
    data.writeRecords(u"kiymetithalat.dll"_s, {archive});
}

} // namespace velora::test
