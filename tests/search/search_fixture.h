/*
 * Writes one small data tree, in the layout the legislation search reads, into a TempDataRoot; the
 * CLI and window tests call it before each run. Some sources are single list files. Others are
 * folders whose index.dll names, one per CRLF line, the category files beside it. Most subjects
 * hold "gümrük" in some letter case, and "gümrük" finds 14 rows: two laws, four decrees, one
 * regulation, one annex, two communiqués, one foreign-trade row, one circular and two letters. The
 * records also cover the cases the search handles apart: repealed titles, missing numbers, a
 * number shared across areas, spreadsheet markers and official-use or never-listed letters.
 */
#pragma once

#include "support/fixture_builder.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace velora::test {

// A small data tree holding every source of the legislation search, each with titles holding
// "gümrük" in several letter cases, and the cases that matter: a decree category with the fifth
// field, two decrees without a number, a communiqué numbered like a decree, repealed titles, an
// official-use letter, a letter filed under two categories and one that is never listed (f1 = 2).
inline void writeSearchTree(const TempDataRoot& data) {
    using namespace Qt::Literals::StringLiterals;
    // Two of the three laws match "gümrük", one of them upper case and marked repealed, which the
    // window shows in grey.
    data.writeRecords(
        u"Kanunlar.dll"_s,
        {{u"4458"_s, u"Gümrük Kanunu"_s, u"Dosyalar\\Kanunlar\\4458.doc"_s, u""_s},
         {u"1615"_s, u"GÜMRÜK KANUNU (Mülga)"_s, u"Dosyalar\\Kanunlar\\1615.doc"_s, u""_s},
         {u"3065"_s, u"Katma Değer Vergisi Kanunu"_s, u"Dosyalar\\Kanunlar\\3065.doc"_s, u""_s}});
    const QString bkk = u"Dosyalar\\Diğerleri\\Bkk\\"_s;
    data.writeText(bkk + u"index.dll"_s, u"Kararnameler\r\nKararlar\r\n"_s);
    // The first decree category carries a fifth field that the later category lacks, so the reader
    // must take the field count per file.
    data.writeRecords(bkk + u"Kararnameler.dll"_s, {{u"2011"_s, u"640"_s, u"Gümrük Bakanlığı KHK"_s,
                                                     u"Dosyalar\\KHK\\640.doc"_s, u" R.G. 2011"_s}});
    // Two decrees have no number, and one of them has no year either; each is still listed as its
    // own document. The numbered one shares 2009/15481 with a communiqué.
    data.writeRecords(bkk + u"Kararlar.dll"_s,
                      {{u"2009"_s, u"2009/15481"_s, u"Gümrük Kanununun Uygulanmasına İlişkin Karar"_s,
                        u"Dosyalar\\BKK\\1.doc"_s},
                       {u""_s, u""_s, u"Gümrük Vergilerinin Askıya Alınması"_s, u"Dosyalar\\BKK\\2.xls"_s},
                       {u"2012"_s, u""_s, u"Gümrük Tarife Cetveli Kararı"_s, u"Dosyalar\\BKK\\3.doc"_s}});
    // The third field is the opener marker: "xls" makes Oku open the row as a spreadsheet.
    // "Antrepo" holds no "gümrük" and never appears.
    data.writeRecords(u"Yönetmelikler.dll"_s,
                      {{u"Gümrük Müşavirleri Yönetmeliği"_s, u"Dosyalar\\Y\\1.doc"_s, u""_s},
                       {u"Antrepo Yönetmeliği"_s, u"Dosyalar\\Y\\2.xls"_s, u"xls"_s}});
    // The annex path is relative to "Dosyalar\Yönetmelik 2009\", which the search puts in front of
    // it.
    data.writeRecords(u"Dosyalar\\Yönetmelik 2009\\Yekleri.dll"_s,
                      {{u"1"_s, u"Gümrük Beyannamesi"_s, u"Md. 143"_s, u"Ekler\\Ek-1.xls"_s}});
    const QString teblig = u"Dosyalar\\Diğer Tebliğler\\Teblig\\"_s;
    data.writeText(teblig + u"index.dll"_s, u"Gümrük Genel Tebliğleri\r\n"_s);
    // Same number as the decree, but a different document: a number search lists both rows.
    data.writeRecords(teblig + u"Gümrük Genel Tebliğleri.dll"_s,
                      {{u"2009/15481"_s, u"Gümrük tebliği, kararla aynı numara"_s, u"Dosyalar\\T\\1.doc"_s},
                       {u"2009/5"_s, u"Gümrük Genel Tebliği (Kıymet)"_s, u"Dosyalar\\T\\2009-05.xls"_s}});
    const QString ticaret = u"Dosyalar\\Ticaret Politikaları\\Ticaret\\"_s;
    data.writeText(ticaret + u"index.dll"_s, u"Serbest Bölgeler\r\n"_s);
    data.writeRecords(ticaret + u"Serbest Bölgeler.dll"_s,
                      {{u"2017"_s, u"Serbest Bölgelerde Gümrük İşlemleri"_s, u"Dosyalar\\Tic\\1.doc"_s}});
    const QString genelge = u"Dosyalar\\Genelgeler\\Genelgeler\\"_s;
    data.writeText(genelge + u"index.dll"_s, u"Gümrükler Genel Müdürlüğü\r\n"_s);
    data.writeRecords(genelge + u"Gümrükler Genel Müdürlüğü.dll"_s,
                      {{u"2010"_s, u"15"_s, u"Gümrük İşlemleri Genelgesi"_s, u"2010\\15.doc"_s}});
    const QString letters = u"Dosyalar\\Tasarruflu Yazılar\\TYazilar\\"_s;
    data.writeText(letters + u"index.dll"_s, u"KDV\r\nÖTV\r\n"_s);
    // Letter records hold seven fields: a flag first, the document path sixth and the subject
    // seventh. Flag 1 is listed, and the flag-2 letter never appears. The "HÖ" in the third path
    // marks an official-use letter, which the search lists with two trailing spaces and in dark
    // red.
    data.writeRecords(letters + u"KDV.dll"_s, {{u"1"_s, u"2016"_s, u"7"_s, u"14.07.2016"_s, u"52831"_s,
                                                u"DisData\\T1.doc"_s, u"Gümrükte KDV ve ÖTV ortak yazısı"_s},
                                               {u"2"_s, u"2016"_s, u"8"_s, u"01.08.2016"_s, u"600"_s,
                                                u"DisData\\T2.doc"_s, u"Gümrük yazısı, hiç listelenmez"_s},
                                               {u"1"_s, u"2015"_s, u"1"_s, u"02.01.2015"_s, u"100"_s,
                                                u"DisData\\T3HÖ.doc"_s, u"Gümrük hizmete özel yazı"_s}});
    // The same letter filed under ÖTV, with flag 0 and the same path as its KDV copy, so it is
    // listed once only.
    data.writeRecords(letters + u"ÖTV.dll"_s,
                      {{u"0"_s, u"2016"_s, u"7"_s, u"14.07.2016"_s, u"52831"_s, u"DisData\\T1.doc"_s,
                        u"Gümrükte KDV ve ÖTV ortak yazısı"_s}});
}

} // namespace velora::test
