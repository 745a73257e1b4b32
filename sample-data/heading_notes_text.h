/*
 * A constant table of explanatory notes, one entry per heading, held as UTF-16 string literals in
 * a constexpr array, so it needs no construction at run time. Entries are grouped by chapter in
 * ascending order, and a chapter may have several headings. Each body is one or more paragraphs
 * separated by '\n'. An exclusion list begins with "Bu pozisyon şunları kapsamaz:" and follows
 * with lettered lines, each of which names the other heading in parentheses.
 */
#pragma once
// Explanatory notes of some headings of the sample chapters, written for this project in the
// manner of the Turkish explanatory notes: each heading's note starts with its heading line
// ("84.71 - …") and may end with what the heading does not cover. The tariff part writes them into
// the chapters' notes documents, where the GTİP suggestion reads them as evidence.

namespace velora::sample::notes_text {

// The pointers refer to string literals of static storage duration, so an entry can be copied
// freely and never owns or frees its text.
struct HeadingNote {
    // In every entry this equals the first two digits of the heading line, for example 84 for
    // "84.71 - …".
    int chapter;
    // The form is "NN.NN - title", with the dotted four-digit heading before the dash.
    const char16_t* heading; // the heading line
    // There is no trailing '\n'. Splitting the 84.71 text on '\n' gives four pieces: the body
    // paragraph, the exclusion lead-in, "(a) …" and "(b) …".
    const char16_t* text;    // paragraphs separated by '\n'
};

inline constexpr HeadingNote kHeadingNotes[] = {
    {1, u"01.01 - Canlı atlar, eşekler, katırlar ve bardolar",
     u"Bu pozisyon, damızlık olsun olmasın, evcil veya yabani atları, eşekleri, katırları ve bardoları "
     u"kapsar. Yarış ve binicilik için yetiştirilen taylar da bu pozisyonda sınıflandırılır.\n"
     u"Bu pozisyon şunları kapsamaz:\n"
     u"(a) Sirk ve hayvanat bahçesi hayvanları (01.06 pozisyonu)."},
    {2, u"02.04 - Koyun veya keçi eti (taze, soğutulmuş veya dondurulmuş)",
     u"Bu pozisyon, evcil veya yabani koyun ve keçilerin etini kapsar; kuzu ve oğlak gövdeleri, "
     u"yarım gövdeler, but ve kol gibi parçalar kemikli veya kemiksiz olarak burada yer alır."},
    {3, u"03.02 - Balıklar (taze veya soğutulmuş)",
     u"Bu pozisyon, bütün halde veya başı, solungaçları ve iç organları temizlenmiş taze ya da buz "
     u"içinde soğutulmuş balıkları kapsar. Levrek, çipura, hamsi ve palamut bunlar arasındadır."},
    {4, u"04.06 - Peynirler ve lor",
     u"Bu pozisyon, her çeşit peyniri kapsar: taze peynirler (lor ve çökelek dahil), rendelenmiş veya "
     u"toz haline getirilmiş peynirler, eritme peynirleri ve küflü peynirler. Salamura beyaz peynir "
     u"ile kaşar da burada sınıflandırılır."},
    {4, u"04.09 - Tabii bal",
     u"Bu pozisyon, arıların ürettiği balı kapsar: petekli bal, süzme bal ve santrifüjle ayrılmış bal. "
     u"Çiçek balı, çam balı ve kestane balı bu pozisyonda yer alır; ilave şeker içermemelidir.\n"
     u"Bu pozisyon şunları kapsamaz:\n"
     u"(a) Tabii bal ile karıştırılmış suni bal (17.02 pozisyonu)."},
    {22, u"22.02 - Sular ve diğer alkolsüz içecekler",
     u"Bu pozisyon, şeker veya tatlandırıcı katılmış ya da aroma verilmiş suları ve limonata, gazoz, "
     u"kola gibi alkolsüz içecekleri kapsar. Enerji içecekleri ve alkolsüz bira da burada yer alır."},
    {22, u"22.04 - Taze üzüm şarapları",
     u"Bu pozisyon, taze üzümün şırasının alkollü fermantasyonu ile elde edilen şarapları kapsar: "
     u"kırmızı, beyaz ve roze şaraplar, köpüklü şaraplar ve kuvvetlendirilmiş şaraplar."},
    {64, u"64.03 - Yüzü tabii köseleden ayakkabılar",
     u"Bu pozisyon, yüzü deriden yapılmış ayakkabıları kapsar: bot, çizme, mokasen, sandalet ve "
     u"terlikler. İş güvenliği için burnu metal koruyuculu iş ayakkabıları da burada yer alır."},
    {64, u"64.04 - Yüzü dokumaya elverişli maddelerden ayakkabılar",
     u"Bu pozisyon, yüzü kumaştan yapılmış spor ayakkabılarını, tenis ve basketbol ayakkabılarını, "
     u"antrenman ayakkabılarını ve bez ayakkabıları kapsar."},
    {84, u"84.18 - Buzdolapları, dondurucular ve diğer soğutucu cihazlar",
     u"Bu pozisyon, ev tipi buzdolaplarını, derin dondurucuları, soğuk hava depolarının soğutma "
     u"ünitelerini ve ısı pompalarını kapsar. Teşhir amaçlı soğutmalı vitrinler de burada yer alır."},
    {84, u"84.50 - Çamaşır yıkama makinaları",
     u"Bu pozisyon, ev tipi ve çamaşırhane tipi çamaşır yıkama makinalarını kapsar; hem yıkayan hem "
     u"kurutan makinalar da burada sınıflandırılır."},
    {84, u"84.71 - Otomatik bilgi işlem makinaları ve üniteleri",
     u"Bu pozisyon, verileri bir program uyarınca işleyen makinaları kapsar: masaüstü ve dizüstü "
     u"bilgisayarlar, tabletler ve rafa monte edilen sunucular. Bu makinaların ayrı sunulan "
     u"klavye, fare ve hafıza üniteleri de burada yer alır.\n"
     u"Bu pozisyon şunları kapsamaz:\n"
     u"(a) Hücresel şebekeler için telefonlar (85.17 pozisyonu).\n"
     u"(b) Televizyon alıcısı bulunan monitörler (85.28 pozisyonu)."},
    {85, u"85.16 - Elektrikli su ısıtıcıları, saç kurutma cihazları ve ütüler",
     u"Bu pozisyon, elektrikli termosifonları, kettle denilen su ısıtıcılarını, saç kurutma "
     u"makinalarını ve elektrikli ütüleri kapsar."},
    {85, u"85.17 - Telefon cihazları; verileri alma ve gönderme cihazları",
     u"Bu pozisyon, sabit ve taşınabilir telefonları, akıllı telefonları ve ağ anahtarları ile "
     u"yönlendiriciler gibi verileri alan ve gönderen cihazları kapsar."},
    {87, u"87.03 - Otomobiller ve insan taşımaya mahsus diğer taşıtlar",
     u"Bu pozisyon, binek otomobillerini, steyşın vagonları, yarış arabalarını ve elektrikli "
     u"otomobilleri kapsar. Kamp araçları (karavanlar) da burada yer alır."},
    {87, u"87.12 - Bisikletler ve diğer pedallı taşıtlar",
     u"Bu pozisyon, motorsuz bisikletleri kapsar: şehir, dağ ve yol bisikletleri, çocuk bisikletleri "
     u"ve tandemler."},
};

} // namespace velora::sample::notes_text
